// Shortest solutions of a board: breadth-first search over the swipes, layered on counted steps,
// with the plus/minus switch as a free action where the stage allows it. A search object runs in
// slices of bounded work, so a caller without threads can spread it over frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/rules/BoardRules.h"
#include "solver/BoardCodec.h"
#include "solver/StateTable.h"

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

    // The whole search in one call.
    static Result Solve(const BoardRules::Board& start, const Options& options);

    StageSolver(const BoardRules::Board& start, const Options& options);
    // Searches on until about work successor boards more are computed (it stops between boards,
    // so at most 7 past it) or the search ends; also before a board whose successors may allocate
    // growthLimit bytes of the table or more, so that a caller in slices can open its next slice
    // with that allocation. Returns whether it has ended; Answer() is final from then on.
    bool Run(uint64_t work, size_t growthLimit = SIZE_MAX);
    // Whether the next board's successors may allocate this many bytes of the table or more
    // (StateTable::GrowthWithin).
    bool GrowsNext(size_t bytes) const;
    bool Done() const { return _done; }
    // The outcome once Done(); before that, the figures so far.
    const Result& Answer() const { return _result; }
    const BoardCodec& Codec() const { return _codec; }
    // Whether the search stored this canonical state (the start, or a board it reached).
    bool Saw(const uint8_t* key) const { return _table.Find(key); }

    // One swipe on a canonical state, exactly as the search takes it: decode, resolve, test for a
    // clear, encode. The differential test drives this against the scene classes.
    static StepOutcome Advance(const BoardCodec& codec, const uint8_t* state, BoardRules::MOVE move, bool isPlus,
                               uint8_t* out);
    // The same step from a state already decoded; the search decodes each state once.
    static StepOutcome Advance(const BoardCodec& codec, const BoardRules::Board& decoded, BoardRules::MOVE move,
                               bool isPlus, uint8_t* out);
    static const char* OutcomeName(OUTCOME outcome);

private:
    void _Finish(OUTCOME outcome);

    Options _options;
    BoardCodec _codec;
    StateTable _table;
    std::vector<uint8_t> _key;
    bool _modes[2];
    int _modeCount;
    int _depth = 0;
    size_t _layerBegin = 0;
    size_t _layerEnd = 0;
    size_t _at = 0;  // the next board of the layer to expand
    bool _done = false;
    Result _result;
};
