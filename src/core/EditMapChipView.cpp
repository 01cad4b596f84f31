// Editor chip look.
#include "core/EditMapChipView.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

using MAP_TYPE = StageDataModel::MAP_TYPE;

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

const std::string NO_SPRITE;

}  // namespace

void Proc::SetColorAlphaAllChildren(engine::GameObject* obj, float alpha) {
    if (!obj) return;
    if (auto* renderer = obj->GetComponent<engine::SpriteRenderer>()) renderer->color.a = alpha;
    for (const auto& child : obj->children()) SetColorAlphaAllChildren(child.get(), alpha);
}

void EditMapChipView::_SetBody(const std::string& sprite) {
    if (auto* body = gameObject().GetComponent<engine::SpriteRenderer>()) body->sprite = sprite;
}

const std::string& EditMapChipView::_Body() const {
    const auto* body = gameObject().GetComponent<engine::SpriteRenderer>();
    return body ? body->sprite : NO_SPRITE;
}

void EditMapChipView::Setup(const StageDataModel::MapData& mapData) {
    if (mapData.type == MAP_TYPE::NUMBER) {
        Show(_fase, true);
        Show(_number, true);
        SetupNumber(mapData.number);
        SetupLock(mapData.isLock);
        return;
    }
    Show(_fase, false);
    Show(_number, false);
    SetupLock(false);
    switch (mapData.type) {
        case MAP_TYPE::BLOCK:
            _SetBody(_characterBlockSp);
            SetupLock(mapData.isLock);
            break;
        case MAP_TYPE::BOLT: _SetBody(_trapBoltSp); break;
        case MAP_TYPE::SWITCH: _SetBody(_trapSwitchSp); break;
        case MAP_TYPE::ZERO: _SetBody(_trapZeroSp); break;
        case MAP_TYPE::NONE:
        case MAP_TYPE::NUMBER: break;
    }
}

void EditMapChipView::StartDrag() {
    Proc::SetColorAlphaAllChildren(&gameObject(), _ALPHA_DRAG);
    engine::Vec3& scale = gameObject().transform().localScale;
    scale = {_SCALE_DRAG, _SCALE_DRAG, scale.z};
    const std::string body = _Body();
    if (body == _trapBoltSp) _SetBody(_trapBoltMapChipSp);
    if (body == _trapSwitchSp) _SetBody(_trapSwitchMapChipSp);
    if (body == _trapZeroSp) _SetBody(_trapZeroMapChipSp);
}

void EditMapChipView::EndDrag() {
    Proc::SetColorAlphaAllChildren(&gameObject(), _ALPHA_NORMAL);
    engine::Vec3& scale = gameObject().transform().localScale;
    scale = {_SCALE_NORMAL, _SCALE_NORMAL, scale.z};
    const std::string body = _Body();
    if (body == _trapBoltMapChipSp) _SetBody(_trapBoltSp);
    if (body == _trapSwitchMapChipSp) _SetBody(_trapSwitchSp);
    if (body == _trapZeroMapChipSp) _SetBody(_trapZeroSp);
}

void EditMapChipView::IsSelected(bool f) { Show(_selectedCorner, f); }
