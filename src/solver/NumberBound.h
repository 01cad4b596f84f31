// A quick proof that a board can never clear, from its numbers alone. Numbers change only by
// merges (the rules' Merge) and zero traps (to 0). A locked piece never moves, so two locked
// pieces never merge, and a piece that absorbs into a lock stays locked. Letting any other two
// number pieces merge in any allowed mode, and any piece meet a zero trap, gives every list of
// numbers the board could reach and more; if none of them is all positive, no play clears it.
#pragma once

#include <cstddef>

#include "core/rules/BoardRules.h"

namespace NumberBound {

// True when proven that no clear can follow; false when some merge order might clear (or more
// than maxLists lists would have to be looked at, so nothing is proven). Positions are ignored.
bool NeverClears(const BoardRules::Board& board, bool isPlus, bool allowSwitch, size_t maxLists);

}  // namespace NumberBound
