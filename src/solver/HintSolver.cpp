// Hints and par over the sliced search, with the last clear and the last proof kept for reuse.
#include "solver/HintSolver.h"

#include <algorithm>
#include <climits>

#include "solver/NumberBound.h"

namespace {

using BoardRules::MOVE;

constexpr MOVE MOVES[] = {MOVE::LEFT, MOVE::UP, MOVE::RIGHT, MOVE::DOWN};
constexpr char MOVE_CHARS[] = {'L', 'U', 'R', 'D'};
constexpr uint8_t MINUS_EDGE = 4;
// Successor boards between two looks at the clock and the cancel flag: well under a millisecond.
constexpr uint64_t CHECK_WORK = 256;
// Number lists the quick proof may look at before the search: far under a millisecond.
constexpr size_t NUMBER_LISTS = 256;
// A board whose successors may allocate this much of the table's storage opens a slice instead
// of ending one: the hash set's doubling (16 MB, zeroed, at the default budget) with the page's
// heap growing under it took 7.6 ms on top of a full slice in the browser's engine
// (bench/README.md).
constexpr size_t LARGE_GROWTH = size_t{1} << 20;

// The swipes of a move text, each with the mode it is made in.
std::vector<uint8_t> EdgesOf(const std::string& moves, bool isPlus) {
    std::vector<uint8_t> edges;
    for (char c : moves) {
        if (c == 'S') {
            isPlus = !isPlus;
            continue;
        }
        const auto m = static_cast<uint8_t>(std::find(std::begin(MOVE_CHARS), std::end(MOVE_CHARS), c) - MOVE_CHARS);
        edges.push_back(static_cast<uint8_t>(m | (isPlus ? 0 : MINUS_EDGE)));
    }
    return edges;
}

}  // namespace

HintSolver::HintSolver() = default;
HintSolver::~HintSolver() = default;

const char* HintSolver::StateName(STATE state) {
    switch (state) {
        case STATE::SEARCHING: return "SEARCHING";
        case STATE::READY: return "READY";
        case STATE::UNCLEARABLE: return "UNCLEARABLE";
        case STATE::OUT_OF_BUDGET: return "OUT_OF_BUDGET";
    }
    return "unknown";
}

const char* HintSolver::ReasonName(REASON reason) {
    switch (reason) {
        case REASON::NONE: return "none";
        case REASON::NO_CLEAR: return "no-clear";
        case REASON::STEP_CAP: return "step-cap";
        case REASON::TIME: return "time";
        case REASON::STATES: return "states";
        case REASON::CANCELLED: return "cancelled";
    }
    return "unknown";
}

void HintSolver::Ask(const Position& position, const Budget& budget) {
    _position = position;
    _budget = budget;
    _answer = {};
    _spent = {};
    _search.reset();
    if (_AnswerFromKnown()) return;
    if (NumberBound::NeverClears(position.board, position.isPlus, position.allowSwitch, NUMBER_LISTS)) {
        _answer.state = STATE::UNCLEARABLE;
        _answer.reason = REASON::NO_CLEAR;
        return;
    }

    StageSolver::Options options;
    options.allowSwitch = position.allowSwitch;
    options.startPlus = position.isPlus;
    options.maxSteps = position.stepCap > 0 ? position.stepCap - position.stepsTaken : INT_MAX;
    options.maxStates = budget.maxStates > 0
                            ? budget.maxStates
                            : StateTable::StatesWithin(BoardCodec(position.board).Width(), budget.maxBytes);
    _search = std::make_unique<StageSolver>(position.board, options);
    if (_search->Done()) _Conclude();
}

HintSolver::STATE HintSolver::Step(uint64_t work) { return _Search(work, std::chrono::steady_clock::duration::max()); }

HintSolver::STATE HintSolver::StepFor(std::chrono::microseconds slice) { return _Search(UINT64_MAX, slice); }

HintSolver::STATE HintSolver::_Search(uint64_t work, std::chrono::steady_clock::duration slice) {
    if (_answer.state != STATE::SEARCHING) return _answer.state;
    const auto started = std::chrono::steady_clock::now();
    const std::chrono::steady_clock::duration before = _spent;
    bool ran = false;
    for (;;) {
        if (_budget.cancel && _budget.cancel->load(std::memory_order_relaxed)) {
            _answer.state = STATE::OUT_OF_BUDGET;
            _answer.reason = REASON::CANCELLED;
            break;
        }
        if (_spent >= _budget.time) {
            _answer.state = STATE::OUT_OF_BUDGET;
            _answer.reason = REASON::TIME;
            break;
        }
        if (work == 0) break;
        const uint64_t now = std::min(work, CHECK_WORK);
        work -= now;
        const bool done = _search->Run(now, ran ? LARGE_GROWTH : SIZE_MAX);
        ran = true;
        _spent = before + (std::chrono::steady_clock::now() - started);
        _answer.states = _search->Answer().states;
        if (done) {
            _Conclude();
            break;
        }
        if (_spent - before >= slice) break;  // after one bounded run at least, so a slice always gains
        if (_search->GrowsNext(LARGE_GROWTH)) break;
    }
    if (_answer.state != STATE::SEARCHING) _search.reset();  // its storage is not needed any more
    return _answer.state;
}

HintSolver::Answer HintSolver::NextAction(const Position& position, const Budget& budget) {
    Ask(position, budget);
    while (Step(UINT64_MAX) == STATE::SEARCHING) {}
    return _answer;
}

HintSolver::Answer HintSolver::Par(const BoardRules::Board& start, bool allowSwitch, const Budget& budget) {
    if (BoardRules::IsClear(start)) {
        Answer answer;
        answer.state = STATE::READY;
        answer.remainingSteps = 0;
        return answer;
    }
    Position position;
    position.board = start;
    position.allowSwitch = allowSwitch;
    position.stepCap = 0;
    HintSolver solver;
    return solver.NextAction(position, budget);
}

bool HintSolver::_AnswerFromKnown() {
    const Position& p = _position;
    // Without the switch the mode is fixed, so a board is the same question only in that mode.
    if (_knownCodec && _knownAllowSwitch == p.allowSwitch && (p.allowSwitch || _knownPlus == p.isPlus) &&
        _knownCodec->Fits(p.board)) {
        std::vector<uint8_t> key(_knownCodec->Width());
        _knownCodec->Encode(p.board, key.data());
        for (const KnownStep& step : _known) {
            if (step.key != key) continue;
            _Ready(_knownEdges, step.from);
            return true;
        }
    }
    if (_proof && _proofAllowSwitch == p.allowSwitch && (p.allowSwitch || _proofPlus == p.isPlus) &&
        _proof->Codec().Fits(p.board)) {
        std::vector<uint8_t> key(_proof->Codec().Width());
        _proof->Codec().Encode(p.board, key.data());
        // Every board the proof reached can reach only boards it saw, none of them clear.
        if (_proof->Saw(key.data())) {
            _answer.state = STATE::UNCLEARABLE;
            _answer.reason = REASON::NO_CLEAR;
            return true;
        }
    }
    return false;
}

void HintSolver::_Conclude() {
    const StageSolver::Result& result = _search->Answer();
    _answer.states = result.states;
    switch (result.outcome) {
        case StageSolver::OUTCOME::SOLVED:
            _Learn();
            _Ready(_knownEdges, 0);
            break;
        case StageSolver::OUTCOME::UNSOLVABLE:
            _answer.state = STATE::UNCLEARABLE;
            _answer.reason = REASON::NO_CLEAR;
            _proof = std::move(_search);
            _proofAllowSwitch = _position.allowSwitch;
            _proofPlus = _position.isPlus;
            break;
        case StageSolver::OUTCOME::STEP_LIMIT:
            _answer.state = STATE::UNCLEARABLE;
            _answer.reason = REASON::STEP_CAP;
            break;
        case StageSolver::OUTCOME::STATE_LIMIT:
            _answer.state = STATE::OUT_OF_BUDGET;
            _answer.reason = REASON::STATES;
            break;
    }
    _search.reset();
}

void HintSolver::_Learn() {
    const StageSolver::Result& result = _search->Answer();
    _knownCodec = std::make_unique<BoardCodec>(_search->Codec());
    _knownEdges = EdgesOf(result.moves, _position.isPlus);
    _knownAllowSwitch = _position.allowSwitch;
    _knownPlus = _position.isPlus;
    _known.clear();
    // Each board before a swipe of the clear: the rest of the clear is a shortest one from it.
    BoardRules::Board board = _position.board;
    for (size_t i = 0; i < _knownEdges.size(); ++i) {
        KnownStep step;
        step.key.resize(_knownCodec->Width());
        _knownCodec->Encode(board, step.key.data());
        step.from = i;
        _known.push_back(std::move(step));
        BoardRules::ResolveMove(board, MOVES[_knownEdges[i] & 3], (_knownEdges[i] & MINUS_EDGE) == 0);
    }
}

void HintSolver::_Ready(const std::vector<uint8_t>& edges, size_t from) {
    const auto remaining = static_cast<int>(edges.size() - from);
    if (_position.stepCap > 0 && _position.stepsTaken + remaining > _position.stepCap) {
        _answer.state = STATE::UNCLEARABLE;
        _answer.reason = REASON::STEP_CAP;
        return;
    }
    _answer.state = STATE::READY;
    _answer.remainingSteps = remaining;
    _answer.moves.clear();
    bool isPlus = _position.isPlus;
    for (size_t i = from; i < edges.size(); ++i) {
        const bool wantPlus = (edges[i] & MINUS_EDGE) == 0;
        if (wantPlus != isPlus) {
            _answer.moves += 'S';
            isPlus = wantPlus;
        }
        _answer.moves += MOVE_CHARS[edges[i] & 3];
    }
    _answer.action = _answer.moves.empty() ? 0 : _answer.moves[0];
}
