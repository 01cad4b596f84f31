// The board floor with its tiles, the traps on it (bolt, zero trap, the three states of the
// switch block) and the editor's selection corners.
#pragma once

#include "looks/LookBook.h"

class BoardLooks {
public:
    static void Draw(LookBook& book);
};
