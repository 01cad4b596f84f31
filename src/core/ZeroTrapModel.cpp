// Zero trap; its effect lives in the piece's own undo record.
#include "core/ZeroTrapModel.h"

#include "core/ICharacterView.h"
#include "core/NumberCharacterModel.h"
#include "engine/GameObject.h"

void ZeroTrapModel::DoTrap(engine::GameObject& target) {
    auto* piece = target.GetComponent<NumberCharacterModel>();
    if (!piece || !BoardRules::ZeroTrapActs(piece->ToPiece())) return;
    piece->SetNumber(0);
    if (auto* view = piece->View()) view->MergeAction();
}
