// One number piece on the board: its value, lock, tile, merged-away flag and undo history.
#pragma once

#include <vector>

#include "core/rules/BoardRules.h"
#include "core/rules/Define.h"
#include "engine/Component.h"
#include "session/GameContext.h"

class ICharacterView;

class NumberCharacterModel : public engine::Component {
public:
    explicit NumberCharacterModel(GameContext& ctx) : _ctx(ctx) {}

    using MOVE = BoardRules::MOVE;

    struct _RecData {
        int number;
        bool isLock;
        Define::Tile tilePos;
        bool isNone;
        _RecData(int _number, bool _isLock, Define::Tile _tilePos, bool _isNone)
            : number(_number), isLock(_isLock), tilePos(_tilePos), isNone(_isNone) {}
    };

    void OnCreate() override;

    Define::Tile TilePos() const { return _tilePos; }
    void TilePos(Define::Tile tile) { _tilePos = tile; }
    int Number() const { return _number; }
    void Number(int number) { _number = number; }
    bool IsLock() const { return _isLock; }
    void IsLock(bool isLock) { _isLock = isLock; }
    bool IsNone() const { return _isNone; }

    void RecNowData();
    void RemoveLastRecData();
    void BackStep();
    Define::Tile GetMoveTile(MOVE move) const;
    // This piece absorbs hit by the merge rule of the current mode and hides hit.
    virtual void MergeCharacter(NumberCharacterModel& hit);
    void SetNumber(int number) { _number = number; }
    virtual bool IsBlock() const { return false; }

    // The piece as plain data for the board rules.
    BoardRules::Piece ToPiece() const;
    ICharacterView* View() const;
    size_t RecordCount() const { return _recDataList.size(); }

protected:
    void _SetNone(bool f);

private:
    int _number = 0;
    bool _isLock = false;
    Define::Tile _tilePos;
    bool _isNone = false;
    std::vector<_RecData> _recDataList;

protected:
    GameContext& _ctx;
};
