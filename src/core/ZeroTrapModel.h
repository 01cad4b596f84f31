// The zero trap: sets a number piece that ends a move on it to 0.
#pragma once

#include "core/AbstractTrapModel.h"

class ZeroTrapModel : public AbstractTrapModel {
public:
    using AbstractTrapModel::AbstractTrapModel;

    void DoTrap(engine::GameObject& target) override;
    BoardRules::Trap ToTrap() const override { return {TilePos(), BoardRules::TrapKind::ZERO}; }
};
