// The zero trap: sets a number piece that ends a move on it to 0.
#pragma once

#include "core/AbstractTrapModel.h"

class ZeroTrapModel : public AbstractTrapModel {
public:
    using AbstractTrapModel::AbstractTrapModel;

    // The zeroed piece pulses.
    void ShowActed(NumberCharacterModel& piece) override;
    BoardRules::Trap ToTrap() const override { return {TilePos(), BoardRules::TrapKind::ZERO}; }
};
