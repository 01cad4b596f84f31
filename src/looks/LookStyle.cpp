// Shared drawing habits.
#include "looks/LookStyle.h"

#include <cmath>
#include <numbers>

#include "looks/Palette.h"

using engine::raster::ColorStop;
using engine::raster::Paint;
using engine::raster::StrokeStyle;

// Supplies the colour sets, shapes and layered fills that give bodies their chunky look. RaisedBox
// paints back to front from one Tones set: shadow, outline, lip, face, then gloss. Nothing is kept
// between calls, and sizes are in whatever units the canvas is scaled to, y down.
LookStyle::Tones LookStyle::CreamTones() {
    return {Rgba::Rgb(255, 253, 244), Rgba::Rgb(252, 238, 206), Palette::CreamShade(), Palette::Ink()};
}
LookStyle::Tones LookStyle::YellowTones() {
    return {Rgba::Rgb(255, 240, 150), Rgba::Rgb(255, 208, 64), Rgba::Rgb(214, 146, 30), Palette::Ink()};
}
LookStyle::Tones LookStyle::PinkTones() {
    return {Rgba::Rgb(255, 156, 142), Rgba::Rgb(255, 98, 98), Rgba::Rgb(200, 56, 72), Palette::Ink()};
}
LookStyle::Tones LookStyle::BrownTones() {
    return {Rgba::Rgb(172, 114, 66), Rgba::Rgb(128, 76, 38), Palette::DeepBrown(), Palette::Ink()};
}
LookStyle::Tones LookStyle::GrayTones() {
    return {Rgba::Rgb(232, 226, 218), Rgba::Rgb(200, 192, 182), Palette::GrayShade(), Rgba::Rgb(120, 108, 98)};
}

StrokeStyle LookStyle::Stroke(float width) {
    StrokeStyle s;
    s.width = width;
    return s;
}

LookStyle::Path LookStyle::RoundedBox(float cx, float cy, float w, float h, float r) {
    Path p;
    p.AddRoundedRect(cx - w * 0.5f, cy - h * 0.5f, w, h, r);
    return p;
}

// Shortens the face by the lip and lifts it by half of that, so the whole gap opens at the bottom.
// With h 128, outline 6 and lip 10 the face runs from -58 to 48, leaving 48 to 58 for the lip.
LookStyle::Path LookStyle::RaisedFace(float w, float h, float r, float outline, float lip) {
    const float iw = w - 2.0f * outline, ih = h - 2.0f * outline - lip;
    return RoundedBox(0.0f, -lip * 0.5f, iw, ih, std::max(0.0f, r - outline));
}

void LookStyle::RaisedBox(Canvas& c, float w, float h, float r, const Tones& t, float outline, float lip, float gloss) {
    const Path outer = RoundedBox(0.0f, 0.0f, w, h, r);
    c.FillBlurred(outer, Palette::Shadow(0.35f), h * 0.06f, 0.0f, h * 0.035f);
    c.Fill(outer, t.ink);
    const Path inner = RoundedBox(0.0f, 0.0f, w - 2.0f * outline, h - 2.0f * outline, std::max(0.0f, r - outline));
    c.Fill(inner, t.lip);
    const Path face = RaisedFace(w, h, r, outline, lip);
    // These repeat the face's edges from RaisedFace; change both together or the gradient no
    // longer spans the face exactly.
    const float top = -h * 0.5f + outline, bottom = h * 0.5f - outline - lip;
    c.Fill(face, Paint::Linear({0.0f, top}, {0.0f, bottom}, {ColorStop{0.0f, t.top}, ColorStop{1.0f, t.bottom}}));
    // Leaves before Save, so a matte box needs no matching Restore.
    if (gloss <= 0.0f) return;
    c.Save();
    // The dot's radius follows the width but its drop follows the height: at 400 × 96 it is 14
    // against 9.6, so without the clip it would spill over the outline.
    c.Clip(face);
    Path shine;
    shine.AddEllipse(-w * 0.16f, top + h * 0.1f, w * 0.3f, h * 0.13f);
    c.Fill(shine, Paint::Linear({0.0f, top}, {0.0f, top + h * 0.24f},
                                {ColorStop{0.0f, Palette::White().WithAlpha(gloss)},
                                 ColorStop{1.0f, Palette::White().WithAlpha(0.0f)}}));
    Path dot;
    dot.AddCircle(-w * 0.33f, top + h * 0.1f, w * 0.035f);
    c.Fill(dot, Palette::White().WithAlpha(gloss + 0.2f));
    c.Restore();
}

void LookStyle::OutlinedStroke(Canvas& c, const Path& glyph, Rgba fill, float fillWidth, Rgba outline,
                               float outlineWidth) {
    // The whole outline goes down first, so crossing strokes don't cut into the fill. Widths 20
    // and 12 leave a rim of 4 on each side.
    StrokeStyle under;
    under.width = outlineWidth;
    c.Stroke(glyph, outline, under);
    StrokeStyle over;
    over.width = fillWidth;
    c.Stroke(glyph, fill, over);
}

LookStyle::Path LookStyle::Hexagon(float cx, float cy, float r, float rotation) {
    std::vector<engine::raster::Point> pts;
    for (int i = 0; i < 6; ++i) {
        // Corners sit 60° apart, in radians; rotation 0 puts the first at the right, giving a flat
        // top and bottom.
        const float a = rotation + std::numbers::pi_v<float> / 3.0f * static_cast<float>(i);
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    Path p;
    p.AddPolygon(pts);
    return p;
}
