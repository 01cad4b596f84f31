// Valid, distinct layout strings for tests that store stages (the backend keeps only valid ones).
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/rules/StageDataModel.h"

namespace testlayouts {

// Number pieces in cells 0 to 3 spell n in base 100, so layouts differ for n below 100,000,000.
// A 2 in cell 4 with a -1 above it makes each of them a stage that CLEAR_MOVES clear.
inline std::string Layout(long long n) {
    using MAP_TYPE = StageDataModel::MAP_TYPE;
    StageDataModel m;
    for (size_t i = 0; i < 4; ++i) {
        m.MapDataAry()[i] = StageDataModel::MapData(MAP_TYPE::NUMBER, false, int32_t(1 + n % 100));
        n /= 100;
    }
    m.MapDataAry()[4] = StageDataModel::MapData(MAP_TYPE::NUMBER, false, 2);
    m.MapDataAry()[9] = StageDataModel::MapData(MAP_TYPE::NUMBER, false, -1);
    return m.Encode();
}

// The maker's clear of every Layout: one swipe down merges the -1 into the 2.
inline constexpr const char* CLEAR_MOVES = "D";
inline constexpr int CLEAR_STEP = 1;

// A new "EditStage" body with the clear that the server asks for.
inline nlohmann::json Proven(nlohmann::json stage) {
    stage["clearMoves"] = CLEAR_MOVES;
    stage["clearStep"] = CLEAR_STEP;
    return stage;
}

// A layout of its own for each name.
inline std::string Layout(const std::string& name) {
    return Layout((long long)(std::hash<std::string>{}(name) % 100000000ull));
}

}  // namespace testlayouts
