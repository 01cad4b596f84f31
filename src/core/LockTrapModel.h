// The bolt: locks the piece that ends a move on it, blocks included.
#pragma once

#include "core/AbstractTrapModel.h"

class LockTrapModel : public AbstractTrapModel {
public:
    using AbstractTrapModel::AbstractTrapModel;

    void DoTrap(engine::GameObject& target) override;
    BoardRules::Trap ToTrap() const override { return {TilePos(), BoardRules::TrapKind::BOLT}; }
};
