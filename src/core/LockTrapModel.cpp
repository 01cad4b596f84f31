// Bolt trap; its effect lives in the piece's own undo record.
#include "core/LockTrapModel.h"

#include "core/NumberCharacterModel.h"
#include "engine/GameObject.h"

void LockTrapModel::DoTrap(engine::GameObject& target) {
    if (auto* piece = target.GetComponent<NumberCharacterModel>()) piece->IsLock(true);
}
