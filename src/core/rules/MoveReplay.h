// Replays a recorded play (the actions of vantile-tool play: L U R D swipes, S plus/minus, B undo)
// on a layout by the board rules alone, counting steps as the play screen does: a swipe that
// moves something is one step, an undo takes the board back but not the step score.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/rules/BoardRules.h"
#include "core/rules/StageDataModel.h"

namespace MoveReplay {

// A board as stage construction builds it: pieces and traps in cell index order. Cells of a type
// no layout of ours writes are skipped, as the scene skips them.
BoardRules::Board FromLayout(const StageDataModel& layout);

struct Outcome {
    bool cleared = false;   // the last action cleared the board
    int32_t stepScore = 0;  // steps counted up to the clear (or to the end)
    std::string error;      // why the actions are not a play of this board; empty when they are
};

// Starts in plus mode, as every play does. More than Define::MAX_STAGE_MOVE_ACTIONS actions, an
// unknown action, or any action after the clear (a cleared board takes none), is an error naming
// the fault. The work and memory are those of one board and the undo records of the steps on it.
Outcome Replay(const StageDataModel& layout, std::string_view actions);

}  // namespace MoveReplay
