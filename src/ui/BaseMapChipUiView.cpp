// Chip picture.
#include "ui/BaseMapChipUiView.h"

#include <cstdlib>

#include "base/Random.h"
#include "core/rules/BoardRules.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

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
    object.SetActive(true);
    auto* picture = object.GetComponent<engine::Image>();
    auto setPicture = [picture](const std::string& sprite) {
        if (picture) picture->sprite = sprite;
    };
    switch (_mapType) {
        case MAP_TYPE::NUMBER: {
            const bool big = BoardRules::IsBig(_number);
            Show(_numberText, !big);
            Show(_infinity, big);
            Show(_sign, true);
            Show(_eye, true);
            if (!big && _numberText) {
                if (auto* text = _numberText->GetComponent<engine::Text>())
                    text->text = std::to_string(std::abs(_number));
            }
            if (_number < 0) {
                setPicture(_characterNagativeSp);
            } else if (_number == 0) {
                setPicture(_characterZeroSp);
            } else {
                setPicture(_characterPlusSp);
            }
            if (_sign) {
                if (auto* sign = _sign->GetComponent<engine::Image>()) {
                    sign->sprite = _number < 0 ? _signMinusSp : _number == 0 ? _signZeroSp : _signPlusSp;
                }
            }
            break;
        }
        case MAP_TYPE::NONE: object.SetActive(false); break;
        case MAP_TYPE::BLOCK:
        case MAP_TYPE::BOLT:
        case MAP_TYPE::SWITCH:
        case MAP_TYPE::ZERO:
            Show(_numberText, false);
            Show(_eye, false);
            Show(_sign, false);
            Show(_infinity, false);
            setPicture(_mapType == MAP_TYPE::BLOCK    ? _characterBlockSp
                       : _mapType == MAP_TYPE::BOLT   ? _trapBoltSp
                       : _mapType == MAP_TYPE::SWITCH ? _trapSwitchSp
                                                      : _trapZeroSp);
            break;
    }
    Show(_lock, (_mapType == MAP_TYPE::NUMBER || _mapType == MAP_TYPE::BLOCK) && _isLock);
}

void BaseMapChipUiView::SetupEye(EYE_TYPE eyeType) {
    _eyeType = eyeType;
    if (_eyeSpAry.empty() || !_eye) return;
    int index = static_cast<int>(eyeType) - 1;
    if (eyeType == EYE_TYPE::RANDOM) index = _ctx.random.Range(0, static_cast<int>(_eyeSpAry.size()));
    if (index < 0 || index >= static_cast<int>(_eyeSpAry.size())) return;
    if (auto* eye = _eye->GetComponent<engine::Image>()) eye->sprite = _eyeSpAry[static_cast<size_t>(index)];
}
