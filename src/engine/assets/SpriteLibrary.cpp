// Sprite registry.
#include "engine/assets/SpriteLibrary.h"

#include <utility>

namespace engine {

// Keeps sprites by name: adding a name again stores the old version plus one (0 becomes 1), and
// unknown names give null.
void SpriteLibrary::Add(const std::string& name, Sprite sprite) {
    auto it = _sprites.find(name);
    if (it != _sprites.end()) sprite.version = it->second.version + 1;
    _sprites[name] = std::move(sprite);
}

const Sprite* SpriteLibrary::Find(const std::string& name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : &it->second;
}

}  // namespace engine
