// Hints and par from the search: the next action of a shortest clear from a board as it stands
// mid-play, or that none exists, under a budget of time and stored boards. A question runs in
// slices of bounded work (for a caller without threads) and stops when another thread sets the
// budget's cancel flag. The last clear found answers at once for every board along it, and a
// numbers-only proof (NumberBound) answers most boards that can never clear before any search.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/rules/BoardRules.h"
#include "core/rules/Define.h"
#include "solver/StageSolver.h"

class HintSolver {
public:
    enum class STATE {
        SEARCHING,      // asked, no answer yet: call Step again
        READY,          // action starts a shortest clear of remainingSteps steps
        UNCLEARABLE,    // reason says why no clear can follow
        OUT_OF_BUDGET,  // reason names the limit that stopped the search first
    };
    enum class REASON {
        NONE,
        NO_CLEAR,   // proven: no play from here clears (by the numbers, or every reachable board seen)
        STEP_CAP,   // every clear from here would pass the position's step cap (proven)
        TIME,       // the budget's time ran out
        STATES,     // the budget's boards (or bytes) ran out
        CANCELLED,  // the cancel flag was set
    };

    static constexpr size_t DEFAULT_BYTES = size_t{64} << 20;
    // Successor boards one Step computes by default: under 2 ms on the development machine
    // (bench/README.md), a small part of a 16 ms frame.
    static constexpr uint64_t SLICE_WORK = 4096;

    struct Budget {
        std::chrono::milliseconds time{2000};       // search time, summed over the slices
        size_t maxStates = 0;                       // boards stored; 0: as many as fit in maxBytes
        size_t maxBytes = DEFAULT_BYTES;            // the search's storage at its largest
        const std::atomic<bool>* cancel = nullptr;  // set by another thread to stop the search
    };

    // A board as it stands in play.
    struct Position {
        BoardRules::Board board;
        bool isPlus = true;
        bool allowSwitch = true;  // false on the levels where the switch refuses
        int stepsTaken = 0;       // steps the play has counted so far (an undo takes none back)
        // A clear counts with at most this many steps in all (Define::MAX_STAGE_STEP_SCORE), so
        // the search looks no further; 0 for no cap.
        int stepCap = Define::MAX_STAGE_STEP_SCORE;
    };

    struct Answer {
        STATE state = STATE::SEARCHING;
        REASON reason = REASON::NONE;
        char action = 0;          // when READY: L U R D, or S when the clear starts in the other mode
        int remainingSteps = -1;  // when READY: counted steps of the clear from here
        std::string moves;        // when READY: the whole clear from here (L U R D S)
        uint64_t states = 0;      // boards the search stored; 0 when answered without a search
    };

    HintSolver();
    ~HintSolver();

    // Starts a question, dropping any unfinished one. A board along the last clear found, inside
    // the last search that proved no clear exists, or whose numbers cannot all turn positive is
    // answered at once.
    void Ask(const Position& position, const Budget& budget);
    // Computes about work successor boards of the search at most, or stops at once when the
    // budget ran out. Returns the state after it. It also stops before a board that may allocate
    // a large part of the search's storage, unless that board is its first, so that the
    // allocation opens the next call instead of coming on top of this one's work.
    STATE Step(uint64_t work = SLICE_WORK);
    // As Step, but for about slice of time instead (past it by at most 256 successor boards):
    // the same share of a frame on a fast machine and a slow one.
    STATE StepFor(std::chrono::microseconds slice);
    const Answer& Current() const { return _answer; }
    // Ask, then Step until the answer.
    Answer NextAction(const Position& position, const Budget& budget);

    // The fewest steps that clear a stage from its start in plus mode, with no step cap: READY
    // with remainingSteps and moves, 0 steps (no moves) when the start is already clear;
    // otherwise why none was found.
    static Answer Par(const BoardRules::Board& start, bool allowSwitch, const Budget& budget);

    static const char* StateName(STATE state);
    static const char* ReasonName(REASON reason);

private:
    // One board of the last clear: its canonical form and the clear's swipes from it.
    struct KnownStep {
        std::vector<uint8_t> key;
        size_t from = 0;  // index into _knownEdges of the first swipe from this board
    };

    STATE _Search(uint64_t work, std::chrono::steady_clock::duration slice);
    bool _AnswerFromKnown();
    void _Conclude();
    void _Learn();
    void _Ready(const std::vector<uint8_t>& edges, size_t from);

    Position _position;
    Budget _budget;
    Answer _answer;
    std::chrono::steady_clock::duration _spent{};
    std::unique_ptr<StageSolver> _search;
    // The last clear: found from a position with this switch rule and, without the switch, mode.
    std::unique_ptr<BoardCodec> _knownCodec;
    std::vector<KnownStep> _known;
    std::vector<uint8_t> _knownEdges;  // swipe index (0..3) plus 4 in minus mode
    bool _knownAllowSwitch = true;
    bool _knownPlus = true;
    // The last proof that no clear exists: its finished search holds every board it reached.
    std::unique_ptr<StageSolver> _proof;
    bool _proofAllowSwitch = true;
    bool _proofPlus = true;
};
