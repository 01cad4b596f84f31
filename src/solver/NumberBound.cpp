// Numbers-only search for an all-positive list.
#include "solver/NumberBound.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "solver/BoardCodec.h"

namespace NumberBound {

namespace {

// One number piece: its canonical number times 2, plus 1 when it is locked. Bolts are left out:
// a lock only takes merges away, so treating a piece as free looks at more lists, never fewer.
using Item = int16_t;
using List = std::vector<Item>;

Item MakeItem(int32_t number, bool isLock) {
    return static_cast<Item>(BoardCodec::CanonicalNumber(number) * 2 + (isLock ? 1 : 0));
}
int32_t NumberOf(Item item) { return (item - (item & 1)) / 2; }
bool IsLocked(Item item) { return (item & 1) != 0; }

// Whether every number of the list is above 0, by the rules' own clear test.
bool ClearsWith(const List& list) {
    BoardRules::Board board;
    for (Item item : list) board.AddPiece({.tile = {0, 0}, .number = NumberOf(item), .isLock = IsLocked(item)});
    return BoardRules::IsClear(board);
}

}  // namespace

bool NeverClears(const BoardRules::Board& board, bool isPlus, bool allowSwitch, size_t maxLists) {
    // Sorted: the order of pieces does not change which merges can follow.
    List start;
    for (const BoardRules::Piece& p : board.Pieces()) {
        if (!p.isNone && !p.isBlock) start.push_back(MakeItem(p.number, p.isLock));
    }
    const bool hasZeroTrap = std::any_of(board.Traps().begin(), board.Traps().end(), [](const BoardRules::Trap& t) {
        return t.kind == BoardRules::TrapKind::ZERO;
    });
    std::vector<bool> modes{isPlus};
    if (allowSwitch) modes.push_back(!isPlus);

    std::sort(start.begin(), start.end());
    std::set<List> seen{start};
    std::vector<List> open{start};  // depth first: a clearing list is usually found soon
    while (!open.empty()) {
        const List list = std::move(open.back());
        open.pop_back();
        if (ClearsWith(list)) return false;
        const auto add = [&](List next) {
            std::sort(next.begin(), next.end());
            if (seen.insert(next).second) open.push_back(std::move(next));
        };
        for (size_t i = 0; i < list.size(); ++i) {
            const int32_t a = NumberOf(list[i]);
            if (hasZeroTrap && a != 0) {
                List next = list;
                next[i] = MakeItem(0, IsLocked(list[i]));
                add(std::move(next));
            }
            for (size_t j = i + 1; j < list.size(); ++j) {
                if (IsLocked(list[i]) && IsLocked(list[j])) continue;  // neither can reach the other
                const int32_t b = NumberOf(list[j]);
                const bool locked = IsLocked(list[i]) || IsLocked(list[j]);
                for (bool plus : modes) {
                    // Either piece may be the one that stays.
                    for (int32_t merged : {BoardRules::Merge(a, b, plus), BoardRules::Merge(b, a, plus)}) {
                        List next = list;
                        next.erase(next.begin() + static_cast<std::ptrdiff_t>(j));
                        next[i] = MakeItem(merged, locked);
                        add(std::move(next));
                    }
                }
            }
        }
        if (seen.size() > maxLists) return false;
    }
    return true;
}

}  // namespace NumberBound
