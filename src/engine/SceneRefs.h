// The check a model runs on the scene references its builder hands in: a missing one is a fault
// of the build, so it is named in the log and the game stops there rather than run a screen with
// a dead part.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "engine/Resources.h"

namespace engine {

class RequiredRef {
public:
    RequiredRef(const char* name, const void* ref) : _name(name), _present(ref != nullptr) {}
    RequiredRef(const char* name, const Template& ref) : _name(name), _present(static_cast<bool>(ref)) {}
    // A sprite or other name the model shows.
    RequiredRef(const char* name, const std::string& ref) : _name(name), _present(!ref.empty()) {}
    // An array of references, every element of which must be set.
    template <class T, std::size_t N>
    RequiredRef(const char* name, const std::array<T*, N>& refs) : _name(name), _present(true) {
        for (const T* ref : refs) _present = _present && ref != nullptr;
    }

    const char* Name() const { return _name; }
    bool Present() const { return _present; }

private:
    const char* _name;
    bool _present;
};

// Logs every missing reference of `owner` by name and aborts if there is any.
void RequireRefs(const char* owner, std::initializer_list<RequiredRef> refs);

}  // namespace engine
