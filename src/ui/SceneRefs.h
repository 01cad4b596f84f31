// The check a model runs on the scene references its builder hands it: a reference left unset is
// a fault of the builder, reported by the model's and the member's names in every build.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "base/Log.h"

namespace scene_refs {

struct Ref {
    const char* name;
    bool isSet;
};

// A reference and its member name, for RequireAll.
#define SCENE_REF(refs, member) \
    ::scene_refs::Ref { #member, static_cast < bool>((refs).member) }

// Logs every unset reference of `model` as an error and then throws, so the build of the screen
// that holds it stops there instead of running with a piece missing.
inline void RequireAll(const char* model, std::initializer_list<Ref> refs) {
    std::string missing;
    for (const Ref& ref : refs) {
        if (ref.isSet) continue;
        missing += missing.empty() ? "" : ", ";
        missing += ref.name;
    }
    if (missing.empty()) return;
    const std::string message = std::string(model) + ": the scene builder left unset: " + missing;
    base::Log::Error(message);
    throw std::logic_error(message);
}

}  // namespace scene_refs
