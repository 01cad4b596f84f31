// The text form of the built-in stage list, one "LEVEL LAYOUT PAR" line per stage: read alike by
// the game, the tools and the server, which replays leaderboard moves on these layouts.
#pragma once

#include <string>
#include <vector>

namespace BuiltinStageList {

struct Stage {
    int level = 0;
    std::string layout;
    int par = 0;  // the fewest steps that clear the stage; 0 when the line gives none
};

// Stages in file order. Blank lines and lines starting with '#' are skipped; malformed lines are
// logged and skipped.
std::vector<Stage> Parse(const std::string& text);

}  // namespace BuiltinStageList
