// The board floor with its tiles, and the traps on it: bolt, zero trap and the three states of the
// switch block.
#pragma once

#include "looks/LookBook.h"

class BoardLooks {
public:
    static void Draw(LookBook& book);
};
