// Scene reference check.
#include "engine/SceneRefs.h"

#include <cstdlib>

#include "base/Log.h"

namespace engine {

// Goes through the whole list before aborting, so one run logs every missing reference; when all
// are present it returns without effect.
void RequireRefs(const char* owner, std::initializer_list<RequiredRef> refs) {
    bool complete = true;
    for (const RequiredRef& ref : refs) {
        if (ref.Present()) continue;
        base::Log::Error(std::string("scene: the builder of ") + owner + " left " + ref.Name() + " empty");
        complete = false;
    }
    if (!complete) std::abort();
}

}  // namespace engine
