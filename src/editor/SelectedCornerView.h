// The selection marker: four corners that breathe in and out together around what is selected.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

class SelectedCornerView : public engine::Component {
public:
    static constexpr float _MOVE_RANGE = 0.03f;
    static constexpr float _LOOP_SPEED = 8.0f;

    // Scene references: the right-top, left-top, right-bottom and left-bottom corners.
    engine::GameObject* _rt = nullptr;
    engine::GameObject* _lt = nullptr;
    engine::GameObject* _rb = nullptr;
    engine::GameObject* _lb = nullptr;

    void Start() override;
    void Update() override;

private:
    engine::Vec3 _rtPos, _ltPos, _rbPos, _lbPos;
    float _moveDis = 0.0f;
};
