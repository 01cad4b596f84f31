// Valid, distinct layout strings for tests that store stages (the backend keeps only valid ones).
#pragma once

#include <functional>
#include <string>

#include "core/rules/StageDataModel.h"

namespace testlayouts {

// Number pieces in cells 0 to 3 spell n in base 100, so layouts differ for n below 100,000,000.
inline std::string Layout(long long n) {
    StageDataModel m;
    for (size_t i = 0; i < 4; ++i) {
        m.MapDataAry()[i] = StageDataModel::MapData(StageDataModel::MAP_TYPE::NUMBER, false, int32_t(1 + n % 100));
        n /= 100;
    }
    return m.Encode();
}

// A layout of its own for each name.
inline std::string Layout(const std::string& name) { return Layout((long long)(std::hash<std::string>{}(name) % 100000000ull)); }

}  // namespace testlayouts
