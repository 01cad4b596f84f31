// Base of the fixed board objects that act on the piece standing on their tile after a move. The
// board hands each trap its new state; a trap only shows it.
#pragma once

#include "core/rules/BoardRules.h"
#include "core/rules/Define.h"
#include "engine/Component.h"
#include "session/GameContext.h"

class NumberCharacterModel;

class AbstractTrapModel : public engine::Component {
public:
    explicit AbstractTrapModel(GameContext& ctx) : _ctx(ctx) {}

    // Tile from the local position; depth under the pieces.
    void OnCreate() override;

    Define::Tile TilePos() const { return _tilePos; }

    // Takes a state the board computed: animated after a move, at once after an undo. Bolts and
    // zero traps never change.
    virtual void Show(const BoardRules::Trap&, bool) {}
    // The move just made ended with this trap changing `piece`, the piece on its tile.
    virtual void ShowActed(NumberCharacterModel&) {}

    // The trap as plain data for the board rules.
    virtual BoardRules::Trap ToTrap() const = 0;

private:
    Define::Tile _tilePos;

protected:
    GameContext& _ctx;
};
