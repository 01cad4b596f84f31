// Built-in stage list.
#include "core/BuiltinStages.h"

#include "base/Log.h"
#include "engine/Resources.h"

namespace BuiltinStages {

std::vector<BuiltinStageList::Stage> Load() {
    const auto text = engine::Resources::LoadText(RESOURCE_NAME);
    if (!text) {
        base::Log::Error(std::string("stage list resource ") + RESOURCE_NAME + " is missing");
        return {};
    }
    return BuiltinStageList::Parse(*text);
}

}  // namespace BuiltinStages
