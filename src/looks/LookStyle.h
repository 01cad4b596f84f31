// Drawing habits shared by the looks: the chunky outlined body with a lip and a gloss, glyph strokes.
#pragma once

#include "engine/raster/Canvas.h"
#include "engine/raster/Path.h"

struct LookStyle {
    using Canvas = engine::raster::Canvas;
    using Path = engine::raster::Path;
    using Rgba = engine::raster::Rgba;

    // Colours of a raised body: top of the face, bottom of the face, the lip below it, the outline.
    struct Tones {
        Rgba top, bottom, lip, ink;
    };

    // The interface's button and panel bodies.
    static Tones CreamTones();
    static Tones YellowTones();
    static Tones PinkTones();
    static Tones BrownTones();
    static Tones GrayTones();
    // A stroke of this width with the default round joins and caps.
    static engine::raster::StrokeStyle Stroke(float width);

    static Path RoundedBox(float cx, float cy, float w, float h, float r);
    // A raised rounded box centred at the origin: soft shadow, outline, lip and a glossy face.
    // `outline` is the outline width and `lip` the height of the darker band along the bottom.
    static void RaisedBox(Canvas& c, float w, float h, float r, const Tones& tones, float outline, float lip,
                          float gloss = 0.45f);
    // The face part of a raised box (inside the outline, above the lip), for drawing onto.
    static Path RaisedFace(float w, float h, float r, float outline, float lip);
    // Strokes `glyph` twice: a wide outline colour under a narrower fill colour.
    static void OutlinedStroke(Canvas& c, const Path& glyph, Rgba fill, float fillWidth, Rgba outline,
                               float outlineWidth);
    // A regular hexagon of circumradius r.
    static Path Hexagon(float cx, float cy, float r, float rotation = 0.0f);
};
