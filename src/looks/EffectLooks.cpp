// Effect looks: soft white shapes, so the code's colour and alpha decide how they read.
#include "looks/EffectLooks.h"

#include "looks/LookNames.h"
#include "looks/LookStyle.h"
#include "looks/Palette.h"

using engine::raster::Canvas;
using engine::raster::ColorStop;
using engine::raster::Paint;
using engine::raster::Path;

namespace {

// Paints the effect shapes in plain white at different strengths and enters them in the look book.
// Signs and squares go through Glowing, which lays a blurred copy under the solid shape, while the
// backdrop square and the ring have painters of their own. World looks are measured in units of
// about one tile, and interface looks in far larger numbers, so the same shape functions are
// called with sizes to suit each.
Path PlusShape(float arm, float thickness) {
    Path p;
    p.AddRoundedRect(-arm, -thickness * 0.5f, 2.0f * arm, thickness, thickness * 0.5f);
    p.AddRoundedRect(-thickness * 0.5f, -arm, thickness, 2.0f * arm, thickness * 0.5f);
    return p;
}

Path MinusShape(float arm, float thickness) {
    Path p;
    p.AddRoundedRect(-arm, -thickness * 0.5f, 2.0f * arm, thickness, thickness * 0.5f);
    return p;
}

// A soft white shape: faint glow, then the solid shape.
void Glowing(Canvas& c, const Path& shape, float glow) {
    c.FillBlurred(shape, Palette::White().WithAlpha(0.5f), glow);
    c.Fill(shape, Palette::White());
}

void Streak(Canvas& c) {
    const Path box = LookStyle::RoundedBox(0.0f, 0.0f, 0.62f, 0.62f, 0.16f);
    Glowing(c, box, 0.12f);
}

void BackgroundSquare(Canvas& c) {
    const Path box = LookStyle::RoundedBox(0.0f, 0.0f, 1.3f, 1.3f, 0.26f);
    // The stroke is centred on a box of 1.2 and is 0.1 wide, so it covers 1.1 to 1.3 and its outer
    // edge meets that of the fill. The radii fit as well: 0.21 plus 0.05 is 0.26.
    c.Fill(box, Palette::White().WithAlpha(0.45f));
    c.Stroke(LookStyle::RoundedBox(0.0f, 0.0f, 1.2f, 1.2f, 0.21f), Palette::White(), LookStyle::Stroke(0.1f));
}

void Ring(Canvas& c) {
    Path ring;
    ring.AddCircle(0.0f, 0.0f, 245.0f);
    // The solid stroke covers radii 213 to 277. The gradient is brightest at 0.85 of 290, about
    // 246, close to the middle of the stroke, and fades to both edges.
    c.StrokeBlurred(ring, Palette::White().WithAlpha(0.6f), LookStyle::Stroke(70.0f), 30.0f);
    c.Stroke(ring,
             Paint::Radial({0.0f, 0.0f}, 290.0f,
                           {ColorStop{0.72f, Palette::White().WithAlpha(0.5f)}, ColorStop{0.85f, Palette::White()},
                            ColorStop{0.98f, Palette::White().WithAlpha(0.6f)}}),
             LookStyle::Stroke(64.0f));
}

}  // namespace

void EffectLooks::Draw(LookBook& book) {
    book.World(LookNames::STREAK, 1.0f, 1.0f, Streak);
    book.World(LookNames::BG_SQUARE, 1.5f, 1.5f, BackgroundSquare);
    book.World(LookNames::BG_SIGN_PLUS, 1.0f, 1.0f, [](Canvas& c) { Glowing(c, PlusShape(0.36f, 0.2f), 0.05f); });
    book.World(LookNames::BG_SIGN_MINUS, 1.0f, 1.0f, [](Canvas& c) { Glowing(c, MinusShape(0.36f, 0.2f), 0.05f); });
    book.Interface(LookNames::RESULT_RING, 600.0f, 600.0f, Ring);
    book.Interface(LookNames::PARTICLE_SQUARE, 80.0f, 80.0f,
                   [](Canvas& c) { Glowing(c, LookStyle::RoundedBox(0.0f, 0.0f, 52.0f, 52.0f, 12.0f), 8.0f); });
    book.Interface(LookNames::PARTICLE_SIGN, 80.0f, 80.0f,
                   [](Canvas& c) { Glowing(c, PlusShape(30.0f, 16.0f), 6.0f); });
}
