// Editor chip look.
#include "core/EditMapChipView.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/SpriteRenderer.h"

using MAP_TYPE = StageDataModel::MAP_TYPE;

// Shows a chip as a number piece, a block or a trap, and changes its look while it is dragged or
// selected. Setup chooses the visible parts and the body sprite from the cell. StartDrag and
// EndDrag change opacity, scale and, for traps, the sprite; the recursive alpha helper covers the
// whole object tree. Bind must run first, because the other methods of the view use the parts it
// stores.
void Proc::SetColorAlphaAllChildren(engine::GameObject* obj, float alpha) {
    if (!obj) return;
    if (auto* renderer = obj->GetComponent<engine::SpriteRenderer>()) renderer->color.a = alpha;
    for (const auto& child : obj->children()) SetColorAlphaAllChildren(child.get(), alpha);
}

void EditMapChipView::Bind(const Refs& refs) {
    NumberCharacterView::Bind(refs.character);
    engine::RequireRefs("EditMapChipView", {{"body", refs.body},
                                            {"face", refs.face},
                                            {"number", refs.number},
                                            {"selectedCorner", refs.selectedCorner},
                                            {"characterBlockSp", refs.characterBlockSp},
                                            {"trapBoltSp", refs.trapBoltSp},
                                            {"trapSwitchSp", refs.trapSwitchSp},
                                            {"trapZeroSp", refs.trapZeroSp},
                                            {"trapBoltMapChipSp", refs.trapBoltMapChipSp},
                                            {"trapSwitchMapChipSp", refs.trapSwitchMapChipSp},
                                            {"trapZeroMapChipSp", refs.trapZeroMapChipSp}});
    _refs = refs;
}

void EditMapChipView::Setup(const StageDataModel::MapData& mapData) {
    const bool isNumber = mapData.type == MAP_TYPE::NUMBER;
    _refs.face->SetActive(isNumber);
    _refs.number->SetActive(isNumber);
    if (isNumber) {
        SetupNumber(mapData.number);
        SetupLock(mapData.isLock);
        return;
    }
    // Removes a lock left from an earlier setup, as a chip can change type. Blocks set theirs
    // again below; a trap's isLock flag is not shown.
    SetupLock(false);
    switch (mapData.type) {
        case MAP_TYPE::BLOCK:
            _refs.body->sprite = _refs.characterBlockSp;
            SetupLock(mapData.isLock);
            break;
        case MAP_TYPE::BOLT: _refs.body->sprite = _refs.trapBoltSp; break;
        case MAP_TYPE::SWITCH: _refs.body->sprite = _refs.trapSwitchSp; break;
        case MAP_TYPE::ZERO: _refs.body->sprite = _refs.trapZeroSp; break;
        // NONE leaves the body sprite as it was, and NUMBER has already returned above.
        case MAP_TYPE::NONE:
        case MAP_TYPE::NUMBER: break;
    }
}

void EditMapChipView::_SwapTrapBody(bool toDragged) {
    const std::pair<const std::string*, const std::string*> looks[] = {
        {&_refs.trapBoltSp, &_refs.trapBoltMapChipSp},
        {&_refs.trapSwitchSp, &_refs.trapSwitchMapChipSp},
        {&_refs.trapZeroSp, &_refs.trapZeroMapChipSp}};
    // The trap is recognised by its current sprite, not by the cell type. A bolt goes from
    // trapBoltSp to trapBoltMapChipSp when a drag starts and back when it ends; a body matching no
    // entry stays unchanged.
    for (const auto& [board, dragged] : looks) {
        const std::string& from = toDragged ? *board : *dragged;
        if (_refs.body->sprite == from) {
            _refs.body->sprite = toDragged ? *dragged : *board;
            // Stops at the first match, so one call swaps the sprite at most once.
            return;
        }
    }
}

void EditMapChipView::StartDrag() {
    Proc::SetColorAlphaAllChildren(&gameObject(), _ALPHA_DRAG);
    engine::Vec3& scale = gameObject().transform().localScale;
    // Only x and y grow; z keeps its value.
    scale = {_SCALE_DRAG, _SCALE_DRAG, scale.z};
    _SwapTrapBody(true);
}

void EditMapChipView::EndDrag() {
    // Sprites end at alpha 1 whatever they had before the drag, as the earlier values are not
    // kept.
    Proc::SetColorAlphaAllChildren(&gameObject(), _ALPHA_NORMAL);
    engine::Vec3& scale = gameObject().transform().localScale;
    scale = {_SCALE_NORMAL, _SCALE_NORMAL, scale.z};
    _SwapTrapBody(false);
}

void EditMapChipView::SetSelected(bool isSelected) { _refs.selectedCorner->SetActive(isSelected); }
