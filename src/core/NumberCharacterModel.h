// One number piece on the board as the scene shows it: its value, lock, tile and merged-away
// flag. The board hands it every new state; the piece never works one out itself.
#pragma once

#include "core/rules/BoardRules.h"
#include "core/rules/Define.h"
#include "engine/Component.h"

class ICharacterView;

class NumberCharacterModel : public engine::Component {
public:
    // The tile comes from the local position the layout gave the piece.
    void OnCreate() override;

    Define::Tile TilePos() const { return _tilePos; }
    int Number() const { return _number; }
    bool IsLock() const { return _isLock; }
    bool IsNone() const { return _isNone; }
    virtual bool IsBlock() const { return false; }
    // The layout's values, set before the board starts.
    void SetNumber(int number) { _number = number; }
    void SetLock(bool isLock) { _isLock = isLock; }

    // Takes a state the board computed; a merged-away piece hides.
    void Show(const BoardRules::Piece& state);
    // Brings the look to the shown state: at the tile (sliding there when isAnimated), drawn at
    // depth order, with its number and lock.
    void ShowLook(int order, bool isAnimated) const;
    // The pulse of a merge into this piece or of a zero trap under it.
    void Pulse() const;

    // The piece as plain data for the board rules.
    BoardRules::Piece ToPiece() const;
    ICharacterView* View() const;

private:
    int _number = 0;
    bool _isLock = false;
    Define::Tile _tilePos;
    bool _isNone = false;
};
