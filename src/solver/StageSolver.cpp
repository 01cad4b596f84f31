// Breadth-first search for the fewest counted steps.
#include "solver/StageSolver.h"

#include <algorithm>
#include <vector>

#include "solver/StateTable.h"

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
    Result result;
    const BoardCodec codec(start);
    StateTable table(codec.Width());
    std::vector<uint8_t> key(codec.Width());

    // With the switch free, a board reached in one mode is reached in the other at the same step
    // count, so the mode is not part of a state: each board is expanded in both modes. Without
    // the switch the mode never changes and is not part of a state either.
    const bool modes[2] = {options.startPlus, !options.startPlus};
    const int modeCount = options.allowSwitch ? 2 : 1;

    codec.Encode(start, key.data());
    table.Insert(key.data(), StateTable::NO_PARENT, 0, nullptr);

    size_t layerBegin = 0;
    size_t layerEnd = table.Size();
    for (int depth = 0; depth < options.maxSteps; ++depth) {
        for (size_t at = layerBegin; at < layerEnd; ++at) {
            const auto index = static_cast<uint32_t>(at);
            const BoardRules::Board board = codec.Decode(table.Key(index));
            for (int m = 0; m < 4; ++m) {
                if ((options.moveMask & (1u << m)) == 0) continue;
                for (int mode = 0; mode < modeCount; ++mode) {
                    const bool isPlus = modes[mode];
                    ++result.expansions;
                    const StepOutcome step = Advance(codec, board, MOVES[m], isPlus, key.data());
                    // A move in which nothing moves is no step and changes nothing.
                    if (!step.moved) break;
                    const auto edge = static_cast<uint8_t>(m | (isPlus ? 0 : MINUS_EDGE));
                    // Tested before the seen check: only a move's completion tests for a clear,
                    // so the start board may be clear and still need one step.
                    if (step.cleared) {
                        result.outcome = OUTCOME::SOLVED;
                        result.steps = depth + 1;
                        result.moves = Path(table, index, edge, options.startPlus);
                        result.states = table.Size();
                        result.tableBytes = table.MemoryBytes();
                        return result;
                    }
                    table.Insert(key.data(), index, edge, nullptr);
                    if (table.Size() >= options.maxStates) {
                        result.outcome = OUTCOME::STATE_LIMIT;
                        result.states = table.Size();
                        result.tableBytes = table.MemoryBytes();
                        return result;
                    }
                    if (!step.merged) break;  // the other mode would give the same board
                }
            }
        }
        layerBegin = layerEnd;
        layerEnd = table.Size();
        if (layerBegin == layerEnd) {
            result.outcome = OUTCOME::UNSOLVABLE;
            result.states = table.Size();
            result.tableBytes = table.MemoryBytes();
            return result;
        }
    }
    result.outcome = OUTCOME::STEP_LIMIT;
    result.states = table.Size();
    result.tableBytes = table.MemoryBytes();
    return result;
}
