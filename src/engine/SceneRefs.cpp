// The missing-reference check of the builders.
#include "engine/SceneRefs.h"

#include <cstdlib>
#include <string>

#include "base/Log.h"

namespace engine {

void RequireSceneRefs(const char* owner, std::initializer_list<SceneRef> refs) {
    bool complete = true;
    for (const SceneRef& ref : refs) {
        if (ref.isSet) continue;
        base::Log::Error(std::string(owner) + ": the scene reference " + ref.name + " is missing");
        complete = false;
    }
    if (!complete) std::abort();
}

}  // namespace engine
