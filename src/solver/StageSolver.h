// Shortest solutions of a board: breadth-first search over the swipes, layered on counted steps,
// with the plus/minus switch as a free action where the stage allows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/rules/BoardRules.h"
#include "solver/BoardCodec.h"

class StageSolver {
public:
    enum class OUTCOME {
        SOLVED,       // moves is a shortest clearing sequence
        UNSOLVABLE,   // every reachable board was seen: no sequence clears it
        STEP_LIMIT,   // no clear within maxSteps steps; longer ones were not searched
        STATE_LIMIT,  // the search stopped at maxStates boards without an answer
    };

    struct Options {
        int maxSteps = 1000;
        bool allowSwitch = true;  // false on the stages where the switch refuses
        bool startPlus = true;
        size_t maxStates = 60'000'000;
        uint8_t moveMask = 0xF;  // bit 0 LEFT, 1 UP, 2 RIGHT, 3 DOWN: the swipes the search may use
    };

    struct Result {
        OUTCOME outcome = OUTCOME::UNSOLVABLE;
        int steps = -1;           // counted steps of moves, when solved
        std::string moves;        // L U R D, and S for each switch
        uint64_t states = 0;      // distinct boards stored
        uint64_t expansions = 0;  // successor boards computed
        size_t tableBytes = 0;    // storage of the state table at its largest
    };

    struct StepOutcome {
        bool moved = false;    // false: nothing moved, no step, out is not written
        bool merged = false;   // some merge happened, so the other mode may differ
        bool cleared = false;  // the board is clear at this move's completion
    };

    static Result Solve(const BoardRules::Board& start, const Options& options);
    // One swipe on a canonical state, exactly as the search takes it: decode, resolve, test for a
    // clear, encode. The differential test drives this against the scene classes.
    static StepOutcome Advance(const BoardCodec& codec, const uint8_t* state, BoardRules::MOVE move, bool isPlus,
                               uint8_t* out);
    // The same step from a state already decoded; the search decodes each state once.
    static StepOutcome Advance(const BoardCodec& codec, const BoardRules::Board& decoded, BoardRules::MOVE move,
                               bool isPlus, uint8_t* out);
    static const char* OutcomeName(OUTCOME outcome);
};
