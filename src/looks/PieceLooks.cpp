// Piece looks: a glossy rounded body whose colour says the sign, with a face and a number on it.
#include "looks/PieceLooks.h"

#include <cmath>
#include <numbers>

#include "looks/LookNames.h"
#include "looks/LookStyle.h"
#include "looks/Palette.h"

using engine::raster::Canvas;
using engine::raster::ColorStop;
using engine::raster::Paint;
using engine::raster::Path;
using engine::raster::Rgba;
using engine::raster::StrokeStyle;

namespace {

constexpr float BODY = 0.9f;
constexpr float BODY_RADIUS = 0.24f;
constexpr float OUTLINE = 0.035f;
constexpr float LIP = 0.075f;

// The first three colours run from light to dark and the fourth is the ink. The order matters,
// because the values are given by position. The title's yellow tiles repeat these same numbers in
// their own function, so a new piece colour has to be changed there too.
LookStyle::Tones PlusTones() {
    return {Rgba::Rgb(255, 243, 160), Rgba::Rgb(255, 214, 72), Rgba::Rgb(226, 156, 38), Palette::Ink()};
}
LookStyle::Tones ZeroTones() {
    return {Rgba::Rgb(255, 253, 247), Rgba::Rgb(228, 221, 208), Rgba::Rgb(178, 164, 150), Palette::Ink()};
}
LookStyle::Tones MinusTones() {
    return {Rgba::Rgb(255, 156, 140), Rgba::Rgb(255, 96, 98), Rgba::Rgb(200, 56, 72), Palette::Ink()};
}
LookStyle::Tones BlockTones() {
    return {Rgba::Rgb(166, 110, 62), Rgba::Rgb(126, 74, 38), Palette::DeepBrown(), Palette::Ink()};
}

void Body(Canvas& c, const LookStyle::Tones& tones) {
    LookStyle::RaisedBox(c, BODY, BODY, BODY_RADIUS, tones, OUTLINE, LIP);
}

// Sign badge: a dark disc with the sign in the body's light colour.
void SignBadge(Canvas& c, int sign, Rgba glyphColor) {
    // The disc reaches 0.1 from the centre of a look 0.24 wide, which leaves 0.02 around it for
    // the soft shadow. The shadow is filled first so that the disc covers its middle.
    Path disc;
    disc.AddCircle(0.0f, 0.0f, 0.1f);
    c.FillBlurred(disc, Palette::Shadow(0.3f), 0.015f, 0.0f, 0.01f);
    c.Fill(disc, Palette::Ink());
    Path ring;
    ring.AddCircle(0.0f, 0.0f, 0.082f);
    c.Stroke(ring, Palette::White().WithAlpha(0.18f), LookStyle::Stroke(0.01f));
    Path glyph;
    // The ring's inner edge lies at 0.082 - 0.005 = 0.077. A plus or minus arm ends at 0.052, or
    // at most 0.068 with a cap of half the stroke, so the sign stays clear of the ring. The zero
    // uses a thinner stroke to stay open: 0.032 - 0.012 leaves a hole of radius 0.02.
    if (sign > 0) {
        glyph.MoveTo(-0.052f, 0.0f).LineTo(0.052f, 0.0f);
        glyph.MoveTo(0.0f, -0.052f).LineTo(0.0f, 0.052f);
        c.Stroke(glyph, glyphColor, LookStyle::Stroke(0.032f));
    } else if (sign < 0) {
        glyph.MoveTo(-0.052f, 0.0f).LineTo(0.052f, 0.0f);
        c.Stroke(glyph, glyphColor, LookStyle::Stroke(0.032f));
    } else {
        glyph.AddCircle(0.0f, 0.0f, 0.032f);
        c.Stroke(glyph, glyphColor, LookStyle::Stroke(0.024f));
    }
}

// The two highlights are placed and sized as fractions of the radii, so they follow an eye of
// another size. With rx 0.05 and ry 0.066 the large glint sits 0.015 left and 0.025 above the
// centre with radius 0.018. The offsets are not mirrored, so both eyes of a face appear lit from
// the same side.
void Eye(Canvas& c, float x, float y, float rx, float ry) {
    Path eye;
    eye.AddEllipse(x, y, rx, ry);
    c.Fill(eye, Palette::Ink());
    Path glint;
    glint.AddCircle(x - rx * 0.3f, y - ry * 0.38f, rx * 0.36f);
    c.Fill(glint, Palette::White());
    Path small;
    small.AddCircle(x + rx * 0.35f, y + ry * 0.35f, rx * 0.16f);
    c.Fill(small, Palette::White().WithAlpha(0.8f));
}

// A quadratic curve goes halfway to its control point: the ends lie at y + 0.022 and the top at y
// + 0.011 - 0.0325 = y - 0.0215. The arch is therefore nearly centred on y and lines up with an
// open eye at the same height, as the wink needs.
void HappyEye(Canvas& c, float x, float y) {
    Path arc;
    arc.MoveTo(x - 0.05f, y + 0.022f).QuadTo(x, y - 0.065f, x + 0.05f, y + 0.022f);
    c.Stroke(arc, Palette::Ink(), LookStyle::Stroke(0.032f));
}

// Face draws this before the eyes because the cheeks reach in under the larger ones: a cheek
// begins at x 0.155, while an eye 0.064 wide at 0.13 extends to 0.194.
void Blush(Canvas& c) {
    for (float x : {-0.205f, 0.205f}) {
        Path cheek;
        cheek.AddEllipse(x, 0.075f, 0.05f, 0.026f);
        c.FillBlurred(cheek, Palette::Blush(), 0.012f);
    }
}

// The index is the position in LookNames::FACES, as Draw passes it; a number outside 0 to 5 draws
// nothing. The scale below is not undone, so whatever is drawn on the same canvas afterwards would
// be enlarged as well. It moves the eye centres from 0.13 to about 0.153.
void Face(Canvas& c, int index) {
    constexpr float X = 0.13f;
    c.Scale(1.18f);
    switch (index) {
        case 0:  // PELLOR: round bright eyes
            for (float x : {-X, X}) Eye(c, x, 0.0f, 0.05f, 0.066f);
            return;
        case 1:  // TAVI: smiling closed eyes and blush
            Blush(c);
            for (float x : {-X, X}) HappyEye(c, x, 0.0f);
            return;
        case 2:  // ORRIN: sleepy half-lidded eyes
            // The eye is the lower half of a rounded shape, reaching down to about 0.04. The lid
            // is stroked over its flat top and sticks out 0.012 on both sides, which gives the
            // heavy look. The glint comes last so that the ink does not cover it.
            for (float x : {-X, X}) {
                Path lower;
                lower.MoveTo(x - 0.052f, -0.004f).QuadTo(x, 0.085f, x + 0.052f, -0.004f).Close();
                c.Fill(lower, Palette::Ink());
                Path lid;
                lid.MoveTo(x - 0.064f, -0.006f).LineTo(x + 0.064f, -0.006f);
                c.Stroke(lid, Palette::Ink(), LookStyle::Stroke(0.024f));
                Path glint;
                glint.AddCircle(x - 0.018f, 0.022f, 0.012f);
                c.Fill(glint, Palette::White().WithAlpha(0.9f));
            }
            return;
        case 3:  // DIB: big sparkling eyes and blush
            Blush(c);
            for (float x : {-X, X}) Eye(c, x, -0.005f, 0.064f, 0.078f);
            return;
        case 4:  // PELLIE: a wink
            Blush(c);
            Eye(c, -X, 0.0f, 0.05f, 0.066f);
            HappyEye(c, X, 0.0f);
            return;
        case 5:  // KESH: determined, brows down
            for (float x : {-X, X}) Eye(c, x, 0.012f, 0.046f, 0.058f);
            // Multiplying x by the side mirrors one brow onto the other. The outer end is at y
            // -0.092 and the inner one at -0.06, and y grows downwards, so the brows slope down
            // towards the middle. The eyes above are set 0.012 lower to make room.
            for (float side : {-1.0f, 1.0f}) {
                Path brow;
                brow.MoveTo(side * 0.19f, -0.092f).LineTo(side * 0.085f, -0.06f);
                c.Stroke(brow, Palette::Ink(), LookStyle::Stroke(0.028f));
            }
            return;
        default: return;
    }
}

void Digit(Canvas& c, int d) {
    c.Save();
    // The scale applies to the stroke as well as the skeleton: 0.32 * 0.225 = 0.072, the same line
    // width Draw gives the infinity sign. Change the two together to keep the numbers matching.
    c.Scale(0.225f);
    StrokeStyle s = LookStyle::Stroke(0.32f);
    c.Stroke(PieceLooks::DigitGlyph(d), Palette::Ink(), s);
    c.Restore();
}

// A brass bolt head: hexagon with a slot.
void BoltHead(Canvas& c, float x, float y, float r) {
    const Path hex = LookStyle::Hexagon(x, y, r, std::numbers::pi_v<float> / 6.0f);
    c.FillBlurred(hex, Palette::Shadow(0.35f), r * 0.25f, 0.0f, r * 0.2f);
    c.Fill(hex, Palette::Ink());
    // The inner hexagon has the same centre and turn as the outer one but 0.78 of its radius, so
    // the ink left showing is an even rim. A bolt of r 0.06 gets an inner radius of about 0.047.
    const Path inner = LookStyle::Hexagon(x, y, r * 0.78f, std::numbers::pi_v<float> / 6.0f);
    c.Fill(inner, Paint::Linear({x, y - r}, {x, y + r},
                                {ColorStop{0.0f, Rgba::Rgb(255, 226, 130)}, ColorStop{1.0f, Palette::BrassShade()}}));
    Path slot;
    slot.MoveTo(x - r * 0.42f, y + r * 0.42f).LineTo(x + r * 0.42f, y - r * 0.42f);
    c.Stroke(slot, Palette::Ink().WithAlpha(0.85f), LookStyle::Stroke(r * 0.26f));
}

// A small padlock, `s` tiles tall, centred at (x, y).
void Padlock(Canvas& c, float x, float y, float s) {
    c.Save();
    c.Translate(x, y);
    c.Scale(s);
    Path shackle;
    // The arc starts at the angle pi, which is the point (-0.2, -0.14) where the line before it
    // ended, and finishes at (0.2, -0.14), so the shackle is one unbroken stroke.
    shackle.MoveTo(-0.2f, 0.02f)
        .LineTo(-0.2f, -0.14f)
        .Arc(0.0f, -0.14f, 0.2f, std::numbers::pi_v<float>, 2.0f * std::numbers::pi_v<float>)
        .LineTo(0.2f, 0.02f);
    LookStyle::OutlinedStroke(c, shackle, Palette::Steel(), 0.08f, Palette::Ink(), 0.19f);
    const LookStyle::Tones brass{Rgba::Rgb(255, 230, 140), Palette::Brass(), Palette::BrassShade(), Palette::Ink()};
    // The box is 0.5 tall and now centred on 0.17, so its top is at -0.08. The shackle's feet end
    // at 0.02, hidden behind it, which is why the box is drawn after the shackle.
    c.Translate(0.0f, 0.17f);
    LookStyle::RaisedBox(c, 0.66f, 0.5f, 0.12f, brass, 0.06f, 0.06f);
    Path hole;
    hole.AddCircle(0.0f, -0.06f, 0.065f);
    hole.AddPolygon({{-0.035f, -0.04f}, {0.035f, -0.04f}, {0.055f, 0.1f}, {-0.055f, 0.1f}});
    c.Fill(hole, Palette::Ink());
    c.Restore();
}

void Lock(Canvas& c) {
    // A steel band round the piece, held by the bolt that locked it, with a padlock to say so.
    const Path frame = LookStyle::RoundedBox(0.0f, -0.005f, 0.8f, 0.76f, 0.18f);
    // The same path is stroked twice. The steel line of 0.032 lies on the ink line of 0.07 and
    // leaves (0.07 - 0.032) / 2 = 0.019 of ink visible along both edges.
    c.Stroke(frame, Palette::Ink().WithAlpha(0.9f), LookStyle::Stroke(0.07f));
    c.Stroke(frame,
             Paint::Linear({0.0f, -0.4f}, {0.0f, 0.4f},
                           {ColorStop{0.0f, Rgba::Rgb(240, 232, 222)}, ColorStop{1.0f, Palette::GrayShade()}}),
             LookStyle::Stroke(0.032f));
    // The frame is 0.8 wide and centred at y -0.005, so x = -0.4 and 0.4 put the bolts on the
    // middle of its upright sides. The padlock is drawn last and covers the band's lower right
    // corner.
    for (float x : {-0.4f, 0.4f}) BoltHead(c, x, -0.005f, 0.06f);
    Padlock(c, 0.31f, 0.27f, 0.42f);
}

void Block(Canvas& c) {
    constexpr float R = 0.14f;
    LookStyle::RaisedBox(c, BODY, BODY, R, BlockTones(), OUTLINE, LIP, 0.25f);
    // The face must be asked for with the same size, radius, outline and lip as the box above, or
    // the seams would be clipped to a different shape. The seams run out to 0.5, past the body's
    // edge at 0.45, and rely on this clip to end cleanly.
    const Path face = LookStyle::RaisedFace(BODY, BODY, R, OUTLINE, LIP);
    c.Save();
    c.Clip(face);
    // Stone courses: two seams and offset joints, engraved (dark line with a light edge below).
    Path seams;
    seams.MoveTo(-0.5f, -0.14f).LineTo(0.5f, -0.14f);
    seams.MoveTo(-0.5f, 0.13f).LineTo(0.5f, 0.13f);
    seams.MoveTo(0.06f, -0.5f).LineTo(0.06f, -0.14f);
    seams.MoveTo(-0.16f, -0.14f).LineTo(-0.16f, 0.13f);
    seams.MoveTo(0.24f, -0.14f).LineTo(0.24f, 0.13f);
    seams.MoveTo(0.0f, 0.13f).LineTo(0.0f, 0.5f);
    // The light line is shifted down 0.014 and drawn before the dark one. It covers 0.004 to 0.024
    // below a level seam and the dark line hides the part up to 0.013, so a light edge of about
    // 0.011 remains.
    c.Save();
    c.Translate(0.0f, 0.014f);
    c.Stroke(seams, Rgba::Rgb(196, 140, 88, 0.55f), LookStyle::Stroke(0.02f));
    c.Restore();
    c.Stroke(seams, Palette::DeepBrown(), LookStyle::Stroke(0.026f));
    c.Restore();
}

}  // namespace

// The result is a centre line to be stroked, not a shape to be filled, so the drawn digit is
// larger than its points by half the stroke. A digit outside 0 to 9 gives an empty path.
Path PieceLooks::DigitGlyph(int digit) {
    Path p;
    switch (digit) {
        case 0: p.AddEllipse(0.0f, 0.0f, 0.4f, 0.6f); break;
        case 1: p.MoveTo(-0.28f, -0.4f).LineTo(0.06f, -0.62f).LineTo(0.06f, 0.62f); break;
        case 2:
            p.MoveTo(-0.38f, -0.28f)
                .CubicTo(-0.36f, -0.74f, 0.42f, -0.76f, 0.4f, -0.28f)
                .CubicTo(0.38f, 0.0f, -0.1f, 0.24f, -0.4f, 0.6f)
                .LineTo(0.42f, 0.6f);
            break;
        case 3:
            p.MoveTo(-0.36f, -0.46f)
                .CubicTo(-0.18f, -0.72f, 0.4f, -0.7f, 0.38f, -0.34f)
                .CubicTo(0.36f, -0.08f, 0.12f, -0.04f, -0.06f, -0.04f);
            // The lower lobe starts a new stroke at the point where the upper one ended, so the
            // waist of the 3 stays a sharp notch.
            p.MoveTo(-0.06f, -0.04f)
                .CubicTo(0.24f, -0.04f, 0.44f, 0.1f, 0.42f, 0.3f)
                .CubicTo(0.4f, 0.72f, -0.2f, 0.74f, -0.4f, 0.44f);
            break;
        case 4: p.MoveTo(0.2f, 0.62f).LineTo(0.2f, -0.62f).LineTo(-0.42f, 0.26f).LineTo(0.44f, 0.26f); break;
        case 5:
            p.MoveTo(0.36f, -0.6f)
                .LineTo(-0.26f, -0.6f)
                .LineTo(-0.34f, -0.06f)
                .CubicTo(-0.08f, -0.22f, 0.42f, -0.2f, 0.42f, 0.2f)
                .CubicTo(0.42f, 0.7f, -0.2f, 0.74f, -0.4f, 0.44f);
            break;
        case 6:
            // The tail ends at (-0.4, 0.2), right beside the bowl's leftmost point at (-0.4,
            // 0.22), so the two strokes run together. The 9 below is this digit turned by half a
            // circle, with every coordinate negated; edit them as a pair.
            p.MoveTo(0.3f, -0.6f).CubicTo(-0.12f, -0.58f, -0.4f, -0.28f, -0.4f, 0.2f);
            p.AddEllipse(0.0f, 0.22f, 0.4f, 0.38f);
            break;
        case 7: p.MoveTo(-0.4f, -0.6f).LineTo(0.42f, -0.6f).LineTo(-0.06f, 0.62f); break;
        case 8:
            // The upper loop ends at y -0.04 and the lower one begins at -0.05, so the strokes
            // merge at the waist.
            p.AddEllipse(0.0f, -0.32f, 0.31f, 0.28f);
            p.AddEllipse(0.0f, 0.28f, 0.39f, 0.33f);
            break;
        case 9:
            p.MoveTo(-0.3f, 0.6f).CubicTo(0.12f, 0.58f, 0.4f, 0.28f, 0.4f, -0.2f);
            p.AddEllipse(0.0f, -0.22f, 0.4f, 0.38f);
            break;
        default: break;
    }
    return p;
}

Path PieceLooks::InfinityGlyph(float halfWidth) {
    // Lemniscate of Bernoulli, slightly flattened.
    Path p;
    // Step 96 returns to the starting point, and the curve passes through the centre at steps 24
    // and 72, where the cosine is zero. The factor 1.1 on y makes the loops a tenth taller than
    // the pure curve: a half width of 0.2 gives a half height of about 0.078.
    constexpr int N = 96;
    for (int i = 0; i <= N; ++i) {
        const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(N);
        const float s = std::sin(t), k = 1.0f / (1.0f + s * s);
        const float x = halfWidth * std::cos(t) * k, y = halfWidth * 1.1f * s * std::cos(t) * k;
        if (i == 0) {
            p.MoveTo(x, y);
        } else {
            p.LineTo(x, y);
        }
    }
    p.Close();
    return p;
}

void PieceLooks::Draw(LookBook& book) {
    book.World(LookNames::PIECE_BODY_PLUS, 1.0f, 1.0f, [](Canvas& c) { Body(c, PlusTones()); });
    book.World(LookNames::PIECE_BODY_ZERO, 1.0f, 1.0f, [](Canvas& c) { Body(c, ZeroTones()); });
    book.World(LookNames::PIECE_BODY_MINUS, 1.0f, 1.0f, [](Canvas& c) { Body(c, MinusTones()); });
    // The general number look has no drawing of its own and shares the plus body's.
    book.Alias(LookNames::NUMBER, LookNames::PIECE_BODY_PLUS);

    // The glyph colours are written out here and not taken from the tones functions, so
    // recolouring a body leaves its badge as it is.
    book.World(LookNames::PIECE_SIGN_PLUS, 0.24f, 0.24f, [](Canvas& c) { SignBadge(c, 1, Rgba::Rgb(255, 232, 120)); });
    book.World(LookNames::PIECE_SIGN_ZERO, 0.24f, 0.24f, [](Canvas& c) { SignBadge(c, 0, Rgba::Rgb(236, 230, 220)); });
    book.World(LookNames::PIECE_SIGN_MINUS, 0.24f, 0.24f,
               [](Canvas& c) { SignBadge(c, -1, Rgba::Rgb(255, 140, 130)); });

    for (int d = 0; d < 10; ++d) {
        // The digit is captured by value, so the drawer does not depend on the loop variable.
        // DIGITS must hold at least ten names, in the order 0 to 9.
        book.World(LookNames::DIGITS[d], 0.3f, 0.42f, [d](Canvas& c) { Digit(c, d); });
    }
    book.World(LookNames::PIECE_INFINITY, 0.5f, 0.3f,
               [](Canvas& c) { c.Stroke(InfinityGlyph(0.2f), Palette::Ink(), LookStyle::Stroke(0.072f)); });
    book.World(LookNames::PIECE_LOCK, 1.0f, 1.0f, Lock);
    for (int i = 0; i < LookNames::FACE_COUNT; ++i) {
        book.World(LookNames::FACES[i], 0.56f, 0.3f, [i](Canvas& c) { Face(c, i); });
    }
    book.World(LookNames::BLOCK, 1.0f, 1.0f, Block);
}
