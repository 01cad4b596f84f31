// The selection marker: four corners that breathe in and out together around what is selected.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

class SelectedCornerView : public engine::Component {
public:
    // What the builder hands in: the right-top, left-top, right-bottom and left-bottom corners.
    // Bind names any part left empty.
    struct Refs {
        engine::GameObject* rt = nullptr;
        engine::GameObject* lt = nullptr;
        engine::GameObject* rb = nullptr;
        engine::GameObject* lb = nullptr;
    };
    void Bind(const Refs& refs);

    void Start() override;
    void Update() override;

private:
    static constexpr float _MOVE_RANGE = 0.03f;
    static constexpr float _LOOP_SPEED = 8.0f;

    Refs _refs;
    engine::Vec3 _rtPos, _ltPos, _rbPos, _lbPos;
    float _moveDis = 0.0f;
};
