// Built-in stage list.
#include "core/BuiltinStages.h"

#include "base/Log.h"
#include "core/rules/Define.h"
#include "engine/Resources.h"

namespace BuiltinStages {

// Reads the stage list from its resource and answers par lookups from a table built on the first
// request. A missing resource is logged and gives no stages, so pars then read as 0.
std::vector<BuiltinStageList::Stage> Load() {
    const auto text = engine::Resources::LoadText(RESOURCE_NAME);
    if (!text) {
        base::Log::Error(std::string("stage list resource ") + RESOURCE_NAME + " is missing");
        return {};
    }
    return BuiltinStageList::Parse(*text);
}

namespace {

// A read-only table of the shipped resource, like the text tables.
const std::vector<int32_t>& Pars() {
    static const std::vector<int32_t> pars = [] {
        // Indexed by level directly, so slot 0 stays unused and levels absent from the list keep
        // 0.
        std::vector<int32_t> p(Define::STAGE_MAX_LEVEL + 1, 0);
        for (const BuiltinStageList::Stage& stage : Load()) p[static_cast<size_t>(stage.level)] = stage.par;
        return p;
    }();
    return pars;
}

}  // namespace

int32_t Par(int level) {
    // Levels outside the table give 0 here, before they can index it.
    if (level < 1 || level > Define::STAGE_MAX_LEVEL) return 0;
    return Pars()[static_cast<size_t>(level)];
}

int32_t ParTotal() {
    int32_t total = 0;
    for (int level = 1; level <= Define::STAGE_MAX_LEVEL; ++level) total += Par(level);
    return total;
}

}  // namespace BuiltinStages
