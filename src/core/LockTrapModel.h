// The bolt: locks the piece that ends a move on it, blocks included; the lock shows on the piece.
#pragma once

#include "core/AbstractTrapModel.h"

class LockTrapModel : public AbstractTrapModel {
public:
    using AbstractTrapModel::AbstractTrapModel;

    BoardRules::Trap ToTrap() const override { return {TilePos(), BoardRules::TrapKind::BOLT}; }
};
