// Switch block trap.
#include "core/SwitchBlockTrapModel.h"

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "session/ControllerManager.h"

// Shows a switch block in the state the board hands it. Show drops animated repeats and _SetState
// picks the look: OFF and ON change the sprite at once, while an animated BLOCK goes through a
// timer and a scale tween. _state changes immediately in each case, so State and ToTrap can run
// ahead of ShownSprite during the delay.
void SwitchBlockTrapModel::OnCreate() {
    AbstractTrapModel::OnCreate();
    _SetState(STATE::OFF, false);
}

void SwitchBlockTrapModel::Show(const BoardRules::Trap& state, bool isAnimated) {
    // An animated repeat would start the pulse and its sound again. Calls without animation always
    // pass, so the sprite is set even when _state already matches.
    if (isAnimated && state.state == _state) return;
    _SetState(state.state, isAnimated);
}

void SwitchBlockTrapModel::_SetState(STATE state, bool isAnimated) {
    _state = state;
    switch (state) {
        case STATE::BLOCK:
            if (isAnimated) {
                _ToBlockAnimation();
            } else {
                _ShowSprite(SP_BLOCK);
            }
            break;
        case STATE::ON: _ShowSprite(SP_ON); break;
        case STATE::OFF: _ShowSprite(SP_OFF); break;
    }
}

void SwitchBlockTrapModel::_ToBlockAnimation() {
    engine::GameObject& object = gameObject();
    scene().timers().After(_BLOCK_DELAY, &object, [this, &object] {
        _ShowSprite(SP_BLOCK);
        engine::Transform& t = object.transform();
        t.localScale.x = _PULSE_SCALE;
        t.localScale.y = _PULSE_SCALE;
        // Grows the block from 0.9 back to full size in 0.1 s.
        scene().tweens().To(&object, _PULSE_SCALE, 1.0f, _PULSE_TIME, engine::Ease::IN_QUAD, [&object](float s) {
            object.transform().localScale = {s, s, s};
        });
        if (auto* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_013);
    });
}

void SwitchBlockTrapModel::_ShowSprite(const std::string& sprite) {
    if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
}

const std::string& SwitchBlockTrapModel::ShownSprite() const {
    // Static, so the returned reference stays valid when there is no renderer.
    static const std::string none;
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    return renderer ? renderer->sprite : none;
}
