// A block piece: carries a piece's data, is never merged and stops other pieces.
#pragma once

#include "core/NumberCharacterModel.h"

class BlockCharacterModel : public NumberCharacterModel {
public:
    bool IsBlock() const override { return true; }
};
