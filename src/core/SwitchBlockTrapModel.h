// The switch block: arms under a piece and becomes a wall once that piece has left.
#pragma once

#include <string>

#include "core/AbstractTrapModel.h"

class SwitchBlockTrapModel : public AbstractTrapModel {
public:
    using AbstractTrapModel::AbstractTrapModel;

    using STATE = BoardRules::SwitchState;

    // Looks of the three states.
    static constexpr const char* SP_OFF = "switch_off";
    static constexpr const char* SP_ON = "switch_on";
    static constexpr const char* SP_BLOCK = "switch_block";

    void OnCreate() override;
    // Arming shows at once; becoming a wall pulses 0.2 s later. After an undo the look follows at once.
    void Show(const BoardRules::Trap& state, bool isAnimated) override;
    BoardRules::Trap ToTrap() const override { return {TilePos(), BoardRules::TrapKind::SWITCH, _state}; }

    STATE State() const { return _state; }
    // The look now shown (the block look arrives with the pulse, 0.2 s after the change).
    const std::string& ShownSprite() const;

private:
    static constexpr float _BLOCK_DELAY = 0.2f;
    static constexpr float _PULSE_TIME = 0.1f;
    static constexpr float _PULSE_SCALE = 0.9f;

    void _SetState(STATE state, bool isAnimated);
    void _ToBlockAnimation();
    void _ShowSprite(const std::string& sprite);

    STATE _state = STATE::OFF;
};
