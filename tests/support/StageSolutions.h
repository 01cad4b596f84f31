// The built-in stages as shipped, and one shortest clear of each (found by the solver once per
// test process): what an honest leaderboard send carries in "stageMoves".
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/rules/BuiltinStageList.h"
#include "core/rules/StageDataModel.h"
#include "solver/BoardCodec.h"
#include "solver/StageSolver.h"

namespace stagesolutions {

inline const std::string& StageListText() {
    static const std::string text = [] {
        std::ifstream file(std::string(VANTILE_RESOURCE_DIR) + "/Stages/main_stages.txt", std::ios::binary);
        std::stringstream s;
        s << file.rdbuf();
        return s.str();
    }();
    return text;
}

// "1" ... "100" to a shortest clearing move text; the total of these is the sum of the pars.
inline const nlohmann::json& ShortestMoves() {
    static const nlohmann::json moves = [] {
        nlohmann::json all = nlohmann::json::object();
        for (const BuiltinStageList::Stage& stage : BuiltinStageList::Parse(StageListText())) {
            StageDataModel layout;
            layout.Decode(stage.layout);
            StageSolver::Options options;
            options.allowSwitch = stage.level > 2;  // the switch refuses on the first two stages
            all[std::to_string(stage.level)] = StageSolver::Solve(BoardCodec::FromLayout(layout), options).moves;
        }
        return all;
    }();
    return moves;
}

inline int ParTotal() {
    int total = 0;
    for (const BuiltinStageList::Stage& stage : BuiltinStageList::Parse(StageListText())) total += stage.par;
    return total;
}

}  // namespace stagesolutions
