// Draws looks into fresh bitmaps and files them in the sprite library under their names.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/SpriteLibrary.h"
#include "engine/raster/Canvas.h"

class LookBook {
public:
    using DrawFn = std::function<void(engine::raster::Canvas&)>;

    // World looks at `worldPixelsPerUnit` px per tile, interface looks at `uiPixelsPerUnit` px per unit.
    LookBook(engine::SpriteLibrary& library, float worldPixelsPerUnit, float uiPixelsPerUnit);

    // A world look of w × h tiles. The canvas draws in tiles, origin at the centre, y down.
    void World(const char* name, float w, float h, const DrawFn& draw);
    // An interface look of w × h units, drawn in units, origin at the centre, y down; `border` is
    // the nine-slice border on every side, in units (0: stretch plainly).
    void Interface(const char* name, float w, float h, const DrawFn& draw, float border = 0.0f);
    // Files an existing look under a second name.
    void Alias(const char* name, const char* existing);

    const std::vector<std::string>& Names() const { return _names; }

private:
    void _Add(const char* name, float w, float h, float ppu, const DrawFn& draw, float border);

    engine::SpriteLibrary& _library;
    float _worldPpu;
    float _uiPpu;
    std::vector<std::string> _names;
};
