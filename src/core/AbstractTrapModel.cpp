// Trap base.
#include "core/AbstractTrapModel.h"

#include "core/rules/Proc.h"
#include "engine/GameObject.h"

// Takes the tile from the local position, then sets only the world depth, 0.1 below the ground
// order; x and y stay.
void AbstractTrapModel::OnCreate() {
    engine::GameObject& object = gameObject();
    const engine::Vec3 local = object.transform().localPosition;
    _tilePos = Proc::PosToTile(local.x, local.y);
    engine::Vec3 world = object.WorldPosition();
    world.z = Define::Z_ORDER_GROUND - 0.1f;
    object.SetWorldPosition(world);
}
