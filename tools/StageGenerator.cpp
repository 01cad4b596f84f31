// Stage candidates: layouts drawn from a recipe, scored by the solver, printed as JSON lines.
#include "StageGenerator.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StagesText.h"
#include "base/Log.h"
#include "core/rules/StageDataModel.h"
#include "solver/BoardCodec.h"
#include "solver/StageSolver.h"

namespace tool {
namespace {

using MAP_TYPE = StageDataModel::MAP_TYPE;

// Draws random stages from a recipe of counts and limits, solves each one and prints those that
// pass every filter as JSON lines. Draw makes a candidate, Mutate may lengthen its optimum, and
// the remaining helpers judge it by solving altered copies or by playing it at random. The recipe
// is filled once from the arguments and then only read, while a single random engine is passed
// through all the drawing, mutating and playing. Progress depends on two limits, the attempts
// allowed and the stages wanted, whichever is met first.
struct Recipe {
    int piecesMin = 3, piecesMax = 5;  // number pieces
    int negMin = 1, negMax = 2;        // how many of them start below zero
    int zeroPieces = 0;                // how many start at 0 (counted in the pieces)
    int lo = 1, hi = 9;                // magnitudes of the numbers
    int locks = 0, blocks = 0, lockedBlocks = 0, bolts = 0, zeroTraps = 0, switches = 0;
    int big = 0;  // pieces that start saturated (100 or -100)
    int areaW = 5, areaH = 8;
    bool allowSwitch = true;
    bool needSwitch = false;      // the plus-only optimum must be worse or missing
    bool needSaturation = false;  // total below one yet clearable in plus mode only
    bool relevant = true;         // removing any one kind of element must change the optimum
    bool noSweep = false;         // two directions alone must not clear it
    int climb = 0;                // mutations tried per candidate to lengthen its optimum
    double maxLuck = 1.0;         // at most this share of random plays may clear it
    int minSteps = 2, maxSteps = 40;
    size_t maxStates = 400000;
    long long tries = 20000;
    int count = 10;
    unsigned seed = 1;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "vantile-tool stages generate: %s\n", message.c_str());
    return 2;
}

// Accepts only text that is a number to its last character: "12x" stops after 2 of 3 characters
// and fails. Empty or overflowing text makes stoll throw, which also ends as false. The output may
// already be written when trailing text causes the failure.
bool ParseInt(const std::string& text, long long* out) {
    try {
        size_t used = 0;
        *out = std::stoll(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

bool ParseRange(const std::string& text, int* a, int* b) {
    // The search starts at index 1 so that a leading minus counts as a sign. "-5--2" splits at
    // index 2 into -5 and -2, and "-5" alone has no separator and sets both ends to -5.
    const size_t dash = text.find('-', 1);
    long long x = 0, y = 0;
    if (dash == std::string::npos) {
        if (!ParseInt(text, &x)) return false;
        *a = *b = static_cast<int>(x);
        return true;
    }
    // A reversed range such as "5-3" is refused, which keeps a <= b for the distributions in Draw.
    // Both outputs stay untouched on failure.
    if (!ParseInt(text.substr(0, dash), &x) || !ParseInt(text.substr(dash + 1), &y) || x > y) return false;
    *a = static_cast<int>(x);
    *b = static_cast<int>(y);
    return true;
}

StageSolver::Result Solve(const StageDataModel& stage, const Recipe& r, bool allowSwitch, uint8_t moveMask = 0xF) {
    StageSolver::Options options;
    options.moveMask = moveMask;
    options.allowSwitch = allowSwitch;
    options.maxStates = r.maxStates;
    // The search gets one step more than the window, 41 for a window ending at 40, so callers
    // still compare the steps with r.maxSteps themselves.
    options.maxSteps = r.maxSteps + 1;
    return StageSolver::Solve(BoardCodec::FromLayout(stage), options);
}

// Whether the optimum of the stage without some element differs from the given one.
bool Differs(const StageDataModel& without, const Recipe& r, const StageSolver::Result& with) {
    const StageSolver::Result other = Solve(without, r, r.allowSwitch);
    // A changed stage that the search does not solve counts as different, whatever the reason,
    // including a bound being reached.
    if (other.outcome != StageSolver::OUTCOME::SOLVED) return true;
    return other.steps != with.steps;
}

// Empties every cell of the type at once in a copy, so the relevance test judges a kind of element
// as a whole and not piece by piece.
StageDataModel Without(const StageDataModel& stage, MAP_TYPE type) {
    StageDataModel copy = stage;
    for (auto& cell : copy.MapDataAry()) {
        if (cell.type == type) cell.Clear();
    }
    return copy;
}

// Opens the locks of one type but leaves the cells and their numbers in place, which isolates the
// effect of the lock.
StageDataModel Unlocked(const StageDataModel& stage, MAP_TYPE type) {
    StageDataModel copy = stage;
    for (auto& cell : copy.MapDataAry()) {
        if (cell.type == type) cell.isLock = false;
    }
    return copy;
}

bool Has(const StageDataModel& stage, MAP_TYPE type, bool locked) {
    for (const auto& cell : stage.MapDataAry()) {
        if (cell.type == type && (!locked || cell.isLock)) return true;
    }
    return false;
}

// Why a candidate needs each of its mechanics; empty when one of them does not matter.
bool AllRelevant(const StageDataModel& stage, const Recipe& r, const StageSolver::Result& with) {
    // Has comes first so that a search is spent only on kinds the stage contains. Numbers are
    // tested by unlocking them, while blocks are tested by removal, with or without a lock.
    if (Has(stage, MAP_TYPE::NUMBER, true) && !Differs(Unlocked(stage, MAP_TYPE::NUMBER), r, with)) return false;
    if (Has(stage, MAP_TYPE::BLOCK, false) && !Differs(Without(stage, MAP_TYPE::BLOCK), r, with)) return false;
    for (MAP_TYPE trap : {MAP_TYPE::BOLT, MAP_TYPE::ZERO, MAP_TYPE::SWITCH}) {
        if (Has(stage, trap, false) && !Differs(Without(stage, trap), r, with)) return false;
    }
    return true;
}

StageDataModel Draw(const Recipe& r, std::mt19937& rng) {
    StageDataModel stage;
    auto uniform = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    // The area lands at a random offset inside the grid. An area 3 wide in a grid 5 wide gives x0
    // from 0 to 2; an area larger than the grid would give the distribution an invalid range.
    const int x0 = uniform(0, Define::STAGE_TILE_NUM_X - r.areaW);
    const int y0 = uniform(0, Define::STAGE_TILE_NUM_Y - r.areaH);
    std::vector<int> cells;
    for (int y = y0; y < y0 + r.areaH; ++y) {
        for (int x = x0; x < x0 + r.areaW; ++x) cells.push_back(y * Define::STAGE_TILE_NUM_X + x);
    }
    // The shuffled cells serve as a queue. Each placement takes the next one, so two elements
    // can't land on the same cell.
    std::shuffle(cells.begin(), cells.end(), rng);
    size_t next = 0;
    // Once the area is full, further elements are dropped silently, so a crowded recipe can yield
    // fewer than it asks for.
    auto place = [&](const StageDataModel::MapData& md) {
        if (next >= cells.size()) return;
        stage.MapDataAry()[static_cast<size_t>(cells[next++])] = md;
    };
    const int pieces = uniform(r.piecesMin, r.piecesMax);
    // Both ends are capped at the piece count: asking for 3 to 4 negatives among 2 pieces gives
    // exactly 2.
    const int negatives = uniform(std::min(r.negMin, pieces), std::min(r.negMax, pieces));
    std::vector<bool> locked(static_cast<size_t>(pieces), false);
    for (int i = 0; i < std::min(r.locks, pieces); ++i) locked[static_cast<size_t>(i)] = true;
    // Shuffled on its own because the loop below hands out values by index. Without it the locks
    // would always fall on the negative pieces first.
    std::shuffle(locked.begin(), locked.end(), rng);
    // The index decides the kind of value: negatives first, then zeros, then saturated ones, then
    // plain positives. With 5 pieces, 2 negatives, 1 zero and 1 big, indices 0 and 1 are negative,
    // 2 is 0, 3 is 100 and 4 keeps its drawn value.
    for (int i = 0; i < pieces; ++i) {
        int n = uniform(r.lo, r.hi);
        if (i < negatives)
            n = -n;
        else if (i < negatives + r.zeroPieces)
            n = 0;
        else if (i < negatives + r.zeroPieces + r.big)
            n = 100;
        place({MAP_TYPE::NUMBER, locked[static_cast<size_t>(i)], n});
    }
    // The first lockedBlocks of the blocks are locked. A lockedBlocks above blocks adds no further
    // block.
    for (int i = 0; i < r.blocks; ++i) place({MAP_TYPE::BLOCK, i < r.lockedBlocks, 0});
    for (int i = 0; i < r.bolts; ++i) place(StageDataModel::MapData(MAP_TYPE::BOLT));
    for (int i = 0; i < r.zeroTraps; ++i) place(StageDataModel::MapData(MAP_TYPE::ZERO));
    for (int i = 0; i < r.switches; ++i) place(StageDataModel::MapData(MAP_TYPE::SWITCH));
    return stage;
}

// Whether two directions alone clear it: the "swipe everything into a corner" answer.
bool SweepSolvable(const StageDataModel& stage, const Recipe& r) {
    // Each mask sets two of the four direction bits, and these six values are all the possible
    // pairs. The switch stays usable if the recipe allows it.
    for (uint8_t mask : {0x3, 0x6, 0xC, 0x9, 0x5, 0xA}) {
        if (Solve(stage, r, r.allowSwitch, mask).outcome == StageSolver::OUTCOME::SOLVED) return true;
    }
    return false;
}

// Share of random plays (swipes, and the switch where allowed) that clear within limit steps.
double Luck(const StageDataModel& stage, const Recipe& r, int limit, std::mt19937& rng) {
    // With 400 plays the share moves in steps of 0.0025, so a finer luck limit has no effect.
    constexpr int PLAYS = 400;
    const BoardRules::Board start = BoardCodec::FromLayout(stage);
    int cleared = 0;
    for (int play = 0; play < PLAYS; ++play) {
        BoardRules::Board board = start;
        bool isPlus = true;
        // Bounded in actions too: a board where nothing can move any more takes no step.
        for (int step = 0, actions = 0; step < limit && actions < 8 * limit; ++actions) {
            // Values 0 to 3 are swipes, moved up by one for the cast to MOVE, and 4 flips the
            // mode. With the switch allowed, one action in five on average is a flip, which uses
            // up an action but no step.
            const int action = std::uniform_int_distribution<int>(0, r.allowSwitch ? 4 : 3)(rng);
            if (action == 4) {
                isPlus = !isPlus;
                continue;
            }
            // A swipe for which ResolveMove returns false is not counted as a step either; only
            // the action bound limits such swipes.
            if (!BoardRules::ResolveMove(board, static_cast<BoardRules::MOVE>(action + 1), isPlus)) continue;
            ++step;
            if (BoardRules::IsClear(board)) {
                ++cleared;
                break;
            }
        }
    }
    return static_cast<double>(cleared) / PLAYS;
}

// A small change that keeps every element: one cell moved or two swapped, or one number nudged.
StageDataModel Mutate(const StageDataModel& stage, const Recipe& r, std::mt19937& rng) {
    auto uniform = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    StageDataModel out = stage;
    auto& cells = out.MapDataAry();
    std::vector<size_t> filled;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].type != MAP_TYPE::NONE) filled.push_back(i);
    }
    if (filled.empty()) return out;
    const size_t from = filled[static_cast<size_t>(uniform(0, static_cast<int>(filled.size()) - 1))];
    const int kind = uniform(0, 2);
    // One draw in three asks for a nudge, and it happens only if the chosen cell is a number that
    // is neither zero nor big. Otherwise control falls through to the swap, so swaps are the more
    // common change.
    if (kind == 2 && cells[from].type == MAP_TYPE::NUMBER && !BoardRules::IsBig(cells[from].number) &&
        cells[from].number != 0) {
        // The sign is set aside so that the nudge works on the magnitude. With lo at 1, a -2
        // nudged by -3 gives magnitude -1, is clamped to 1 and ends as -1, so the number keeps its
        // sign.
        const int sign = cells[from].number < 0 ? -1 : 1;
        const int magnitude = std::clamp(std::abs(cells[from].number) + uniform(-3, 3), r.lo, r.hi);
        cells[from].number = sign * magnitude;
        return out;
    }
    // The target is any cell of the grid, so climbing can carry elements outside the area Draw
    // used. Swapping with an empty cell moves the element, and with a filled one exchanges the
    // two.
    const size_t to = static_cast<size_t>(uniform(0, Define::STAGE_CELL_NUM - 1));
    std::swap(cells[from], cells[to]);
    return out;
}

int Total(const StageDataModel& stage) {
    int total = 0;
    for (const auto& cell : stage.MapDataAry()) {
        if (cell.type == MAP_TYPE::NUMBER) total += cell.number;
    }
    return total;
}

}  // namespace

// Returns 0 when at least one stage was accepted, 1 when none was and 2 for a bad argument.
// Accepted stages go to stdout and the closing counts to stderr, so the output can be piped as
// pure JSON lines.
int RunStageGenerate(const Args& args) {
    Recipe r;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Both helpers step i onto the value as they read it. The bounds check comes first, so a
        // missing value fails without reading past the end.
        auto value = [&](long long* out) { return i + 1 < args.size() && ParseInt(args[++i], out); };
        auto range = [&](int* x, int* y) { return i + 1 < args.size() && ParseRange(args[++i], x, y); };
        long long v = 0;
        bool ok = true;
        if (a == "--pieces")
            ok = range(&r.piecesMin, &r.piecesMax);
        else if (a == "--neg")
            ok = range(&r.negMin, &r.negMax);
        else if (a == "--values")
            ok = range(&r.lo, &r.hi);
        else if (a == "--steps")
            ok = range(&r.minSteps, &r.maxSteps);
        else if (a == "--area") {
            // "4x6" means 4 wide and 6 high. The bounds keep the offsets that Draw computes from
            // going below zero.
            ok = i + 1 < args.size() && std::sscanf(args[++i].c_str(), "%dx%d", &r.areaW, &r.areaH) == 2 &&
                 r.areaW >= 1 && r.areaW <= Define::STAGE_TILE_NUM_X && r.areaH >= 1 &&
                 r.areaH <= Define::STAGE_TILE_NUM_Y;
        } else if (a == "--no-switch")
            r.allowSwitch = false;
        else if (a == "--need-switch")
            r.needSwitch = true;
        else if (a == "--need-saturation")
            r.needSaturation = true;
        else if (a == "--any")
            r.relevant = false;
        else if (a == "--no-sweep")
            r.noSweep = true;
        else if (a == "--max-luck") {
            ok = i + 1 < args.size() && std::sscanf(args[++i].c_str(), "%lf", &r.maxLuck) == 1;
        } else if (ok = value(&v); !ok) {
            // The options below all take one integer, so the value is read before the name is
            // known. An unknown option in last place is therefore reported here as lacking a
            // value.
            return Fail("bad or missing value for " + a);
        } else if (a == "--zero-pieces")
            r.zeroPieces = static_cast<int>(v);
        else if (a == "--locks")
            r.locks = static_cast<int>(v);
        else if (a == "--blocks")
            r.blocks = static_cast<int>(v);
        else if (a == "--locked-blocks")
            r.lockedBlocks = static_cast<int>(v);
        else if (a == "--bolts")
            r.bolts = static_cast<int>(v);
        else if (a == "--zeros")
            r.zeroTraps = static_cast<int>(v);
        else if (a == "--switches")
            r.switches = static_cast<int>(v);
        else if (a == "--big")
            r.big = static_cast<int>(v);
        else if (a == "--climb")
            r.climb = static_cast<int>(v);
        else if (a == "--max-states")
            r.maxStates = static_cast<size_t>(v);
        else if (a == "--tries")
            r.tries = v;
        else if (a == "--count")
            r.count = static_cast<int>(v);
        else if (a == "--seed")
            r.seed = static_cast<unsigned>(v);
        else
            return Fail("unexpected argument '" + a + "'");
        if (!ok) return Fail("bad or missing value for " + a);
    }
    base::Log::SetSink({});
    // Drawing, climbing and the luck plays share this engine. An extra random call in any of them
    // changes every later candidate for the same seed.
    std::mt19937 rng(r.seed);
    std::set<std::string> seen;
    int accepted = 0;
    std::map<std::string, long long> rejected;
    // Repeated layouts use up attempts too, so the loop ends even when a recipe has few distinct
    // layouts to offer.
    for (long long attempt = 0; attempt < r.tries && accepted < r.count; ++attempt) {
        StageDataModel stage = Draw(r, rng);
        const std::string drawn = stage.Encode();
        if (!seen.insert(drawn).second) continue;
        // Skipped before any search is spent, and not counted among the rejections.
        if (r.needSaturation && Total(stage) > 0) continue;
        StageSolver::Result best = Solve(stage, r, r.allowSwitch);
        // Hill-climb on the optimum: keep a mutation when it is solvable, no shorter and not
        // past the window, so long puzzles come from short ones.
        for (int i = 0; i < r.climb && best.outcome == StageSolver::OUTCOME::SOLVED && best.steps < r.maxSteps; ++i) {
            const StageDataModel next = Mutate(stage, r, rng);
            if (r.needSaturation && Total(next) > 0) continue;
            const StageSolver::Result tried = Solve(next, r, r.allowSwitch);
            if (tried.outcome != StageSolver::OUTCOME::SOLVED || tried.steps < best.steps || tried.steps > r.maxSteps)
                continue;
            if (r.noSweep && SweepSolvable(next, r)) continue;
            stage = next;
            best = tried;
        }
        const std::string layout = stage.Encode();
        // Climbing may arrive at a layout already handled. The comparison with drawn is needed
        // because that one was inserted above and would otherwise reject itself.
        if (layout != drawn && !seen.insert(layout).second) continue;
        if (best.outcome != StageSolver::OUTCOME::SOLVED) {
            ++rejected["unsolved"];
            continue;
        }
        if (best.steps < r.minSteps || best.steps > r.maxSteps) {
            ++rejected["steps"];
            continue;
        }
        bool needsSwitch = false;
        // The search without the switch runs only if the recipe asks for it. A needsSwitch of
        // false in the output can therefore also mean that it was not tested.
        if (r.allowSwitch && (r.needSwitch || r.needSaturation)) {
            const StageSolver::Result plain = Solve(stage, r, false);
            // With a best of 8, an optimum of 10 without the switch means the switch is needed,
            // and one of 8 means it is not.
            needsSwitch = plain.outcome != StageSolver::OUTCOME::SOLVED || plain.steps > best.steps;
            if (r.needSwitch && !needsSwitch) {
                ++rejected["switch"];
                continue;
            }
            if (r.needSaturation && plain.outcome != StageSolver::OUTCOME::SOLVED) {
                ++rejected["saturation"];
                continue;
            }
        }
        // Placed after the cheaper filters, since it can take up to five more searches.
        if (r.relevant && !AllRelevant(stage, r, best)) {
            ++rejected["irrelevant"];
            continue;
        }
        // Worked out even when it does not filter, because the value is printed with the stage.
        const bool sweep = SweepSolvable(stage, r);
        if (r.noSweep && sweep) {
            ++rejected["sweep"];
            continue;
        }
        // A random play gets three times the optimum: 24 counted steps for a stage solved in 8.
        const double luck = Luck(stage, r, 3 * best.steps, rng);
        if (luck > r.maxLuck) {
            ++rejected["luck"];
            continue;
        }
        ++accepted;
        nlohmann::ordered_json line = {
            {"steps", best.steps}, {"states", best.states}, {"moves", best.moves}, {"needsSwitch", needsSwitch},
            {"sweep", sweep},      {"luck", luck},          {"layout", layout},    {"grid", StagesText::Grid(stage)}};
        // endl flushes each line, so accepted stages are visible during a long run and survive an
        // interruption.
        std::cout << line.dump() << std::endl;
    }
    std::string summary;
    for (const auto& [reason, n] : rejected) summary += " " + reason + "=" + std::to_string(n);
    std::fprintf(stderr, "accepted %d; rejected:%s\n", accepted, summary.c_str());
    return accepted > 0 ? 0 : 1;
}

}  // namespace tool
