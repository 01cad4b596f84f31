// Look filing.
#include "looks/LookBook.h"

#include <algorithm>
#include <cmath>

// Turns drawing callbacks into sprites. World and Interface differ only in pixel density and
// border; both go through _Add, which rasterises the look, files it and records its name. The
// library is held by reference, so it must outlive the book.
LookBook::LookBook(engine::SpriteLibrary& library, float worldPixelsPerUnit, float uiPixelsPerUnit)
    : _library(library), _worldPpu(worldPixelsPerUnit), _uiPpu(uiPixelsPerUnit) {}

void LookBook::World(const char* name, float w, float h, const DrawFn& draw) {
    _Add(name, w, h, _worldPpu, draw, 0.0f);
}

void LookBook::Interface(const char* name, float w, float h, const DrawFn& draw, float border) {
    _Add(name, w, h, _uiPpu, draw, border);
}

void LookBook::_Add(const char* name, float w, float h, float ppu, const DrawFn& draw, float border) {
    // Rounds to whole pixels but keeps at least one: 0.24 tiles at 150 px per tile gives 36 px,
    // while 0.3 px becomes 1.
    const int pw = std::max(1, static_cast<int>(std::lround(w * ppu)));
    const int ph = std::max(1, static_cast<int>(std::lround(h * ppu)));
    engine::Sprite sprite;
    sprite.bitmap = engine::Bitmap(pw, ph);
    sprite.pixelsPerUnit = ppu;
    {
        engine::raster::Canvas canvas(sprite.bitmap);
        canvas.Translate(static_cast<float>(pw) * 0.5f, static_cast<float>(ph) * 0.5f);
        // Whole looks scale with the bitmap so rounding the size never crops them.
        canvas.Scale(static_cast<float>(pw) / w, static_cast<float>(ph) / h);
        draw(canvas);
    }
    // Capped at half the bitmap so opposite borders never overlap: a 36 px high look allows at
    // most 18.
    const float b = std::min({border * ppu, static_cast<float>(pw) * 0.5f, static_cast<float>(ph) * 0.5f});
    for (float& side : sprite.border) side = std::floor(b);
    _library.Add(name, std::move(sprite));
    _names.emplace_back(name);
}

void LookBook::Alias(const char* name, const char* existing) {
    const engine::Sprite* sprite = _library.Find(existing);
    // An unknown name files nothing, so draw the original before its alias.
    if (!sprite) return;
    engine::Sprite copy = *sprite;
    _library.Add(name, std::move(copy));
    _names.emplace_back(name);
}
