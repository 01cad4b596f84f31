// The number pieces: bodies by sign, sign badges, digits, infinity, lock, faces; and the block.
#pragma once

#include "engine/raster/Path.h"
#include "looks/LookBook.h"

class PieceLooks {
public:
    static void Draw(LookBook& book);
    // Stroke skeleton of a digit in a box 1 wide and 1.4 high centred on the origin, y down.
    static engine::raster::Path DigitGlyph(int digit);
    // The infinity sign's stroke skeleton, `halfWidth` from the centre to either loop's end.
    static engine::raster::Path InfinityGlyph(float halfWidth);
};
