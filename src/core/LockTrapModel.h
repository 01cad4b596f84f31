// The bolt: locks the piece that ends a move on it, blocks included.
#pragma once

#include "core/AbstractTrapModel.h"

class LockTrapModel : public AbstractTrapModel {
public:
    void DoTrap(engine::GameObject& target) override;
    BoardRules::Trap ToTrap() const override { return {TilePos(), BoardRules::TrapKind::BOLT}; }
};
