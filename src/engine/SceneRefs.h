// The scene references a builder hands a model: every one must be set, or the screen is not built.
#pragma once

#include <array>
#include <initializer_list>

namespace engine {

struct SceneRef {
    const char* name;
    bool isSet;
};

// Whether every element of a reference array is set.
template <class T, std::size_t N>
bool AllSet(const std::array<T, N>& refs) {
    for (const T& ref : refs)
        if (!ref) return false;
    return true;
}

// Logs the owner and the name of each missing reference and stops the game: a screen built
// without one of its parts would fail later, far from the builder that left it out.
void RequireSceneRefs(const char* owner, std::initializer_list<SceneRef> refs);

}  // namespace engine
