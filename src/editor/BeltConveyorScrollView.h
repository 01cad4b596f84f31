// The template belt of the edit screen: a horizontal scroll view with inertia from which a drag
// that leaves it upward pulls one chip onto the board, while the belt holds still.
#pragma once

#include <functional>

#include "engine/ui/ScrollRect.h"

class BeltConveyorScrollView : public engine::ScrollRect {
public:
    static constexpr float SIDE_INTERVAL = 60.0f;
    static constexpr float LIST_INTERVAL = 30.0f;
    static constexpr float MAP_CHIP_SIZE = 150.0f;

    // Called with the content x where the drag began, when a drag pulls a chip.
    std::function<void(float)> EndDragAction;

    void OnInitializePotentialDrag(engine::PointerEvent& e) override;
    void OnDrag(engine::PointerEvent& e) override;

    // Where a drag that began at `startPosX` (content x) pulls from, among n chips.
    static int TemplateIndexAt(float startPosX, int n);

private:
    // How far up the belt's own rectangle (from its pivot) the pointer must go to pull a chip.
    static constexpr float _PULL_HEIGHT_RATE = 0.6f;

    void _StartDragCheck(const engine::PointerEvent& e);
    void _EndDragCheck();

    bool _isStopDrag = false;
    float _stopScrollPos = 0.0f;
    float _startDragPosX = 0.0f;
    float _startScrollPos = 0.0f;
    engine::Vec2 _startLocal;
};
