// Chip picture.
#include "ui/BaseMapChipUiView.h"

#include <cstdlib>
#include <utility>

#include "base/Random.h"
#include "core/rules/BoardRules.h"
#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Draws one board cell from its type, lock and number, choosing sprites from the looks and
// switching the child parts on or off. Setup stores the cell and redraws it, while SetupEye sets
// the face separately, so a new cell keeps the old face. OnCreate applies whatever both have
// stored, which by default is an unlocked zero with a random face.
BaseMapChipUiView::BaseMapChipUiView(GameContext& ctx, const Refs& refs, Looks looks)
    : _refs(refs), _looks(std::move(looks)), _ctx(ctx) {
    engine::RequireRefs("BaseMapChipUiView", {{"numberText", refs.numberText},
                                              {"eye", refs.eye},
                                              {"sign", refs.sign},
                                              {"infinity", refs.infinity},
                                              {"lock", refs.lock}});
}

void BaseMapChipUiView::OnCreate() {
    _SetupView();
    SetupEye(_eyeType);
}

void BaseMapChipUiView::Setup(const StageDataModel::MapData& md) {
    _mapType = md.type;
    _isLock = md.isLock;
    _number = md.number;
    _SetupView();
}

void BaseMapChipUiView::_SetupView() {
    engine::GameObject& object = gameObject();
    // A NONE cell switches the whole object off, so a chip that is reused must be switched on
    // again before anything else.
    object.SetActive(true);
    auto* picture = object.GetComponent<engine::Image>();
    auto setPicture = [picture](const std::string& sprite) {
        if (picture) picture->sprite = sprite;
    };
    switch (_mapType) {
        case MAP_TYPE::NUMBER: {
            const bool big = BoardRules::IsBig(_number);
            // A big number shows the infinity sign instead of digits; the hidden text keeps its
            // old digits until a smaller number is set.
            _refs.numberText->gameObject().SetActive(!big);
            _refs.infinity->SetActive(big);
            _refs.sign->gameObject().SetActive(true);
            _refs.eye->gameObject().SetActive(true);
            // The minus comes from the sign image, so -3 is written as "3" beside the minus
            // sprite.
            if (!big) _refs.numberText->text = std::to_string(std::abs(_number));
            if (_number < 0) {
                setPicture(_looks.characterNegativeSp);
            } else if (_number == 0) {
                setPicture(_looks.characterZeroSp);
            } else {
                setPicture(_looks.characterPlusSp);
            }
            _refs.sign->sprite = _number < 0    ? _looks.signMinusSp
                                 : _number == 0 ? _looks.signZeroSp
                                                : _looks.signPlusSp;
            break;
        }
        // The child parts are left as they were, since each other case sets them all again.
        case MAP_TYPE::NONE: object.SetActive(false); break;
        case MAP_TYPE::BLOCK:
        case MAP_TYPE::BOLT:
        case MAP_TYPE::SWITCH:
        case MAP_TYPE::ZERO:
            _refs.numberText->gameObject().SetActive(false);
            _refs.eye->gameObject().SetActive(false);
            _refs.sign->gameObject().SetActive(false);
            _refs.infinity->SetActive(false);
            setPicture(_mapType == MAP_TYPE::BLOCK    ? _looks.characterBlockSp
                       : _mapType == MAP_TYPE::BOLT   ? _looks.trapBoltSp
                       : _mapType == MAP_TYPE::SWITCH ? _looks.trapSwitchSp
                                                      : _looks.trapZeroSp);
            break;
    }
    // Traps and empty cells never show the lock, though GetMapData() still returns the stored
    // flag.
    _refs.lock->SetActive((_mapType == MAP_TYPE::NUMBER || _mapType == MAP_TYPE::BLOCK) && _isLock);
}

void BaseMapChipUiView::SetupEye(EYE_TYPE eyeType) {
    _eyeType = eyeType;
    const std::vector<std::string>& faces = _looks.eyeSpAry;
    if (faces.empty()) return;
    // Named faces start at 1 and the list at 0, so TAVI (2) takes faces[1]. RANDOM gives -1 here
    // and is replaced by a drawn index on the next line.
    int index = static_cast<int>(eyeType) - 1;
    if (eyeType == EYE_TYPE::RANDOM) index = _ctx.random.Range(0, static_cast<int>(faces.size()));
    // A face beyond the list leaves the current picture: with four faces, PELLIE gives index 4 and
    // is skipped.
    if (index < 0 || index >= static_cast<int>(faces.size())) return;
    _refs.eye->sprite = faces[static_cast<size_t>(index)];
}
