// Layout strings: decoding never fails loudly, a valid layout reads back cell for cell, and one
// encode of anything decoded is a stable text that is valid unless a cell has an unknown type.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Log.h"
#include "core/rules/StageDataModel.h"

namespace {

bool SameCells(const StageDataModel& a, const StageDataModel& b) {
    for (size_t i = 0; i < a.MapDataAry().size(); ++i) {
        if (!a.MapDataAry()[i].IsSame(&b.MapDataAry()[i])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        base::Log::SetSink({});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    StageDataModel decoded;
    decoded.Decode(text);
    if (StageDataModel::ValidateLayout(text).empty()) {
        if (!decoded.UnusableCells().empty()) __builtin_trap();
        StageDataModel again;
        if (!again.Decode(decoded.Encode()).ok() || !SameCells(decoded, again)) __builtin_trap();
    }

    const std::string once = decoded.Encode();
    bool knownTypes = true;
    for (const auto& cell : decoded.MapDataAry()) {
        knownTypes =
            knownTypes && int32_t(cell.type) >= 0 && int32_t(cell.type) <= int32_t(StageDataModel::MAP_TYPE::ZERO);
    }
    if (once.size() != 108 || StageDataModel::ValidateLayout(once).empty() != knownTypes) __builtin_trap();
    StageDataModel second;
    if (!second.Decode(once).ok() || second.Encode() != once) __builtin_trap();
    return 0;
}
