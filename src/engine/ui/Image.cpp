// Interface picture.
#include "engine/ui/Image.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Looks the sprite up by name at each call, so a changed name takes effect at once.
const Sprite* Image::FindSprite() const {
    if (sprite.empty()) return nullptr;
    return gameObject().scene().sprites().Find(sprite);
}

void Image::SetNativeSize() {
    const Sprite* s = FindSprite();
    RectTransform* rt = rectTransform();
    // Otherwise keeps the present size. A bitmap 200 wide at 100 pixels per unit becomes 2 units.
    if (!s || !rt || s->pixelsPerUnit <= 0.0f) return;
    rt->SetSize({static_cast<float>(s->bitmap.width) / s->pixelsPerUnit,
                 static_cast<float>(s->bitmap.height) / s->pixelsPerUnit});
}

}  // namespace engine
