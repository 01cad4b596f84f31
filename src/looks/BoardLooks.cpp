// Trap looks: floor fittings under the pieces, dark enough to read on either backdrop.
#include "looks/BoardLooks.h"

#include <cmath>
#include <numbers>

#include "looks/LookNames.h"
#include "looks/LookStyle.h"
#include "looks/Palette.h"

using engine::raster::Canvas;
using engine::raster::ColorStop;
using engine::raster::FillRule;
using engine::raster::Paint;
using engine::raster::Path;
using engine::raster::Rgba;
using engine::raster::StrokeStyle;

namespace {

// Paints the board floor, the traps and the selection corners, and enters each in the look book
// under its name. Draw hands the book a size and a painter for each look; a painter lays its
// shapes out around (0, 0), in tiles for world looks. Later shapes cover earlier ones, so the
// painters go from shadow over ink to the coloured face and its details. Where a clip is set, Save
// and Restore enclose it so that what follows is drawn whole.
constexpr float PI = std::numbers::pi_v<float>;

// A sunken round plate: soft inner shadow, dark rim, lighter ring.
void Plate(Canvas& c, float r, Rgba center, Rgba edge) {
    // The blurred white disc lies a little lower than the ink disc that covers it, so only a soft
    // light edge shows below the plate.
    Path disc;
    disc.AddCircle(0.0f, 0.0f, r);
    c.FillBlurred(disc, Palette::White().WithAlpha(0.25f), 0.02f, 0.0f, 0.02f);
    c.Fill(disc, Palette::Ink());
    // The face is 0.03 smaller than the ink disc, which leaves the ink as a rim. For a plate of
    // radius 0.38 the face reaches 0.35.
    Path inner;
    inner.AddCircle(0.0f, 0.0f, r - 0.03f);
    c.Fill(inner, Paint::Radial({0.0f, -0.05f}, r, {ColorStop{0.0f, center}, ColorStop{1.0f, edge}}));
    // The clip keeps the blurred shadow inside the face; without it the blur would spread over the
    // rim and the floor around the plate.
    c.Save();
    c.Clip(inner);
    Path rim;
    rim.AddCircle(0.0f, -0.02f, r - 0.03f);
    c.StrokeBlurred(rim, Palette::Shadow(0.55f), LookStyle::Stroke(0.05f), 0.03f);
    c.Restore();
}

void Bolt(Canvas& c) {
    Plate(c, 0.38f, Rgba::Rgb(120, 72, 38), Palette::DeepBrown());
    for (int i = 0; i < 4; ++i) {
        // Four rivets on the diagonals: 45, 135, 225 and 315 degrees. At radius 0.28 each lies
        // about 0.2 from the middle in x and in y.
        const float a = PI / 4.0f + PI / 2.0f * static_cast<float>(i);
        Path rivet;
        rivet.AddCircle(0.28f * std::cos(a), 0.28f * std::sin(a), 0.032f);
        c.Fill(rivet, Palette::Ink());
        Path shine;
        // The steel dot is smaller than its ink disc and shifted up and left, so the dark edge is
        // thicker at the lower right, like a shadow.
        shine.AddCircle(0.28f * std::cos(a) - 0.008f, 0.28f * std::sin(a) - 0.008f, 0.018f);
        c.Fill(shine, Palette::Steel());
    }
    // The ink hexagon is drawn at 0.2 and the brass one at 0.165 over it, so the difference
    // remains as an outline.
    const Path hex = LookStyle::Hexagon(0.0f, 0.0f, 0.2f, PI / 6.0f);
    c.FillBlurred(hex, Palette::Shadow(0.5f), 0.04f, 0.0f, 0.03f);
    c.Fill(hex, Palette::Ink());
    const Path face = LookStyle::Hexagon(0.0f, 0.0f, 0.165f, PI / 6.0f);
    c.Fill(face, Paint::Linear({0.0f, -0.18f}, {0.0f, 0.18f},
                               {ColorStop{0.0f, Rgba::Rgb(255, 230, 140)}, ColorStop{1.0f, Palette::BrassShade()}}));
    // A hexagon socket, so the head reads as a bolt rather than as a sign.
    c.Fill(LookStyle::Hexagon(0.0f, 0.0f, 0.07f, 0.0f), Palette::Ink());
    // Shifted down and right inside the ink hexagon, so more ink shows at the upper left and the
    // socket looks deep.
    c.Fill(LookStyle::Hexagon(0.006f, 0.01f, 0.045f, 0.0f), Rgba::Rgb(120, 72, 30));
}

void Zero(Canvas& c) {
    Plate(c, 0.38f, Rgba::Rgb(34, 10, 8), Rgba::Rgb(110, 36, 44));
    Path ring;
    ring.AddEllipse(0.0f, 0.0f, 0.125f, 0.18f);
    // One ellipse is stroked three times, each narrower and on top of the last: a blurred glow of
    // 0.1, the pink ring of 0.065 and a pale core of 0.02.
    c.StrokeBlurred(ring, Palette::LightPink().WithAlpha(0.9f), LookStyle::Stroke(0.1f), 0.06f);
    c.Stroke(ring, Palette::LightPink(), LookStyle::Stroke(0.065f));
    c.Stroke(ring, Rgba::Rgb(255, 200, 190, 0.8f), LookStyle::Stroke(0.02f));
    for (int i = 0; i < 3; ++i) {
        // A step of 2.1 radians is close to a third of a turn, so the sparks sit at about -60, 60
        // and 181 degrees.
        const float a = -PI / 3.0f + static_cast<float>(i) * 2.1f;
        Path spark;
        spark.AddStar(0.27f * std::cos(a), 0.27f * std::sin(a), 0.035f, 0.012f, 4);
        c.Fill(spark, Palette::LightPink().WithAlpha(0.9f));
    }
}

void SwitchPlate(Canvas& c, bool on) {
    // Both states share these boxes and the pad's outline, so the switch keeps its size and place
    // when it turns on.
    const Path outer = LookStyle::RoundedBox(0.0f, 0.0f, 0.86f, 0.86f, 0.18f);
    const Path inner = LookStyle::RoundedBox(0.0f, 0.0f, 0.74f, 0.74f, 0.12f);
    c.Fill(outer, Palette::Shadow(on ? 0.3f : 0.32f));
    if (on) {
        c.StrokeBlurred(inner, Palette::Yellow(), LookStyle::Stroke(0.08f), 0.06f);
        c.Fill(inner, Palette::Yellow().WithAlpha(0.3f));
        c.Stroke(inner, Palette::Yellow(), LookStyle::Stroke(0.05f));
        c.Stroke(inner, Rgba::Rgb(255, 250, 210), LookStyle::Stroke(0.016f));
    } else {
        // Dashed edge: short bars along each side.
        Path dashes;
        // Each side gets three bars of length 0.14, centred at -0.22, 0 and 0.22. The sides lie at
        // 0.37, half of the inner box's 0.74, so the dashes follow the line that is drawn solid
        // when the switch is on.
        for (int side = 0; side < 4; ++side) {
            for (int k = -1; k <= 1; ++k) {
                const float u = static_cast<float>(k) * 0.22f;
                const float a0 = u - 0.07f, a1 = u + 0.07f;
                switch (side) {
                    case 0: dashes.MoveTo(a0, -0.37f).LineTo(a1, -0.37f); break;
                    case 1: dashes.MoveTo(0.37f, a0).LineTo(0.37f, a1); break;
                    case 2: dashes.MoveTo(a0, 0.37f).LineTo(a1, 0.37f); break;
                    default: dashes.MoveTo(-0.37f, a0).LineTo(-0.37f, a1); break;
                }
            }
        }
        c.Stroke(dashes, Palette::Cream().WithAlpha(0.8f), LookStyle::Stroke(0.045f));
        // Dots close the corners, which the bars, ending at 0.29, do not reach.
        Path corners;
        for (float x : {-0.37f, 0.37f}) {
            for (float y : {-0.37f, 0.37f}) corners.AddCircle(x, y, 0.028f);
        }
        c.Fill(corners, Palette::Cream().WithAlpha(0.8f));
    }
    // The pressure pad in the middle.
    Path pad;
    pad.AddCircle(0.0f, 0.0f, 0.12f);
    c.Fill(pad, Palette::Ink());
    Path padFace;
    padFace.AddCircle(0.0f, -0.01f, 0.09f);
    if (on) {
        c.FillBlurred(padFace, Palette::Yellow(), 0.05f);
        c.Fill(padFace, Paint::Radial({-0.02f, -0.04f}, 0.12f,
                                      {ColorStop{0.0f, Palette::White()}, ColorStop{1.0f, Palette::Yellow()}}));
    } else {
        c.Fill(padFace, Paint::Linear({0.0f, -0.1f}, {0.0f, 0.1f},
                                      {ColorStop{0.0f, Palette::Gray()}, ColorStop{1.0f, Palette::GrayShade()}}));
    }
}

void SwitchBlock(Canvas& c) {
    const LookStyle::Tones tones{Rgba::Rgb(120, 76, 44), Rgba::Rgb(92, 52, 26), Rgba::Rgb(58, 24, 10), Palette::Ink()};
    constexpr float S = 0.9f, R = 0.14f, O = 0.035f, L = 0.075f;
    LookStyle::RaisedBox(c, S, S, R, tones, O, L, 0.0f);
    // Takes the same size, radius, outline and lip as the box above, so the clip matches the face
    // that was drawn. Change the constants, not the single calls.
    const Path face = LookStyle::RaisedFace(S, S, R, O, L);
    c.Save();
    c.Clip(face);
    // Warning stripes on a frame around a dark centre.
    Path stripes;
    // Stripes 0.08 wide repeat every 0.16, so ink and yellow are equally wide. Each moves 1.2
    // sideways over a height of 1.2, a slope of 45 degrees.
    for (int i = -6; i <= 6; ++i) {
        const float x = static_cast<float>(i) * 0.16f;
        stripes.AddPolygon({{x, -0.6f}, {x + 0.08f, -0.6f}, {x + 0.08f + 1.2f, 0.6f}, {x + 1.2f, 0.6f}});
    }
    // Two boxes in one path with the even-odd rule leave the band between them. The same rule is
    // used for the clip, so that the stripes stay out of the centre.
    Path frame = LookStyle::RoundedBox(0.0f, -0.04f, 0.84f, 0.76f, 0.1f);
    frame.Append(LookStyle::RoundedBox(0.0f, -0.04f, 0.5f, 0.44f, 0.08f));
    c.Fill(frame, Palette::Yellow(), FillRule::EVEN_ODD);
    c.Clip(frame, FillRule::EVEN_ODD);
    c.Fill(stripes, Palette::Ink());
    c.Restore();
    // Drawn after Restore, because the clip on the band would cut off the inner half of this line.
    const Path window = LookStyle::RoundedBox(0.0f, -0.04f, 0.5f, 0.44f, 0.08f);
    StrokeStyle edge = LookStyle::Stroke(0.03f);
    c.Stroke(window, Palette::Ink(), edge);
    // The pressure pad of the switch, now pressed in for good.
    Path pad;
    pad.AddCircle(0.0f, -0.04f, 0.1f);
    c.Fill(pad, Palette::Ink());
    Path padFace;
    padFace.AddCircle(0.0f, -0.03f, 0.07f);
    c.Fill(padFace, Paint::Linear({0.0f, -0.1f}, {0.0f, 0.04f},
                                  {ColorStop{0.0f, Palette::BrassShade()}, ColorStop{1.0f, Palette::Brass()}}));
}

// A shade of the backdrop for the well, lighter tiles in it, so the gaps between tiles read as a
// grid, and a light rounded rim: faint on both backdrops, never hiding a trap.
void Floor(Canvas& c) {
    // The well is the 5 by 8 tile board plus 0.08 on each side: 5.16 by 8.16.
    constexpr float W = 5.16f, H = 8.16f, R = 0.26f;
    const Path well = LookStyle::RoundedBox(0.0f, 0.0f, W, H, R);
    c.FillBlurred(well, Palette::Shadow(0.12f), 0.08f, 0.0f, 0.04f);
    c.Fill(well, Palette::Shadow(0.09f));
    Path tiles;
    // Tile centres run from -2 to 2 across and from -3.5 to 3.5 down, one apart. A tile is 0.9
    // wide, so gaps of 0.1 remain. All tiles go into one path and are filled together.
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 8; ++y) {
            tiles.Append(
                LookStyle::RoundedBox(static_cast<float>(x) - 2.0f, static_cast<float>(y) - 3.5f, 0.9f, 0.9f, 0.12f));
        }
    }
    c.Fill(tiles, Palette::White().WithAlpha(0.06f));
    c.Stroke(well, Palette::Cream().WithAlpha(0.45f), LookStyle::Stroke(0.05f));
}

// A bright bracket with a dark edge, readable on pieces of every colour.
void Corner(Canvas& c, float half, float width) {
    // Runs along the top and down the right side, so this is the bracket of an upper right corner.
    Path bracket;
    bracket.MoveTo(-half, -half).LineTo(half, -half).LineTo(half, half);
    LookStyle::OutlinedStroke(c, bracket, Rgba::Rgb(255, 226, 70), width, Palette::Ink(), width * 1.8f);
}

}  // namespace

void BoardLooks::Draw(LookBook& book) {
    book.World(LookNames::BOARD_FLOOR, LookNames::BOARD_FLOOR_W, LookNames::BOARD_FLOOR_H, Floor);
    book.World(LookNames::SELECTED_CORNER, 0.3f, 0.3f, [](Canvas& c) { Corner(c, 0.09f, 0.05f); });
    // The world corner times 150: 0.3 becomes 45, 0.09 becomes 13.5 and 0.05 becomes 7.5. Keep the
    // two in step, or the corner changes shape between board and interface.
    book.Interface(LookNames::UI_SELECTED_CORNER, 45.0f, 45.0f, [](Canvas& c) { Corner(c, 13.5f, 7.5f); });
    book.World(LookNames::BOLT, 1.0f, 1.0f, Bolt);
    book.World(LookNames::ZERO_TRAP, 1.0f, 1.0f, Zero);
    book.World(LookNames::SWITCH_OFF, 1.0f, 1.0f, [](Canvas& c) { SwitchPlate(c, false); });
    book.World(LookNames::SWITCH_ON, 1.0f, 1.0f, [](Canvas& c) { SwitchPlate(c, true); });
    book.World(LookNames::SWITCH_BLOCK, 1.0f, 1.0f, SwitchBlock);
}
