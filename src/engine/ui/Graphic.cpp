// Hit test shared by images and texts.
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Decides whether a screen point reaches one graphic, testing its own rectangle first and then the
// enabled masks up the parent chain.
RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

bool Graphic::HitScreenPoint(Vec2 screen) const {
    if (!IsActiveAndEnabled()) return false;
    const RectTransform* rt = rectTransform();
    if (!rt || !rt->ContainsScreenPoint(screen)) return false;
    // Starts at the parent, so a mask on the graphic's own object does not clip it.
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        const auto* mask = o->GetComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        const auto* maskRect = o->GetComponent<RectTransform>();
        if (maskRect && !maskRect->ContainsScreenPoint(screen)) return false;
    }
    return true;
}

}  // namespace engine
