// Breadth-first search for the fewest counted steps.
#include "solver/StageSolver.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using BoardRules::MOVE;

constexpr MOVE MOVES[] = {MOVE::LEFT, MOVE::UP, MOVE::RIGHT, MOVE::DOWN};
constexpr char MOVE_CHARS[] = {'L', 'U', 'R', 'D'};
// An edge is a move index (0..3) plus this bit when the move was made in minus mode.
constexpr uint8_t MINUS_EDGE = 4;

std::string Path(const StateTable& table, uint32_t last, uint8_t lastEdge, bool startPlus) {
    std::vector<uint8_t> edges{lastEdge};
    for (uint32_t at = last; table.Parent(at) != StateTable::NO_PARENT; at = table.Parent(at)) {
        edges.push_back(table.Edge(at));
    }
    std::reverse(edges.begin(), edges.end());
    std::string moves;
    bool isPlus = startPlus;
    for (uint8_t edge : edges) {
        const bool wantPlus = (edge & MINUS_EDGE) == 0;
        if (wantPlus != isPlus) {
            moves += 'S';
            isPlus = wantPlus;
        }
        moves += MOVE_CHARS[edge & 3];
    }
    return moves;
}

}  // namespace

const char* StageSolver::OutcomeName(OUTCOME outcome) {
    switch (outcome) {
        case OUTCOME::SOLVED: return "solved";
        case OUTCOME::UNSOLVABLE: return "unsolvable";
        case OUTCOME::STEP_LIMIT: return "step-limit";
        case OUTCOME::STATE_LIMIT: return "state-limit";
    }
    return "unknown";
}

StageSolver::StepOutcome StageSolver::Advance(const BoardCodec& codec, const uint8_t* state, MOVE move, bool isPlus,
                                              uint8_t* out) {
    return Advance(codec, codec.Decode(state), move, isPlus, out);
}

StageSolver::StepOutcome StageSolver::Advance(const BoardCodec& codec, const BoardRules::Board& decoded, MOVE move,
                                              bool isPlus, uint8_t* out) {
    StepOutcome outcome;
    BoardRules::Board board = decoded;
    BoardRules::MoveEvents events;
    if (!BoardRules::ResolveMove(board, move, isPlus, &events)) return outcome;
    outcome.moved = true;
    outcome.merged = events.mergeCount > 0;
    outcome.cleared = BoardRules::IsClear(board);
    codec.Encode(board, out);
    return outcome;
}

StageSolver::Result StageSolver::Solve(const BoardRules::Board& start, const Options& options) {
    StageSolver search(start, options);
    search.Run(UINT64_MAX);
    return search.Answer();
}

// With the switch free, a board reached in one mode is reached in the other at the same step
// count, so the mode is not part of a state: each board is expanded in both modes. Without the
// switch the mode never changes and is not part of a state either.
StageSolver::StageSolver(const BoardRules::Board& start, const Options& options)
    : _options(options),
      _codec(start),
      _table(_codec.Width()),
      _key(_codec.Width()),
      _modes{options.startPlus, !options.startPlus},
      _modeCount(options.allowSwitch ? 2 : 1) {
    _codec.Encode(start, _key.data());
    _table.Insert(_key.data(), StateTable::NO_PARENT, 0, nullptr);
    _layerEnd = _table.Size();
    _result.states = _table.Size();
    if (_options.maxSteps <= 0) _Finish(OUTCOME::STEP_LIMIT);
}

void StageSolver::_Finish(OUTCOME outcome) {
    _done = true;
    _result.outcome = outcome;
    _result.states = _table.Size();
    _result.tableBytes = _table.MemoryBytes();
}

bool StageSolver::GrowsNext(size_t bytes) const {
    // A board stores at most one state per successor, and never past the state limit.
    const size_t successors = static_cast<size_t>(4 * _modeCount);
    const size_t room = _options.maxStates - std::min(_options.maxStates, _table.Size());
    return _table.GrowthWithin(std::min(successors, room)) >= bytes;
}

bool StageSolver::Run(uint64_t work, size_t growthLimit) {
    const uint64_t stopAt = work > UINT64_MAX - _result.expansions ? UINT64_MAX : _result.expansions + work;
    while (!_done && _result.expansions < stopAt) {
        if (_at == _layerEnd) {
            // The layer is expanded: the next one is what it reached.
            ++_depth;
            _layerBegin = _layerEnd;
            _layerEnd = _table.Size();
            _at = _layerBegin;
            if (_layerBegin == _layerEnd) {
                _Finish(OUTCOME::UNSOLVABLE);
            } else if (_depth >= _options.maxSteps) {
                _Finish(OUTCOME::STEP_LIMIT);
            }
            continue;
        }
        if (GrowsNext(growthLimit)) break;
        const auto index = static_cast<uint32_t>(_at++);
        const BoardRules::Board board = _codec.Decode(_table.Key(index));
        for (int m = 0; m < 4 && !_done; ++m) {
            if ((_options.moveMask & (1u << m)) == 0) continue;
            for (int mode = 0; mode < _modeCount; ++mode) {
                const bool isPlus = _modes[mode];
                ++_result.expansions;
                const StepOutcome step = Advance(_codec, board, MOVES[m], isPlus, _key.data());
                // A move in which nothing moves is no step and changes nothing.
                if (!step.moved) break;
                const auto edge = static_cast<uint8_t>(m | (isPlus ? 0 : MINUS_EDGE));
                // Tested before the seen check: only a move's completion tests for a clear, so
                // the start board may be clear and still need one step.
                if (step.cleared) {
                    _result.steps = _depth + 1;
                    _result.moves = Path(_table, index, edge, _options.startPlus);
                    _Finish(OUTCOME::SOLVED);
                    break;
                }
                _table.Insert(_key.data(), index, edge, nullptr);
                if (_table.Size() >= _options.maxStates) {
                    _Finish(OUTCOME::STATE_LIMIT);
                    break;
                }
                if (!step.merged) break;  // the other mode would give the same board
            }
        }
    }
    if (!_done) _result.states = _table.Size();
    return _done;
}
