// Base of the fixed board objects that act on the piece standing on their tile after a move.
#pragma once

#include "core/rules/BoardRules.h"
#include "core/rules/Define.h"
#include "engine/Component.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
}

class AbstractTrapModel : public engine::Component {
public:
    explicit AbstractTrapModel(GameContext& ctx) : _ctx(ctx) {}

    // Tile from the local position; depth under the pieces.
    void OnCreate() override;

    Define::Tile TilePos() const { return _tilePos; }
    void TilePos(Define::Tile tile) { _tilePos = tile; }

    virtual void RecNowData() {}
    virtual void RemoveLastRecData() {}
    virtual void BackStep() {}
    // Acts on target, the object of the first visible piece on this tile at the end of a move.
    virtual void DoTrap(engine::GameObject& target) = 0;
    // End of a move with no visible piece on this tile.
    virtual void NotHit() {}
    virtual bool IsBlock() const { return false; }

    // The trap as plain data for the board rules.
    virtual BoardRules::Trap ToTrap() const = 0;

private:
    Define::Tile _tilePos;

protected:
    GameContext& _ctx;
};
