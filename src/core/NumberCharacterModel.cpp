// Number piece.
#include "core/NumberCharacterModel.h"

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "core/ICharacterView.h"
#include "core/rules/Proc.h"
#include "engine/GameObject.h"
#include "session/ControllerManager.h"
#include "session/PlayFlow.h"

void NumberCharacterModel::OnCreate() {
    const engine::Vec3 pos = gameObject().transform().localPosition;
    _tilePos = Proc::PosToTile(pos.x, pos.y);
    _isNone = false;
}

void NumberCharacterModel::RecNowData() { _recDataList.emplace_back(_number, _isLock, _tilePos, _isNone); }

void NumberCharacterModel::RemoveLastRecData() {
    if (!_recDataList.empty()) _recDataList.pop_back();
}

void NumberCharacterModel::BackStep() {
    if (_recDataList.empty()) return;
    const _RecData rec = _recDataList.back();
    _number = rec.number;
    _tilePos = rec.tilePos;
    _isLock = rec.isLock;
    _SetNone(rec.isNone);
    RemoveLastRecData();
    if (auto* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_007);
}

Define::Tile NumberCharacterModel::GetMoveTile(MOVE move) const {
    return BoardRules::GetMoveTile(_tilePos, _isLock, move);
}

void NumberCharacterModel::MergeCharacter(NumberCharacterModel& hit) {
    const bool isPlus = _ctx.play.IsPlus();
    _number = BoardRules::Merge(_number, hit._number, isPlus);
    hit._SetNone(true);
}

void NumberCharacterModel::_SetNone(bool f) {
    _isNone = f;
    gameObject().SetActive(!f);
}

BoardRules::Piece NumberCharacterModel::ToPiece() const { return {_tilePos, _number, _isLock, _isNone, IsBlock()}; }

ICharacterView* NumberCharacterModel::View() const { return gameObject().GetComponent<ICharacterView>(); }
