// Number piece.
#include "core/NumberCharacterModel.h"

#include "core/ICharacterView.h"
#include "core/rules/Proc.h"
#include "engine/GameObject.h"

// Sets only the tile and the flag, so a number and lock given earlier by the layout survive.
void NumberCharacterModel::OnCreate() {
    const engine::Vec3 pos = gameObject().transform().localPosition;
    _tilePos = Proc::PosToTile(pos.x, pos.y);
    _isNone = false;
}

// Only the data and the visibility change here; position, digits and lock picture wait for
// ShowLook. Showing an earlier state brings a merged-away piece back.
void NumberCharacterModel::Show(const BoardRules::Piece& state) {
    _tilePos = state.tile;
    _number = state.number;
    _isLock = state.isLock;
    _isNone = state.isNone;
    gameObject().SetActive(!_isNone);
}

void NumberCharacterModel::ShowLook(int order, bool isAnimated) const {
    ICharacterView* view = View();
    if (!view) return;
    view->SetPos(_tilePos, order, isAnimated);
    view->SetupNumber(_number);
    view->SetupLock(_isLock);
}

void NumberCharacterModel::Pulse() const {
    if (ICharacterView* view = View()) view->MergeAction();
}

// IsBlock is virtual, so a derived piece reports its own kind to the rules.
BoardRules::Piece NumberCharacterModel::ToPiece() const { return {_tilePos, _number, _isLock, _isNone, IsBlock()}; }

ICharacterView* NumberCharacterModel::View() const { return gameObject().GetComponent<ICharacterView>(); }
