// Audio clip registry.
#include "engine/assets/AudioLibrary.h"

namespace engine {

// Looks up effect and music clips by number in two separate maps, giving null for a number never
// added.
const AudioClip* AudioLibrary::Effect(int id) const {
    auto it = _effects.find(id);
    return it == _effects.end() ? nullptr : &it->second;
}

const AudioClip* AudioLibrary::Music(int id) const {
    auto it = _music.find(id);
    return it == _music.end() ? nullptr : &it->second;
}

}  // namespace engine
