// Template belt.
#include "editor/BeltConveyorScrollView.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

// Notes the content x where a press begins, leaves scrolling to the base class, and once the
// pointer rises past the pull height holds the belt still and reports that x, once per drag.
// TemplateIndexAt later turns it into a chip index.
void BeltConveyorScrollView::OnInitializePotentialDrag(engine::PointerEvent& e) {
    ScrollRect::OnInitializePotentialDrag(e);
    _StartDragCheck(e);
}

void BeltConveyorScrollView::_StartDragCheck(const engine::PointerEvent& e) {
    _isStopDrag = false;
    _startScrollPos = horizontalNormalizedPosition();
    engine::Vec2 local;
    if (content() && content()->ScreenToLocal(e.position, local)) _startDragPosX = local.x;
    const auto* own = gameObject().GetComponent<engine::RectTransform>();
    if (own && own->ScreenToLocal(e.position, local)) _startLocal = local;
}

void BeltConveyorScrollView::OnDrag(engine::PointerEvent& e) {
    ScrollRect::OnDrag(e);
    const auto* own = gameObject().GetComponent<engine::RectTransform>();
    engine::Vec2 local;
    if (!own || !own->ScreenToLocal(e.position, local)) return;
    // A drag that goes up at least half as much as sideways is a pull: the belt stays where the
    // finger found it, so the chip that lifts is the one it pressed and no other slides under it.
    const bool isPull = local.y - _startLocal.y >= 0.5f * std::abs(local.x - _startLocal.x);
    if (_isStopDrag || isPull) SetHorizontalNormalizedPosition(_isStopDrag ? _stopScrollPos : _startScrollPos);
    if (local.y > _PULL_HEIGHT_RATE * own->Size().y && !_isStopDrag) _EndDragCheck();
}

void BeltConveyorScrollView::_EndDragCheck() {
    _isStopDrag = true;
    _stopScrollPos = horizontalNormalizedPosition();
    StopMovement();
    if (EndDragAction) EndDragAction(_startDragPosX);
}

int BeltConveyorScrollView::TemplateIndexAt(float startPosX, int n) {
    if (n <= 0) return -1;
    if (n == 1) return 0;
    for (int b = 0; b <= n - 2; ++b) {
        if (startPosX <
            SIDE_INTERVAL - LIST_INTERVAL * 0.5f + (LIST_INTERVAL + MAP_CHIP_SIZE) * static_cast<float>(b + 1))
            return b;
    }
    return n - 1;
}
