// Help pictures. The rule pictures run the real board rules on a miniature board and draw each
// state with the pieces' own looks, so a picture can never show a move the game would not make.
#include "looks/HelpLooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <numbers>
#include <sstream>
#include <utility>

#include "core/rules/BoardRules.h"
#include "core/rules/Define.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/raster/Canvas.h"
#include "engine/raster/Pixel.h"
#include "looks/LookNames.h"
#include "looks/LookStyle.h"
#include "looks/Palette.h"

using BoardRules::MOVE;
using engine::raster::Canvas;
using engine::raster::ColorStop;
using engine::raster::Paint;
using engine::raster::Path;
using engine::raster::Point;
using engine::raster::Rgba;
using engine::raster::StrokeStyle;

namespace {

// Paints the numbered help pictures in code and keeps them as sprites in the library. Find looks a
// number up in Pictures, makes a bitmap and runs the painter on a Picture, which puts vector
// shapes and library sprites on the same pixels. Painters share small parts: Card lays the
// background and has to come first, Mini holds a board that the real rules move, and Sequence
// shows that board before and after each swipe. The looks are fetched by name during painting, so
// they have to be in the library by then. Painters work in picture units, back to front.
constexpr float PI = std::numbers::pi_v<float>;
constexpr float W = HelpLooks::IMAGE_W;
constexpr float H = HelpLooks::IMAGE_H;

Rgba WhiteA(float a) { return Palette::White().WithAlpha(a); }

// Shades of the two play backdrops for the miniature boards.
Rgba BoardPanel(bool isPlus) { return isPlus ? Rgba::Rgb(58, 136, 22) : Rgba::Rgb(168, 114, 20); }
Rgba BoardCell(bool isPlus) { return isPlus ? Rgba::Rgb(96, 186, 48) : Rgba::Rgb(218, 162, 48); }
Rgba Backdrop(bool isPlus) { return isPlus ? Palette::Green() : Palette::Orange(); }

LookStyle::Tones SkyTones() {
    return {Rgba::Rgb(190, 236, 255), Rgba::Rgb(96, 186, 236), Rgba::Rgb(48, 128, 186), Palette::Ink()};
}

// ---------------------------------------------------------------------------------------------
// Composing: vector drawing and library sprites on one bitmap, in picture units (origin top-left,
// y down).

// Bilinear and, when shrinking, supersampled, so thin outlines of the looks survive the scaling.
// `scale` is output pixels per source pixel; `rotation` turns clockwise on screen.
void Blit(engine::Bitmap& dst, const engine::Bitmap& src, float cx, float cy, float scale, float rotation, Rgba tint) {
    // A scale of 0 would divide by zero further down, and an empty bitmap has nothing to sample.
    if (scale <= 0.0f || src.width == 0 || src.height == 0) return;
    const float cs = std::cos(rotation), sn = std::sin(rotation);
    const float sw = static_cast<float>(src.width), sh = static_cast<float>(src.height);
    // Half the width and height of the upright box around the turned source. A source of 100 by
    // 100 at 45 degrees and scale 1 gives about 70.7 each way instead of 50.
    const float hw = 0.5f * (std::abs(cs) * sw + std::abs(sn) * sh) * scale;
    const float hh = 0.5f * (std::abs(sn) * sw + std::abs(cs) * sh) * scale;
    // The range is cut to the target bitmap, so a look may hang over the edge of a picture. The
    // upper bounds are exclusive.
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - hw)));
    const int x1 = std::min(dst.width, static_cast<int>(std::ceil(cx + hw)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - hh)));
    const int y1 = std::min(dst.height, static_cast<int>(std::ceil(cy + hh)) + 1);
    // Samples per pixel and axis. From scale 0.5 up one is enough, since the bilinear lookup
    // already spans two source pixels; scale 0.25 takes 2, scale 0.2 takes 3, and the limit of 4
    // caps the cost at 16 samples for each output pixel.
    const int n = std::clamp(static_cast<int>(std::ceil(0.5f / scale)), 1, 4);
    const float inv = 1.0f / scale, step = 1.0f / static_cast<float>(n), weight = 1.0f / static_cast<float>(n * n);
    // Outside the source everything is clear, so the border pixels blend softly into nothing
    // instead of reading out of bounds.
    auto pixel = [&](int x, int y) -> uint32_t {
        return x < 0 || y < 0 || x >= src.width || y >= src.height ? 0u : src.At(x, y);
    };
    // Colour is added up weighted by its alpha. Half an opaque red pixel and half a clear one give
    // red 0.5 and alpha 0.5, and the division at the end restores full red at half cover. A plain
    // average would pull the colour of clear pixels into the edges.
    auto texel = [](uint32_t packed, float w, Rgba& acc) {
        if ((packed >> 24) == 0) return;
        const Rgba t = engine::raster::Unpack(packed);
        const float a = t.a * w;
        acc.r += t.r * a;
        acc.g += t.g * a;
        acc.b += t.b * a;
        acc.a += a;
    };
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Rgba acc{};
            for (int j = 0; j < n; ++j) {
                for (int i = 0; i < n; ++i) {
                    // Takes the centre of the sub-sample, relative to the look's centre, and
                    // scales it back to source pixels. With n at 2 the samples lie at 0.25 and
                    // 0.75 of the output pixel.
                    const float dx = (static_cast<float>(x) + (static_cast<float>(i) + 0.5f) * step - cx) * inv;
                    const float dy = (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) * step - cy) * inv;
                    // The rotation is undone here, from target to source, so that each output
                    // pixel is visited once and no holes appear. The final 0.5 is taken off
                    // because pixel centres lie at half coordinates.
                    const float u = cs * dx + sn * dy + sw * 0.5f - 0.5f;
                    const float v = -sn * dx + cs * dy + sh * 0.5f - 0.5f;
                    // Truncation floors from -1 on, which is all that can reach the bitmap.
                    const int iu = static_cast<int>(u + 1.0f) - 1, iv = static_cast<int>(v + 1.0f) - 1;
                    if (iu < -1 || iv < -1 || iu >= src.width || iv >= src.height) continue;
                    const uint32_t p00 = pixel(iu, iv), p10 = pixel(iu + 1, iv), p01 = pixel(iu, iv + 1),
                                   p11 = pixel(iu + 1, iv + 1);
                    // Most of a look's box is clear: skip it before any arithmetic.
                    if (((p00 | p10 | p01 | p11) >> 24) == 0) continue;
                    const float fu = u - static_cast<float>(iu), fv = v - static_cast<float>(iv);
                    texel(p00, (1 - fu) * (1 - fv) * weight, acc);
                    texel(p10, fu * (1 - fv) * weight, acc);
                    texel(p01, (1 - fu) * fv * weight, acc);
                    texel(p11, fu * fv * weight, acc);
                }
            }
            // Leaves out pixels that would not be visible and keeps the division below away from
            // zero.
            if (acc.a <= 0.001f) continue;
            // Dividing by the summed alpha gives the plain colour back. The tint multiplies it, so
            // white looks take on the tint's colour, and the tint's alpha fades the whole look.
            const Rgba c{tint.r * acc.r / acc.a, tint.g * acc.g / acc.a, tint.b * acc.b / acc.a, 1.0f};
            dst.At(x, y) = engine::raster::BlendOver(dst.At(x, y), c, std::min(1.0f, acc.a) * tint.a);
        }
    }
}

// The surface of one picture. Vector shapes go through c() and library looks through Put, both
// onto the same bitmap, so whatever is called later lies on top. It holds references only: library
// and bitmap must outlive it.
class Picture {
public:
    Picture(const engine::SpriteLibrary& library, engine::Bitmap& bitmap, float ppu)
        : _library(library), _bitmap(bitmap), _ppu(ppu), _canvas(bitmap) {
        // From here on shapes are given in picture units. Put does its own scaling and takes no
        // part in the canvas state, so a Translate, Rotate or Clip on c() has no effect on looks.
        _canvas.Scale(ppu);
    }

    Canvas& c() { return _canvas; }
    engine::Bitmap& Bitmap() { return _bitmap; }
    float Ppu() const { return _ppu; }

    // A library look centred at (x, y), `k` units per unit of the look (a tile for world looks).
    void Put(const char* name, float x, float y, float k, float rotation = 0.0f, Rgba tint = {1, 1, 1, 1}) {
        const engine::Sprite* s = _library.Find(name);
        // A look that is not in the library is left out and the rest of the picture is still
        // painted.
        if (!s) return;
        // Turns units into the scale Blit expects, output pixels per source pixel. A look stored
        // at 100 pixels per unit, with k at 50 and 2 output pixels per picture unit, is drawn at
        // scale 1.
        Blit(_bitmap, s->bitmap, x * _ppu, y * _ppu, k * _ppu / s->pixelsPerUnit, rotation, tint);
    }
    // A library look `h` units tall.
    void PutH(const char* name, float x, float y, float h, float rotation = 0.0f, Rgba tint = {1, 1, 1, 1}) {
        const engine::Sprite* s = _library.Find(name);
        if (!s || s->bitmap.height == 0) return;
        // The pixels per unit cancel out in Put, so the bitmap's full height, clear margin
        // included, comes out h units tall.
        Put(name, x, y, h * s->pixelsPerUnit / static_cast<float>(s->bitmap.height), rotation, tint);
    }

private:
    const engine::SpriteLibrary& _library;
    engine::Bitmap& _bitmap;
    float _ppu;
    Canvas _canvas;
};

// ---------------------------------------------------------------------------------------------
// Shapes.

// The card behind a picture: a rounded panel with a dark rim. It covers the whole picture, so it is
// drawn once small and stretched like a nine-slice frame; vector-filling it at full size would
// cost more at start-up than every other look together.
engine::Bitmap CardFrame(float ppu, int size, Rgba fill) {
    engine::Bitmap frame(size, size);
    Canvas c(frame);
    c.Scale(ppu);
    // The card keeps 4 units clear all round. Its rounded corners end 48 units from the edge,
    // which fits into the 50 units that Card copies unstretched; a larger radius would need a
    // larger corner there.
    const float extent = static_cast<float>(size) / ppu;
    const Path card = LookStyle::RoundedBox(extent * 0.5f, extent * 0.5f, extent - 8.0f, extent - 8.0f, 44.0f);
    c.Fill(card, fill);
    c.Stroke(card, Palette::Ink().WithAlpha(0.85f), LookStyle::Stroke(5.0f));
    return frame;
}

// With `lowerFrom` > 0 the card is `lower` from that height down, split by a dark line.
void Card(Picture& p, Rgba fill, Rgba lower = {}, float lowerFrom = 0.0f) {
    engine::Bitmap& dst = p.Bitmap();
    const float ppu = p.Ppu();
    // The frame is two corners and a single middle pixel, and that pixel is what gets stretched.
    // At 1 pixel per unit the corner is 50 and the frame 101 pixels wide.
    const int corner = static_cast<int>(std::ceil(50.0f * ppu));
    const int size = 2 * corner + 1;
    // A picture smaller than the two corners together cannot hold the frame, so it gets no card.
    if (dst.width < size || dst.height < size) return;
    const engine::Bitmap upper = CardFrame(ppu, size, fill);
    // Without a split the second frame stays empty. That is fine, because split is then the full
    // height and no row reads from it.
    const engine::Bitmap below = lowerFrom > 0.0f ? CardFrame(ppu, size, lower) : engine::Bitmap();
    const int split = lowerFrom > 0.0f ? static_cast<int>(lowerFrom * ppu) : dst.height;
    // Maps a target row to a row of the frame. For a length of 400 and a frame of 101, rows 0 to
    // 49 stay as they are, 50 to 349 all take row 50, and 350 to 399 become 51 to 100.
    auto source = [&](int d, int length) {
        return d < corner ? d : d >= length - corner ? d - (length - size) : corner;
    };
    for (int y = 0; y < dst.height; ++y) {
        const engine::Bitmap& frame = y < split ? upper : below;
        const uint32_t* in =
            frame.pixels.data() + static_cast<size_t>(source(y, dst.height)) * static_cast<size_t>(size);
        uint32_t* out = &dst.At(0, y);
        // The same idea along the row: copy the left corner, repeat the middle pixel, copy the
        // right corner.
        std::copy(in, in + corner, out);
        std::fill(out + corner, out + dst.width - corner, in[corner]);
        std::copy(in + corner + 1, in + size, out + dst.width - corner);
    }
    // Light from the top, fading out, like the backdrop of play.
    const int inset = static_cast<int>(20.0f * ppu), from = static_cast<int>(10.0f * ppu),
              to = static_cast<int>(170.0f * ppu);
    // The light starts at strength 0.1 at 10 units, is half that at 90 and gone at 170. It stops
    // at the split, so the lower card is left without it.
    for (int y = from; y < std::min(split, to); ++y) {
        const float light = 0.1f * static_cast<float>(to - y) / static_cast<float>(to - from);
        for (int x = inset; x < dst.width - inset; ++x)
            dst.At(x, y) = engine::raster::BlendOver(dst.At(x, y), Palette::White(), light);
    }
    // Only a split card gets the dividing line.
    if (split >= dst.height) return;
    // At least one pixel thick, so the line survives a small scale. It starts 6 units in, where it
    // meets the rim.
    const int line = std::max(1, static_cast<int>(4.0f * ppu)), edge = static_cast<int>(6.0f * ppu);
    for (int y = split - line / 2; y < split - line / 2 + line; ++y) {
        for (int x = edge; x < dst.width - edge; ++x)
            dst.At(x, y) = engine::raster::BlendOver(dst.At(x, y), Palette::Ink(), 0.5f);
    }
}

// The drifting squares and sign marks of the play backdrop, faintly, in the card's corners.
void BackdropMarks(Picture& p, bool isPlus) {
    // Drawn right after the card at low alpha, so that whatever the painter adds next covers these
    // marks.
    p.Put(LookNames::BG_SQUARE, 60.0f, 338.0f, 42.0f, 0.4f, WhiteA(0.16f));
    p.Put(LookNames::BG_SQUARE, 748.0f, 62.0f, 34.0f, -0.3f, WhiteA(0.14f));
    p.Put(isPlus ? LookNames::BG_SIGN_PLUS : LookNames::BG_SIGN_MINUS, 744.0f, 350.0f, 40.0f, 0.0f, WhiteA(0.16f));
    p.Put(isPlus ? LookNames::BG_SIGN_PLUS : LookNames::BG_SIGN_MINUS, 52.0f, 56.0f, 34.0f, 0.0f, WhiteA(0.14f));
}

// A chunky arrow pointing right, centred at (x, y), `s` long.
void NextArrow(Picture& p, float x, float y, float s, Rgba fill = Palette::Cream()) {
    Canvas& c = p.c();
    // The shape is laid out in half lengths. At s = 100 the shaft is 26 units high and the head
    // 62.
    const float h = s * 0.5f;
    Path arrow;
    arrow.AddPolygon({{x - s * 0.5f, y - h * 0.26f},
                      {x + s * 0.02f, y - h * 0.26f},
                      {x + s * 0.02f, y - h * 0.62f},
                      {x + s * 0.5f, y},
                      {x + s * 0.02f, y + h * 0.62f},
                      {x + s * 0.02f, y + h * 0.26f},
                      {x - s * 0.5f, y + h * 0.26f}});
    StrokeStyle join = LookStyle::Stroke(s * 0.1f);
    c.StrokeBlurred(arrow, Palette::Shadow(0.3f), join, s * 0.04f);
    // Ink is stroked first and the fill laid over it, which hides the inner half of the line. At s
    // = 100 the stroke is 10 wide and 5 of it show. Most shapes here get their outline in this
    // way.
    c.Stroke(arrow, Palette::Ink(), join);
    c.Fill(arrow, fill);
}

// The swipe: a fading trail from (x0, y0) to a fingertip at (x1, y1).
void SwipeMark(Picture& p, float x0, float y0, float x1, float y1, float width = 16.0f) {
    Canvas& c = p.c();
    Path trail;
    trail.MoveTo(x0, y0).LineTo(x1, y1);
    c.Stroke(trail, Paint::Linear({x0, y0}, {x1, y1}, {ColorStop{0.0f, WhiteA(0.0f)}, ColorStop{1.0f, WhiteA(0.85f)}}),
             LookStyle::Stroke(width));
    // The lower limit of 1 keeps the division valid when start and end are the same point; the
    // direction is then zero.
    const float dx = x1 - x0, dy = y1 - y0, len = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
    const float ux = dx / len, uy = dy / len;
    Path head;
    // The arrowhead lies beyond the end point. With a width of 16 it starts about 21 units past
    // (x1, y1) and its point is about 38 past, so a caller has to leave that much room.
    const float hx = x1 + ux * width * 1.3f, hy = y1 + uy * width * 1.3f;
    head.AddPolygon({{hx + ux * width * 1.1f, hy + uy * width * 1.1f},
                     {hx - uy * width * 0.95f, hy + ux * width * 0.95f},
                     {hx + uy * width * 0.95f, hy - ux * width * 0.95f}});
    c.Stroke(head, Palette::White(), LookStyle::Stroke(width * 0.35f));
    c.Fill(head, Palette::White());
    Path tip;
    tip.AddCircle(x1, y1, width * 0.85f);
    // The fingertip is drawn after the trail so that it covers the trail's end.
    c.FillBlurred(tip, Palette::Shadow(0.25f), width * 0.3f, 0.0f, width * 0.15f);
    c.Fill(tip, Palette::White());
    Path ring;
    ring.AddCircle(x1, y1, width * 1.45f);
    c.Stroke(ring, WhiteA(0.45f), LookStyle::Stroke(width * 0.22f));
}

// A tap: a fingertip with rings around it.
void TapMark(Picture& p, float x, float y, float r) {
    Canvas& c = p.c();
    // From the outer ring inwards: radius 2.1 r at alpha 0.35, then 1.55 r at 0.6, so the rings
    // fade with distance.
    for (int i = 2; i >= 1; --i) {
        Path ring;
        ring.AddCircle(x, y, r * (1.0f + 0.55f * static_cast<float>(i)));
        c.Stroke(ring, WhiteA(0.35f + 0.25f * static_cast<float>(2 - i)), LookStyle::Stroke(r * 0.22f));
    }
    Path tip;
    tip.AddCircle(x, y, r);
    c.FillBlurred(tip, Palette::Shadow(0.3f), r * 0.3f, 0.0f, r * 0.15f);
    c.Fill(tip, Palette::White());
    c.Stroke(tip, Palette::Ink().WithAlpha(0.35f), LookStyle::Stroke(r * 0.12f));
}

// Four-point sparkles round a point, for merges and clears.
void Sparkles(Picture& p, float x, float y, float r) {
    Canvas& c = p.c();
    // The two arrays are read in pairs, and the loop below has their length fixed at 4. The angles
    // are uneven on purpose of the layout: the stars leave gaps and do not form a regular cross.
    const float angles[] = {-0.8f, 0.35f, 2.3f, 3.6f};
    const float sizes[] = {0.22f, 0.16f, 0.19f, 0.13f};
    for (int i = 0; i < 4; ++i) {
        const float sx = x + std::cos(angles[i]) * r, sy = y + std::sin(angles[i]) * r;
        Path star;
        star.AddStar(sx, sy, r * sizes[i], r * sizes[i] * 0.36f, 4);
        c.Stroke(star, Palette::Ink().WithAlpha(0.55f), LookStyle::Stroke(r * 0.045f));
        c.Fill(star, i % 2 ? Palette::White() : Palette::LightYellow());
    }
}

// The raised box of the interface looks, with a plain offset shadow instead of a blurred one and
// a gloss that needs no clip: the pictures hold dozens of them.
void RaisedAt(Picture& p, float x, float y, float w, float h, float r, const LookStyle::Tones& t) {
    Canvas& c = p.c();
    // The outline never gets thinner than 3 units, so small boxes keep a visible edge. The lip is
    // the darker strip below the face.
    const float outline = std::max(3.0f, std::min(w, h) * 0.045f), lip = std::min(w, h) * 0.08f;
    c.Fill(LookStyle::RoundedBox(x, y + h * 0.04f, w, h, r), Palette::Shadow(0.25f));
    c.Fill(LookStyle::RoundedBox(x, y, w, h, r), t.ink);
    c.Fill(LookStyle::RoundedBox(x, y, w - 2.0f * outline, h - 2.0f * outline, std::max(0.0f, r - outline)), t.lip);
    // The face ends above the lip. For a box of 100 by 100 the outline is 4.5 and the lip 8, so
    // the face runs from 45.5 above the centre to 37.5 below it.
    const float top = y - h * 0.5f + outline, bottom = y + h * 0.5f - outline - lip;
    const Path face =
        LookStyle::RoundedBox(x, (top + bottom) * 0.5f, w - 2.0f * outline, bottom - top, std::max(0.0f, r - outline));
    c.Fill(face, Paint::Linear({x, top}, {x, bottom}, {ColorStop{0.0f, t.top}, ColorStop{1.0f, t.bottom}}));
    // These are half sizes. On a round button, where r is half the width, the second term gives a
    // quarter of the width and wins over 0.3, so the gloss stays inside the curve although nothing
    // clips it.
    const float shineW = std::min(w * 0.3f, (w - 2.0f * r) * 0.5f + r * 0.5f), shineH = std::min(h * 0.11f, r * 0.5f);
    Path shine;
    shine.AddEllipse(x - w * 0.12f, top + shineH * 1.4f, shineW, shineH);
    c.Fill(shine, WhiteA(0.35f));
}

// A number in the pieces' digits, centred at (x, y), `h` units tall.
void Digits(Picture& p, float x, float y, float h, int value) {
    const std::string s = std::to_string(std::abs(value));
    // A digit look is taken as 0.42 units high, with 0.26 from one digit to the next. A height of
    // 56 gives k of about 133 and an advance of about 35.
    const float k = h / 0.42f, advance = 0.26f * k;
    const float minus = value < 0 ? 0.3f * k : 0.0f;
    // The width of the minus sign is counted in, so the number is centred as a whole and not by
    // its digits alone.
    float left = x - (advance * static_cast<float>(s.size()) + minus) * 0.5f;
    if (value < 0) {
        Path bar;
        // The bar takes 0.16 of the 0.3 reserved for the sign; the rest is space on both sides of
        // it.
        bar.MoveTo(left + 0.06f * k, y).LineTo(left + 0.22f * k, y);
        p.c().Stroke(bar, Palette::Ink(), LookStyle::Stroke(0.075f * k));
        left += minus;
    }
    for (size_t i = 0; i < s.size(); ++i) {
        p.Put(LookNames::DIGITS[s[i] - '0'], left + advance * (static_cast<float>(i) + 0.5f), y, k);
    }
}

// A cream pill holding a number (step counts and the like).
void NumberPill(Picture& p, float x, float y, float h, int value,
                const LookStyle::Tones& tones = LookStyle::CreamTones()) {
    // The pill grows with the number of characters, a minus sign included: 1.28 times the height
    // for one, 1.66 times for two.
    const float w =
        h * (0.9f + 0.38f * static_cast<float>(std::to_string(std::abs(value)).size() + (value < 0 ? 1 : 0)));
    RaisedAt(p, x, y, w, h, h * 0.45f, tones);
    // Set a little above the centre, because the lip makes the face sit higher than the box. The
    // icons and the play triangle are raised for the same reason.
    Digits(p, x, y - h * 0.04f, h * 0.56f, value);
}

// A round icon button with a library icon on it.
void IconButton(Picture& p, float x, float y, float r, const char* icon,
                const LookStyle::Tones& tones = LookStyle::CreamTones(), Rgba tint = {1, 1, 1, 1}) {
    // A corner radius of half the side turns the box into a circle.
    RaisedAt(p, x, y, 2.0f * r, 2.0f * r, r, tones);
    p.PutH(icon, x, y - r * 0.06f, r * 1.2f, 0.0f, tint);
}

// The play screen's plus/minus switch: + in plus mode, × in minus mode.
void SwitchButton(Picture& p, float x, float y, float size, bool isPlus) {
    // The switch looks are taken as 220 units across, so a size of 120 gives k of about 0.55. The
    // same factor scales the shift of 6 units that puts bar and sign on the raised face.
    const float k = size / 220.0f;
    p.Put(LookNames::PLAY_SWITCH_BASE, x, y, k);
    p.Put(LookNames::PLAY_SWITCH_BAR, x, y - 6.0f * k, k, isPlus ? PI / 4.0f : -PI / 4.0f);
    // One sign look serves both modes: the plus turned by 45 degrees is the multiplication cross.
    p.Put(LookNames::PLAY_SWITCH_SIGN, x, y - 6.0f * k, k, isPlus ? 0.0f : -PI / 4.0f);
}

void Globe(Picture& p, float x, float y, float r) {
    Canvas& c = p.c();
    Path disc;
    disc.AddCircle(x, y, r);
    c.FillBlurred(disc, Palette::Shadow(0.3f), r * 0.08f, 0.0f, r * 0.06f);
    c.Fill(disc, Paint::Radial({x - r * 0.35f, y - r * 0.4f}, r * 1.5f,
                               {ColorStop{0.0f, Rgba::Rgb(170, 228, 255)}, ColorStop{1.0f, Rgba::Rgb(40, 132, 204)}}));
    // Continents and grid lines are drawn past the edge of the disc and cut here. The lines at
    // half height, for example, run the full 2 r, while the disc is only about 1.73 r wide there.
    c.Save();
    c.Clip(disc);
    // Rounded continents.
    Path land;
    land.AddEllipse(x - r * 0.38f, y - r * 0.25f, r * 0.36f, r * 0.3f);
    land.AddEllipse(x - r * 0.18f, y + r * 0.35f, r * 0.22f, r * 0.32f);
    land.AddEllipse(x + r * 0.42f, y - r * 0.1f, r * 0.3f, r * 0.42f);
    land.AddEllipse(x + r * 0.55f, y + r * 0.55f, r * 0.2f, r * 0.14f);
    c.Fill(land, Rgba::Rgb(120, 206, 72));
    Path lines;
    lines.AddEllipse(x, y, r * 0.45f, r);
    lines.MoveTo(x - r, y).LineTo(x + r, y);
    lines.MoveTo(x - r, y - r * 0.5f).LineTo(x + r, y - r * 0.5f);
    lines.MoveTo(x - r, y + r * 0.5f).LineTo(x + r, y + r * 0.5f);
    c.Stroke(lines, WhiteA(0.45f), LookStyle::Stroke(r * 0.05f));
    c.Restore();
    // Comes after Restore, since the clip would remove the outer half of the outline.
    c.Stroke(disc, Palette::Ink(), LookStyle::Stroke(r * 0.08f));
    Path gloss;
    gloss.Arc(x, y, r * 0.78f, PI * 1.1f, PI * 1.45f);
    c.Stroke(gloss, WhiteA(0.7f), LookStyle::Stroke(r * 0.09f));
}

void Pencil(Picture& p, float x, float y, float len, float angle) {
    Canvas& c = p.c();
    // Moves the origin to the pencil's middle and turns it, so that everything below is laid out
    // along the x axis with the point at -half. Restore gives the caller its own axes back.
    c.Save();
    c.Translate(x, y);
    c.Rotate(angle);
    const float w = len * 0.22f, half = len * 0.5f;
    Path body;
    // The body ends at 0.82 of the length and the rubber begins at 0.8. They overlap a little, and
    // the band drawn later at 0.8 hides the seam.
    body.AddRoundedRect(-half + len * 0.2f, -w * 0.5f, len * 0.62f, w, w * 0.18f);
    Path tip;
    tip.AddPolygon({{-half + len * 0.2f, -w * 0.5f}, {-half, 0.0f}, {-half + len * 0.2f, w * 0.5f}});
    Path rubber;
    rubber.AddRoundedRect(half - len * 0.2f, -w * 0.5f, len * 0.2f, w, w * 0.3f);
    StrokeStyle outline = LookStyle::Stroke(len * 0.05f);
    // All outlines go down before the first fill, so no part's ink lies across its neighbour and
    // only the outer contour stays full.
    for (const Path* part : {&rubber, &body, &tip}) c.Stroke(*part, Palette::Ink(), outline);
    c.Fill(rubber, Rgba::Rgb(255, 140, 150));
    c.Fill(body, Paint::Linear({0, -w * 0.5f}, {0, w * 0.5f},
                               {ColorStop{0.0f, Rgba::Rgb(255, 226, 110)}, ColorStop{1.0f, Rgba::Rgb(236, 168, 40)}}));
    c.Fill(tip, Rgba::Rgb(246, 214, 170));
    Path lead;
    lead.AddPolygon({{-half + len * 0.07f, -w * 0.17f}, {-half, 0.0f}, {-half + len * 0.07f, w * 0.17f}});
    c.Fill(lead, Palette::Ink());
    Path band;
    band.MoveTo(half - len * 0.2f, -w * 0.5f).LineTo(half - len * 0.2f, w * 0.5f);
    c.Stroke(band, Palette::Ink(), LookStyle::Stroke(len * 0.035f));
    c.Restore();
}

void Cloud(Picture& p, float x, float y, float s, bool upArrow) {
    Canvas& c = p.c();
    Path cloud;
    cloud.AddCircle(x - s * 0.28f, y + s * 0.06f, s * 0.24f);
    cloud.AddCircle(x + s * 0.04f, y - s * 0.1f, s * 0.32f);
    cloud.AddCircle(x + s * 0.34f, y + s * 0.08f, s * 0.22f);
    cloud.AddRoundedRect(x - s * 0.52f, y + s * 0.02f, s * 1.08f, s * 0.28f, s * 0.14f);
    c.FillBlurred(cloud, Palette::Shadow(0.25f), s * 0.04f, 0.0f, s * 0.03f);
    // The stroke also follows the arcs where the circles overlap. The white fill comes afterwards
    // and covers them, leaving one contour.
    c.Stroke(cloud, Palette::Ink(), LookStyle::Stroke(s * 0.08f));
    c.Fill(cloud, Palette::White());
    if (!upArrow) return;
    Path arrow;
    arrow.MoveTo(x, y + s * 0.22f).LineTo(x, y - s * 0.14f);
    arrow.MoveTo(x - s * 0.14f, y - s * 0.0f).LineTo(x, y - s * 0.15f).LineTo(x + s * 0.14f, y - s * 0.0f);
    c.Stroke(arrow, Rgba::Rgb(48, 128, 186), LookStyle::Stroke(s * 0.08f));
}

void Magnifier(Picture& p, float x, float y, float s) {
    Canvas& c = p.c();
    // The handle goes first, so that the rim of the glass covers the end where they meet.
    Path handle;
    handle.MoveTo(x + s * 0.2f, y + s * 0.2f).LineTo(x + s * 0.46f, y + s * 0.46f);
    c.Stroke(handle, Palette::Ink(), LookStyle::Stroke(s * 0.2f));
    c.Stroke(handle, Palette::Brown(), LookStyle::Stroke(s * 0.11f));
    Path glass;
    glass.AddCircle(x - s * 0.06f, y - s * 0.06f, s * 0.32f);
    c.Fill(glass, Rgba::Rgb(214, 242, 255));
    c.Stroke(glass, Palette::Ink(), LookStyle::Stroke(s * 0.1f));
    Path shine;
    shine.Arc(x - s * 0.06f, y - s * 0.06f, s * 0.2f, PI * 1.1f, PI * 1.5f);
    c.Stroke(shine, Palette::White(), LookStyle::Stroke(s * 0.06f));
}

// "Aa" in strokes: capital and small letters match alike.
void LetterCase(Picture& p, float x, float y, float h) {
    Canvas& c = p.c();
    Path a;
    a.MoveTo(x - h * 0.62f, y + h * 0.5f).LineTo(x - h * 0.33f, y - h * 0.5f).LineTo(x - h * 0.04f, y + h * 0.5f);
    a.MoveTo(x - h * 0.5f, y + h * 0.16f).LineTo(x - h * 0.16f, y + h * 0.16f);
    Path small;
    // The bowl's right edge, at 0.3 plus 0.2, meets the stem at 0.5.
    small.AddEllipse(x + h * 0.3f, y + h * 0.24f, h * 0.2f, h * 0.25f);
    small.MoveTo(x + h * 0.5f, y - h * 0.02f).LineTo(x + h * 0.5f, y + h * 0.5f);
    c.Stroke(a, Palette::Ink(), LookStyle::Stroke(h * 0.13f));
    c.Stroke(small, Palette::Ink(), LookStyle::Stroke(h * 0.13f));
}

// A little trash can, for deleting.
void Trash(Picture& p, float x, float y, float s) {
    Canvas& c = p.c();
    Path can;
    can.AddPolygon({{x - s * 0.32f, y - s * 0.22f},
                    {x + s * 0.32f, y - s * 0.22f},
                    {x + s * 0.25f, y + s * 0.46f},
                    {x - s * 0.25f, y + s * 0.46f}});
    c.Stroke(can, Palette::Ink(), LookStyle::Stroke(s * 0.09f));
    c.Fill(can, Palette::Steel());
    Path ribs;
    for (float dx : {-0.12f, 0.0f, 0.12f}) ribs.MoveTo(x + s * dx, y - s * 0.08f).LineTo(x + s * dx, y + s * 0.32f);
    c.Stroke(ribs, Palette::GrayShade(), LookStyle::Stroke(s * 0.05f));
    // Drawn after the can, so that the lid's outline closes the can's upper edge.
    Path lid;
    lid.AddRoundedRect(x - s * 0.42f, y - s * 0.36f, s * 0.84f, s * 0.13f, s * 0.06f);
    lid.AddRoundedRect(x - s * 0.12f, y - s * 0.46f, s * 0.24f, s * 0.12f, s * 0.05f);
    c.Stroke(lid, Palette::Ink(), LookStyle::Stroke(s * 0.08f));
    c.Fill(lid, Palette::Steel());
}

// A sum sign, for totals.
void Sum(Picture& p, float x, float y, float h) {
    Path sigma;
    sigma.MoveTo(x + h * 0.36f, y - h * 0.5f).LineTo(x - h * 0.36f, y - h * 0.5f).LineTo(x + h * 0.06f, y);
    sigma.LineTo(x - h * 0.36f, y + h * 0.5f).LineTo(x + h * 0.36f, y + h * 0.5f);
    p.c().Stroke(sigma, Palette::Ink(), LookStyle::Stroke(h * 0.16f));
}

// A play triangle on a round button.
void PlayButton(Picture& p, float x, float y, float r) {
    RaisedAt(p, x, y, 2.0f * r, 2.0f * r, r, LookStyle::YellowTones());
    Path tri;
    // The triangle is centred slightly above the button's middle, at the height of the raised
    // face.
    tri.AddPolygon({{x - r * 0.28f, y - r * 0.44f}, {x + r * 0.46f, y - r * 0.04f}, {x - r * 0.28f, y + r * 0.36f}});
    p.c().Stroke(tri, Palette::Ink(), LookStyle::Stroke(r * 0.14f));
    p.c().Fill(tri, Palette::Ink());
}

// ---------------------------------------------------------------------------------------------
// Miniature boards.

// A board of `cols` × `rows` tiles in the board's lower-left corner. Every other tile holds a
// locked block, which never moves and stops every piece, so the real rules see the miniature's
// edges as walls. Rows are written top first, tiles separated by spaces:
//   "."  empty      "3", "-2"  a number      "L3"  locked number      "i", "-i"  ±∞ (100)
//   "B"  block      "LB"  locked block
// and a trap after a slash ("./b", "2/S"): b bolt, z zero trap, s switch, S switch on, W wall.
class Mini {
public:
    // Lines come top first while tile rows count from the bottom, so line r lands in row _rows - 1
    // - r. In {". 3 -1", "2 . ."} the 3 is at (1, 1) and the 2 at (0, 0). A short line leaves its
    // remaining tiles empty, and tokens beyond cols are ignored. The board must fit within the
    // real board's size.
    Mini(int cols, std::initializer_list<const char*> rowsTopFirst, int faceSeed = 0) : _cols(cols) {
        _rows = static_cast<int>(rowsTopFirst.size());
        int r = 0, face = faceSeed;
        for (const char* line : rowsTopFirst) {
            std::istringstream in(line);
            std::string token;
            for (int x = 0; x < _cols && in >> token; ++x) _Cell(token, {x, _rows - 1 - r}, face);
            ++r;
        }
        // The walls are added after the pieces, so the pieces take the first places in the board's
        // list, in reading order, with their faces beside them. The walls need no face, as they
        // are never drawn.
        for (int y = 0; y < Define::STAGE_TILE_NUM_Y; ++y) {
            for (int x = 0; x < Define::STAGE_TILE_NUM_X; ++x) {
                if (Inside({x, y})) continue;
                _board.AddPiece({.tile = {x, y}, .number = 0, .isLock = true, .isBlock = true});
            }
        }
    }

    // One swipe by the real rules; the faces follow their pieces through the re-sorting.
    void Move(MOVE move, bool isPlus) {
        // The rules fill in these events, and both the faces and the sparkles are worked out from
        // them.
        BoardRules::MoveEvents events;
        BoardRules::ResolveMove(_board, move, isPlus, &events);
        // Entry i of the order tells where the piece now at i was before. If order[0] is 3, the
        // first piece takes over face 3 of the old list. A second array is needed because old
        // entries are still read while new ones are written.
        std::array<int, Define::STAGE_CELL_NUM> faces{};
        for (size_t i = 0; i < _board.pieceCount; ++i) faces[i] = _faces[events.order[i]];
        _faces = faces;
        // Cleared before the test for movement, so a swipe that moves nothing does not keep the
        // sparkles of the one before.
        _merged.clear();
        if (!events.moved) return;
        for (uint8_t k = 0; k < events.mergeCount; ++k)
            _merged.push_back(_board.pieces[events.merges[k].absorber].tile);
    }

    bool Inside(Define::Tile t) const { return t.x >= 0 && t.y >= 0 && t.x < _cols && t.y < _rows; }
    int Cols() const { return _cols; }
    int Rows() const { return _rows; }
    const BoardRules::Board& Board() const { return _board; }
    int Face(size_t index) const { return _faces[index]; }
    const std::vector<Define::Tile>& Merged() const { return _merged; }

private:
    void _Cell(const std::string& token, Define::Tile tile, int& face) {
        // Without a slash the whole token is the piece. "2/S" splits into the piece "2" and the
        // trap letter S.
        const size_t slash = token.find('/');
        const std::string piece = token.substr(0, slash);
        if (slash != std::string::npos) {
            BoardRules::Trap trap;
            trap.tile = tile;
            // The letter s has no case of its own: it goes through the default, as would an
            // unknown letter, and keeps the state a new trap starts with.
            switch (token[slash + 1]) {
                case 'b': trap.kind = BoardRules::TrapKind::BOLT; break;
                case 'z': trap.kind = BoardRules::TrapKind::ZERO; break;
                case 'S':
                    trap.kind = BoardRules::TrapKind::SWITCH;
                    trap.state = BoardRules::SwitchState::ON;
                    break;
                case 'W':
                    trap.kind = BoardRules::TrapKind::SWITCH;
                    trap.state = BoardRules::SwitchState::BLOCK;
                    break;
                default: trap.kind = BoardRules::TrapKind::SWITCH; break;
            }
            // The trap is added before the test for an empty piece; otherwise "./b" would lose its
            // bolt.
            _board.AddTrap(trap);
        }
        if (piece == "." || piece.empty()) return;
        BoardRules::Piece p;
        p.tile = tile;
        std::string rest = piece;
        // The lock mark is cut off first, so the rest reads like an unlocked piece: "L-3" becomes
        // a lock and "-3", "LB" a lock and "B".
        if (rest[0] == 'L') {
            p.isLock = true;
            rest.erase(0, 1);
        }
        if (rest == "B") {
            p.isBlock = true;
        } else if (rest == "i" || rest == "-i") {
            p.number = rest == "i" ? BoardRules::SATURATION : -BoardRules::SATURATION;
        } else {
            // Text that is not a number turns into 0 here without any message, so a mistyped token
            // shows up as a zero piece.
            p.number = std::atoi(rest.c_str());
        }
        // The count before AddPiece is the index the new piece will get, so the face has to be
        // stored first. Blocks use up a face number too, although they show none.
        _faces[_board.pieceCount] = face;
        face = (face + 1) % LookNames::FACE_COUNT;
        _board.AddPiece(p);
    }

    int _cols = 1;
    int _rows = 1;
    BoardRules::Board _board;
    // Runs parallel to the board's piece list by index, so whatever reorders that list has to
    // reorder this one as well.
    std::array<int, Define::STAGE_CELL_NUM> _faces{};
    // The tiles where the last move merged pieces, for the sparkles.
    std::vector<Define::Tile> _merged;
};

// One piece as the piece view puts it together, centred at (x, y), one tile `tile` units.
void DrawPiece(Picture& p, float x, float y, float tile, const BoardRules::Piece& piece, int face) {
    // A block has neither face nor number, only its own look and perhaps the lock on top.
    if (piece.isBlock) {
        p.Put(LookNames::BLOCK, x, y, tile);
        if (piece.isLock) p.Put(LookNames::PIECE_LOCK, x, y, tile);
        return;
    }
    const int n = piece.number;
    // The sign of the number picks the body, and the same test picks the sign mark further down.
    // Zero has looks of its own.
    p.Put(n > 0    ? LookNames::PIECE_BODY_PLUS
          : n == 0 ? LookNames::PIECE_BODY_ZERO
                   : LookNames::PIECE_BODY_MINUS,
          x, y, tile);
    p.Put(LookNames::FACES[face % LookNames::FACE_COUNT], x, y - 0.17f * tile, tile);
    p.Put(n > 0    ? LookNames::PIECE_SIGN_PLUS
          : n == 0 ? LookNames::PIECE_SIGN_ZERO
                   : LookNames::PIECE_SIGN_MINUS,
          x - 0.3f * tile, y - 0.3f * tile, tile);
    const int m = std::abs(n);
    const float dy = 0.14f * tile;
    // Large numbers must be caught before the digits: from 100 on, m / 10 would no longer be a
    // single digit and would index past the digit looks. 42 is drawn as a 4 to the left and a 2 to
    // the right of the middle.
    if (BoardRules::IsBig(n)) {
        p.Put(LookNames::PIECE_INFINITY, x, y + dy, tile);
    } else if (m >= 10) {
        p.Put(LookNames::DIGITS[m / 10], x - 0.13f * tile, y + dy, tile);
        p.Put(LookNames::DIGITS[m % 10], x + 0.13f * tile, y + dy, tile);
    } else {
        p.Put(LookNames::DIGITS[m], x, y + dy, tile);
    }
    // Last, so that the lock lies over body, face and number.
    if (piece.isLock) p.Put(LookNames::PIECE_LOCK, x, y, tile);
}

const char* TrapLook(const BoardRules::Trap& trap) {
    switch (trap.kind) {
        case BoardRules::TrapKind::BOLT: return LookNames::BOLT;
        case BoardRules::TrapKind::ZERO: return LookNames::ZERO_TRAP;
        case BoardRules::TrapKind::SWITCH:
            switch (trap.state) {
                case BoardRules::SwitchState::OFF: return LookNames::SWITCH_OFF;
                case BoardRules::SwitchState::ON: return LookNames::SWITCH_ON;
                case BoardRules::SwitchState::BLOCK: return LookNames::SWITCH_BLOCK;
            }
    }
    // Reached only by a value outside the enums; it gives the function a result on that path as
    // well.
    return LookNames::SWITCH_OFF;
}

// The area of a drawn board's tiles, without the panel's border. Painters use it to place marks,
// stars and pills beside a board.
struct BoardRect {
    float x, y, w, h;
    float cx() const { return x + w * 0.5f; }
    float cy() const { return y + h * 0.5f; }
};

// The board panel with its tiles, traps and pieces; (x, y) is the top-left of the tiles.
BoardRect DrawBoard(Picture& p, const Mini& m, float x, float y, float tile, bool isPlus, bool sparkles = true) {
    Canvas& c = p.c();
    // The panel reaches a tenth of a tile past the tiles on each side, so neighbours need at least
    // that much distance.
    const float w = static_cast<float>(m.Cols()) * tile, h = static_cast<float>(m.Rows()) * tile, pad = tile * 0.1f;
    const Path panel = LookStyle::RoundedBox(x + w * 0.5f, y + h * 0.5f, w + 2.0f * pad, h + 2.0f * pad, tile * 0.24f);
    c.Fill(
        LookStyle::RoundedBox(x + w * 0.5f, y + h * 0.5f + tile * 0.05f, w + 2.0f * pad, h + 2.0f * pad, tile * 0.24f),
        Palette::Shadow(0.22f));
    c.Fill(panel, BoardPanel(isPlus));
    c.Stroke(panel, Palette::Ink().WithAlpha(0.55f), LookStyle::Stroke(tile * 0.035f));
    // Rows count upwards on the board and downwards in the picture, so y is turned round. On a
    // board of 3 rows, tile (0, 0) has its centre 2.5 tiles below the top.
    auto centre = [&](Define::Tile t) {
        return Point{x + (static_cast<float>(t.x) + 0.5f) * tile,
                     y + (static_cast<float>(m.Rows() - 1 - t.y) + 0.5f) * tile};
    };
    // All cells share one path, so a single fill paints them. At 0.9 of a tile they leave the
    // panel visible as a grid.
    Path cells;
    for (int ty = 0; ty < m.Rows(); ++ty) {
        for (int tx = 0; tx < m.Cols(); ++tx) {
            const Point ct = centre({tx, ty});
            cells.AddRoundedRect(ct.x - tile * 0.45f, ct.y - tile * 0.45f, tile * 0.9f, tile * 0.9f, tile * 0.16f);
        }
    }
    c.Fill(cells, BoardCell(isPlus));
    const BoardRules::Board& board = m.Board();
    // Traps before pieces, so that a piece stands on its trap.
    for (const BoardRules::Trap& trap : board.Traps()) {
        if (!m.Inside(trap.tile)) continue;
        const Point ct = centre(trap.tile);
        p.Put(TrapLook(trap), ct.x, ct.y, tile);
    }
    for (size_t i = 0; i < board.pieceCount; ++i) {
        const BoardRules::Piece& piece = board.pieces[i];
        // The walls around the miniature and pieces marked as none are still in the list; both are
        // passed over here.
        if (piece.isNone || !m.Inside(piece.tile)) continue;
        const Point ct = centre(piece.tile);
        // A piece on a trap is drawn a little smaller, so the trap it stands on still shows.
        const bool onTrap = std::any_of(board.Traps().begin(), board.Traps().end(),
                                        [&](const BoardRules::Trap& t) { return t.tile == piece.tile; });
        DrawPiece(p, ct.x, ct.y, onTrap ? tile * 0.8f : tile, piece, m.Face(i));
    }
    if (sparkles) {
        // After all the pieces, or a neighbouring piece would cover parts of the sparkles.
        for (const Define::Tile& t : m.Merged()) {
            const Point ct = centre(t);
            Sparkles(p, ct.x, ct.y, tile * 0.62f);
        }
    }
    return {x, y, w, h};
}

// Where a swipe mark goes for a move: beside the board, pointing the way of the move.
void SwipeFor(Picture& p, const BoardRect& b, MOVE move, float gap) {
    // Sideways swipes lie above the board and up or down swipes to its left. The far end stops two
    // insets short because the arrowhead reaches past it. On a board 276 wide and 184 high the
    // inset is about 22 and the swipe ends about 44 before the edge.
    const float inset = std::min(b.w, b.h) * 0.12f;
    switch (move) {
        case MOVE::RIGHT: SwipeMark(p, b.x + inset, b.y - gap, b.x + b.w - inset * 2.0f, b.y - gap); return;
        case MOVE::LEFT: SwipeMark(p, b.x + b.w - inset, b.y - gap, b.x + inset * 2.0f, b.y - gap); return;
        case MOVE::UP: SwipeMark(p, b.x - gap, b.y + b.h - inset, b.x - gap, b.y + inset * 2.0f); return;
        case MOVE::DOWN: SwipeMark(p, b.x - gap, b.y + inset, b.x - gap, b.y + b.h - inset * 2.0f); return;
        case MOVE::NONE: return;
    }
}

// What Sequence has drawn: one board more than arrows, in order from left to right.
struct Row {
    std::vector<BoardRect> boards;
    std::vector<Point> arrows;
};

// A board and the boards after each move, left to right with arrows between, centred on `cx`
// with the tiles' top at `y`. Each move is marked with a swipe beside the board it starts from.
Row Sequence(Picture& p, Mini m, std::initializer_list<MOVE> moves, float cx, float y, float tile, bool isPlus,
             float arrowSize = 0.0f) {
    // The board came in by value, so the moves below change only this copy.
    const float bw = static_cast<float>(m.Cols()) * tile, bh = static_cast<float>(m.Rows()) * tile;
    const float arrow = arrowSize > 0.0f ? arrowSize : std::min(96.0f, tile * 0.85f);
    const float gap = tile * 0.28f;
    const size_t count = moves.size() + 1;
    // Every arrow has a gap on both sides. Two boards 276 wide with an arrow of 104 and gaps of
    // 25.76 take 707.52 units; half of that is the distance from cx to the left edge.
    const float total = static_cast<float>(count) * bw + static_cast<float>(moves.size()) * (arrow + 2.0f * gap);
    float x = cx - total * 0.5f;
    Row row;
    // Nothing has merged yet, so the first board goes without sparkles.
    row.boards.push_back(DrawBoard(p, m, x, y, tile, isPlus, false));
    for (MOVE move : moves) {
        // The swipe belongs to the board it starts from, so it is drawn before x advances and
        // before the move is made.
        SwipeFor(p, row.boards.back(), move, tile * 0.34f);
        x += bw + gap;
        row.arrows.push_back({x + arrow * 0.5f, y + bh * 0.5f});
        NextArrow(p, x + arrow * 0.5f, y + bh * 0.5f, arrow);
        x += arrow + gap;
        // The board is changed first and then drawn, so the picture shows what the rules made of
        // this swipe.
        m.Move(move, isPlus);
        row.boards.push_back(DrawBoard(p, m, x, y, tile, isPlus));
    }
    return row;
}

// ---------------------------------------------------------------------------------------------
// Menu and editor sketches.

// A stage button of the stage page: level number, and the best steps under a star or a padlock.
void StageTile(Picture& p, float x, float y, float s, int level, int best, bool locked) {
    // Locked stages are told apart by grey tones as well as by the padlock.
    RaisedAt(p, x, y, s, s, s * 0.2f, locked ? LookStyle::GrayTones() : LookStyle::CreamTones());
    Digits(p, x, y - s * 0.14f, s * 0.34f, level);
    if (locked) {
        p.PutH(LookNames::UI_LOCK, x, y + s * 0.22f, s * 0.32f);
        return;
    }
    // With no best score yet, the tile shows just its number.
    if (best <= 0) return;
    p.PutH(LookNames::UI_STAR, x - s * 0.2f, y + s * 0.22f, s * 0.26f);
    Digits(p, x + s * 0.12f, y + s * 0.22f, s * 0.2f, best);
}

// A miniature board as a list row or a slot shows it, without faces changing anything.
void Thumb(Picture& p, float x, float y, float tile, std::initializer_list<const char*> rows, int cols, int seed,
           bool isPlus = true) {
    // cols has to match the number of tokens in each line, as Mini does not work it out. The last
    // argument to DrawBoard turns the sparkles off.
    Mini m(cols, rows, seed);
    DrawBoard(p, m, x, y, tile, isPlus, false);
}

// The editor's belt: a brown conveyor with pieces on it.
void Belt(Picture& p, float x, float y, float w, float tile, std::initializer_list<const char*> pieces, int seed) {
    Canvas& c = p.c();
    const float h = tile * 1.3f;
    const Path belt = LookStyle::RoundedBox(x + w * 0.5f, y + h * 0.5f, w, h, h * 0.3f);
    c.Fill(LookStyle::RoundedBox(x + w * 0.5f, y + h * 0.5f + 4.0f, w, h, h * 0.3f), Palette::Shadow(0.22f));
    c.Fill(belt, Palette::DeepBrown());
    // The slanted treads start and end beyond the rounded ends of the belt; the clip cuts them to
    // its shape.
    c.Save();
    c.Clip(belt);
    Path treads;
    for (float tx = x + 10.0f; tx < x + w; tx += tile * 0.36f)
        treads.MoveTo(tx, y + h * 0.12f).LineTo(tx - tile * 0.14f, y + h * 0.88f);
    c.Stroke(treads, Palette::Brown(), LookStyle::Stroke(tile * 0.08f));
    c.Restore();
    c.Stroke(belt, Palette::Ink(), LookStyle::Stroke(4.0f));
    float px = x + tile * 0.75f;
    int face = seed;
    for (const char* token : pieces) {
        // Each token gets a board of one tile, so the belt uses the same notation as the boards.
        // Its other tiles are walls, which the Inside tests below leave out.
        Mini one(1, {token}, face++);
        for (size_t i = 0; i < one.Board().pieceCount; ++i) {
            const BoardRules::Piece& piece = one.Board().pieces[i];
            if (!one.Inside(piece.tile)) continue;
            DrawPiece(p, px, y + h * 0.5f, tile, piece, one.Face(i));
        }
        for (const BoardRules::Trap& trap : one.Board().Traps()) {
            if (one.Inside(trap.tile)) p.Put(TrapLook(trap), px, y + h * 0.5f, tile);
        }
        // The first piece is centred 0.75 tiles in and the others follow at 1.12 tiles. Nothing
        // checks w: with a tile of 64, six pieces end at a centre of about 406, which fits a belt
        // of 500.
        px += tile * 1.12f;
    }
}

// A curved dashed path with an arrowhead, for drags.
void DragPath(Picture& p, float x0, float y0, float cx, float cy, float x1, float y1, float width) {
    Canvas& c = p.c();
    constexpr int N = 14;
    Path dashes;
    // The curve is cut into 14 parts and every second one is drawn, which makes 7 dashes. The last
    // part stays open as a gap before the arrowhead.
    for (int i = 0; i < N; i += 2) {
        // A point on the quadratic curve from start to end, pulled towards (cx, cy), which it does
        // not touch in general.
        auto at = [&](float t) {
            const float u = 1.0f - t;
            return Point{u * u * x0 + 2 * u * t * cx + t * t * x1, u * u * y0 + 2 * u * t * cy + t * t * y1};
        };
        const Point a = at(static_cast<float>(i) / N), b = at(static_cast<float>(i + 1) / N);
        dashes.MoveTo(a.x, a.y).LineTo(b.x, b.y);
    }
    c.Stroke(dashes, Palette::Ink().WithAlpha(0.6f), LookStyle::Stroke(width * 1.5f));
    c.Stroke(dashes, Palette::White(), LookStyle::Stroke(width));
    // Such a curve arrives along the line from its control point to its end, so that line gives
    // the arrowhead its direction. The limit of 1 guards against a zero length.
    const float dx = x1 - cx, dy = y1 - cy, len = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
    const float ux = dx / len, uy = dy / len, s = width * 2.2f;
    Path head;
    head.AddPolygon({{x1 + ux * s, y1 + uy * s},
                     {x1 - uy * s * 0.9f, y1 + ux * s * 0.9f},
                     {x1 + uy * s * 0.9f, y1 - ux * s * 0.9f}});
    c.Stroke(head, Palette::Ink().WithAlpha(0.6f), LookStyle::Stroke(width * 0.8f));
    c.Fill(head, Palette::White());
}

// A cream panel like the windows'.
void Panel(Picture& p, float x, float y, float w, float h) {
    Canvas& c = p.c();
    // Here (x, y) is the upper left corner, while RaisedAt takes the centre.
    const Path panel = LookStyle::RoundedBox(x + w * 0.5f, y + h * 0.5f, w, h, 26.0f);
    c.Fill(LookStyle::RoundedBox(x + w * 0.5f, y + h * 0.5f + 5.0f, w, h, 26.0f), Palette::Shadow(0.22f));
    c.Fill(panel, Palette::Cream());
    c.Stroke(panel, Palette::Ink(), LookStyle::Stroke(5.0f));
}

// A row of a world list: a miniature, a heart with its count and a bookmark.
void WorldRow(Picture& p, float x, float y, float w, std::initializer_list<const char*> rows, int seed, int likes,
              bool marked) {
    // (x, y) is the row's upper left corner and the row is 100 high. The miniature has 5 columns
    // of 20 units, so each line passed in needs five tokens.
    RaisedAt(p, x + w * 0.5f, y + 50.0f, w, 100.0f, 22.0f, LookStyle::CreamTones());
    Thumb(p, x + 22.0f, y + 18.0f, 20.0f, rows, 5, seed);
    p.PutH(LookNames::UI_LIKE, x + w - 170.0f, y + 46.0f, 42.0f, 0.0f, Palette::Pink());
    Digits(p, x + w - 118.0f, y + 46.0f, 30.0f, likes);
    p.PutH(LookNames::UI_MARK, x + w - 48.0f, y + 46.0f, 46.0f, 0.0f, marked ? Palette::Brass() : Palette::Gray());
}

// ---------------------------------------------------------------------------------------------
// The pictures.

using Painter = std::function<void(Picture&)>;

// 1: swipe, every piece moves one tile, pieces merge and add, the clear.
void SwipeAndMerge(Picture& p) {
    Card(p, Backdrop(true));
    BackdropMarks(p, true);
    // The 3 runs into the -1 at the right edge and they add up to 2, while the lower 2 moves one
    // tile.
    const Row row = Sequence(p, Mini(3, {". 3 -1", "2 . ."}, 0), {MOVE::RIGHT}, W * 0.5f, 128.0f, 92.0f, true, 104.0f);
    const BoardRect& after = row.boards.back();
    // Placed from the returned board and not by fixed numbers, so the star stays at its corner if
    // the tile size changes.
    p.PutH(LookNames::UI_STAR, after.x + after.w + 14.0f, after.y - 12.0f, 64.0f, 0.25f);
}

// 2: steps count each swipe; undo and retry.
void Steps(Picture& p) {
    Card(p, Backdrop(true));
    BackdropMarks(p, true);
    const Row row =
        Sequence(p, Mini(3, {"2 . -1"}, 1), {MOVE::RIGHT, MOVE::RIGHT}, W * 0.5f, 96.0f, 56.0f, true, 52.0f);
    // Board i is the state after i swipes, so the index itself is the step count: 0, 1 and 2.
    for (size_t i = 0; i < row.boards.size(); ++i) {
        const BoardRect& b = row.boards[i];
        NumberPill(p, b.cx(), b.y + b.h + 44.0f, 50.0f, static_cast<int>(i));
    }
    IconButton(p, 300.0f, 320.0f, 40.0f, LookNames::ICON_UNDO);
    IconButton(p, 500.0f, 320.0f, 40.0f, LookNames::ICON_RETRY);
    NumberPill(p, 370.0f, 320.0f, 44.0f, 2, LookStyle::YellowTones());
    NumberPill(p, 570.0f, 320.0f, 44.0f, 0, LookStyle::YellowTones());
}

// 3: the switch: + adds, × multiplies.
void SwitchModes(Picture& p) {
    // The lower half of the card gets the colour of the minus mode, and the second example stands
    // on it.
    Card(p, Backdrop(true), Backdrop(false), H * 0.5f);
    SwitchButton(p, 110.0f, 100.0f, 120.0f, true);
    SwitchButton(p, 110.0f, 300.0f, 120.0f, false);
    // Both rows start from the same board, so the mode makes the whole difference: -3 and -4 give
    // -7 when added and 12 when multiplied.
    Sequence(p, Mini(2, {"-3 -4"}, 2), {MOVE::LEFT}, 470.0f, 58.0f, 84.0f, true, 74.0f);
    Sequence(p, Mini(2, {"-3 -4"}, 2), {MOVE::LEFT}, 470.0f, 258.0f, 84.0f, false, 74.0f);
}

// 4: saturation: 100 or more is ∞; ∞ and -∞ cancel out.
void Infinity(Picture& p) {
    Card(p, Backdrop(true));
    BackdropMarks(p, true);
    // 60 and 50 would be 110, which is past the limit of 100 and is therefore shown as infinity.
    // The second row lets both infinities meet.
    Sequence(p, Mini(2, {"60 50"}, 3), {MOVE::RIGHT}, W * 0.5f, 62.0f, 88.0f, true, 76.0f);
    Sequence(p, Mini(2, {"i -i"}, 0), {MOVE::RIGHT}, W * 0.5f, 250.0f, 88.0f, true, 76.0f);
}

// 5: a locked piece stays; others merge into it and the result stays locked.
void Locks(Picture& p) {
    Card(p, Backdrop(true));
    BackdropMarks(p, true);
    // In the first row the locked 4 stays behind while the 3 moves on. In the second the 2 runs
    // into the locked -3, which leaves a locked -1.
    Sequence(p, Mini(3, {"L4 3 ."}, 1), {MOVE::RIGHT}, W * 0.5f, 62.0f, 88.0f, true, 76.0f);
    Sequence(p, Mini(3, {". 2 L-3"}, 4), {MOVE::RIGHT}, W * 0.5f, 250.0f, 88.0f, true, 76.0f);
}

// 6: blocks slide like pieces, never merge, stop the pieces behind them.
void Blocks(Picture& p) {
    Card(p, Backdrop(true));
    BackdropMarks(p, true);
    // First the block and the 2 slide together. Then the block already stands at the edge and
    // holds back the 3, while the -1 in the lower row is free to move.
    Sequence(p, Mini(3, {"B 2 ."}, 2), {MOVE::RIGHT}, W * 0.5f, 62.0f, 88.0f, true, 76.0f);
    Sequence(p, Mini(3, {". 3 B", "-1 . ."}, 5), {MOVE::RIGHT}, W * 0.5f, 210.0f, 80.0f, true, 76.0f);
}

// 7: a bolt locks the piece or block that stops on it.
void Bolts(Picture& p) {
    Card(p, Backdrop(true));
    BackdropMarks(p, true);
    // The swipe brings the piece exactly onto the bolt in the middle tile. The second row repeats
    // this with a block, as the bolt takes both.
    Sequence(p, Mini(3, {"2 ./b ."}, 0), {MOVE::RIGHT}, W * 0.5f, 62.0f, 88.0f, true, 76.0f);
    Sequence(p, Mini(3, {"B ./b ."}, 0), {MOVE::RIGHT}, W * 0.5f, 250.0f, 88.0f, true, 76.0f);
}

// 8: a zero trap turns a number that stops on it into 0; blocks stay as they are.
void ZeroTraps(Picture& p) {
    Card(p, Backdrop(true));
    BackdropMarks(p, true);
    // The same swipe for a number and a block: the -3 becomes 0 on the trap, the block keeps its
    // look.
    Sequence(p, Mini(3, {"-3 ./z ."}, 5), {MOVE::RIGHT}, W * 0.5f, 62.0f, 88.0f, true, 76.0f);
    Sequence(p, Mini(3, {"B ./z ."}, 0), {MOVE::RIGHT}, W * 0.5f, 250.0f, 88.0f, true, 76.0f);
}

// 10: a switch block turns on under a piece and becomes a wall once it has left.
void SwitchBlock(Picture& p) {
    Card(p, Backdrop(true));
    BackdropMarks(p, true);
    // Two swipes are needed here: the first puts the 2 on the switch, the second takes it off
    // again and leaves the wall. The tiles are smaller so that three boards fit in a row.
    Sequence(p, Mini(3, {"./s 2 ."}, 3), {MOVE::LEFT, MOVE::RIGHT}, W * 0.5f, 84.0f, 56.0f, true, 52.0f);
    Sequence(p, Mini(3, {"./W . 2"}, 4), {MOVE::LEFT}, W * 0.5f, 262.0f, 56.0f, true, 52.0f);
}

// 9: WORLD is open: stages of players everywhere, likes and marks.
void WorldOpen(Picture& p) {
    Card(p, Rgba::Rgb(120, 198, 236));
    BackdropMarks(p, true);
    Globe(p, W * 0.5f, 200.0f, 120.0f);
    Thumb(p, 70.0f, 86.0f, 30.0f, {"3 . -1", ". 2 .", "B . 4"}, 3, 0);
    // The last argument gives this board the colours of the minus mode, so the two miniatures
    // differ.
    Thumb(p, 620.0f, 196.0f, 30.0f, {". -2 .", "L5 . 1", ". ./b ."}, 3, 2, false);
    p.PutH(LookNames::UI_LIKE, 250.0f, 300.0f, 72.0f, -0.2f, Palette::Pink());
    p.PutH(LookNames::UI_MARK, 560.0f, 96.0f, 72.0f, 0.2f, Palette::Brass());
    Sparkles(p, 400.0f, 200.0f, 170.0f);
}

// 11: EDIT is open: build a stage of your own.
void EditOpen(Picture& p) {
    Card(p, Rgba::Rgb(246, 200, 96));
    Mini m(4, {". 3 . .", ". . -2 .", "B . . 1"}, 1);
    DrawBoard(p, m, 190.0f, 52.0f, 72.0f, true, false);
    Belt(p, 150.0f, 292.0f, 500.0f, 64.0f, {"5", "-3", "B", "./b", "./z", "L2"}, 2);
    // The path starts at the belt and ends on the board's empty upper left tile.
    DragPath(p, 300.0f, 300.0f, 200.0f, 190.0f, 225.0f, 108.0f, 9.0f);
    Pencil(p, 650.0f, 130.0f, 150.0f, -0.9f);
    Sparkles(p, 650.0f, 130.0f, 90.0f);
}

// 12: WORLD after stage 35, EDIT after stage 50, or at once by a tap.
void Unlocks(Picture& p) {
    Card(p, Palette::Cream());
    StageTile(p, 120.0f, 110.0f, 120.0f, 35, 12, false);
    NextArrow(p, 235.0f, 110.0f, 70.0f, Palette::LightYellow());
    Globe(p, 340.0f, 110.0f, 56.0f);
    StageTile(p, 120.0f, 285.0f, 120.0f, 50, 17, false);
    NextArrow(p, 235.0f, 285.0f, 70.0f, Palette::LightYellow());
    RaisedAt(p, 340.0f, 285.0f, 112.0f, 112.0f, 56.0f, LookStyle::YellowTones());
    Pencil(p, 340.0f, 282.0f, 86.0f, -0.8f);
    RaisedAt(p, 600.0f, 200.0f, 220.0f, 220.0f, 40.0f, LookStyle::GrayTones());
    p.PutH(LookNames::UI_LOCK, 600.0f, 190.0f, 130.0f);
    TapMark(p, 650.0f, 260.0f, 26.0f);
}

// 13: stage buttons: best steps, the next stage, locked stages.
void StageButtons(Picture& p) {
    Card(p, Backdrop(true));
    BackdropMarks(p, true);
    const float s = 136.0f, y = 130.0f;
    // The arguments after the size are level, best steps and lock. Stages 1 and 2 have a best
    // score, stage 3 is open with none, and from 4 on they are locked.
    StageTile(p, 130.0f, y, s, 1, 3, false);
    StageTile(p, 310.0f, y, s, 2, 5, false);
    StageTile(p, 490.0f, y, s, 3, 0, false);
    StageTile(p, 670.0f, y, s, 4, 0, true);
    StageTile(p, 130.0f, y + 170.0f, s, 5, 0, true);
    StageTile(p, 310.0f, y + 170.0f, s, 6, 0, true);
    TapMark(p, 520.0f, y + 30.0f, 24.0f);
    TapMark(p, 700.0f, y + 40.0f, 18.0f);
}

// 14: progress and total steps, the ranking.
void Totals(Picture& p) {
    Card(p, Backdrop(true));
    BackdropMarks(p, true);
    Panel(p, 70.0f, 70.0f, 320.0f, 120.0f);
    p.PutH(LookNames::UI_STAR, 140.0f, 130.0f, 70.0f);
    Digits(p, 280.0f, 130.0f, 56.0f, 100);
    Panel(p, 70.0f, 220.0f, 320.0f, 120.0f);
    Sum(p, 140.0f, 280.0f, 60.0f);
    Digits(p, 280.0f, 280.0f, 56.0f, 468);
    // The podium of the best totals.
    const float base = 330.0f;
    struct Step {
        float x, h;
        int place;
        LookStyle::Tones tones;
    };
    // First place is painted last. The steps are 100 wide and 100 apart, so they touch, and the
    // highest keeps its whole outline.
    for (const Step& st :
         {Step{520.0f, 110.0f, 2, LookStyle::CreamTones()}, Step{720.0f, 80.0f, 3, LookStyle::BrownTones()},
          Step{620.0f, 150.0f, 1, LookStyle::YellowTones()}}) {
        // RaisedAt wants the centre, so half the height is taken off the common base. This puts
        // the feet of all three at 330.
        RaisedAt(p, st.x, base - st.h * 0.5f, 100.0f, st.h, 14.0f, st.tones);
        Digits(p, st.x, base - st.h + 34.0f, 40.0f, st.place);
    }
    p.PutH(LookNames::UI_STAR, 620.0f, 130.0f, 80.0f);
    Sparkles(p, 620.0f, 130.0f, 64.0f);
}

// 15: the four tabs of the world page.
void WorldTabs(Picture& p) {
    Card(p, Palette::Cream());
    const float y = 86.0f;
    RaisedAt(p, 130.0f, y, 160.0f, 96.0f, 30.0f, LookStyle::YellowTones());
    RaisedAt(p, 310.0f, y, 160.0f, 96.0f, 30.0f, LookStyle::BrownTones());
    RaisedAt(p, 490.0f, y, 160.0f, 96.0f, 30.0f, LookStyle::BrownTones());
    RaisedAt(p, 670.0f, y, 160.0f, 96.0f, 30.0f, LookStyle::BrownTones());
    p.PutH(LookNames::UI_LIKE, 130.0f, y - 4.0f, 54.0f, 0.0f, Palette::Pink());
    {
        Path star;
        star.AddStar(310.0f, y - 4.0f, 30.0f, 12.0f, 4);
        p.c().Stroke(star, Palette::Ink(), LookStyle::Stroke(5.0f));
        p.c().Fill(star, Palette::LightYellow());
    }
    p.PutH(LookNames::UI_MARK, 490.0f, y - 4.0f, 56.0f, 0.0f, Palette::Brass());
    Magnifier(p, 670.0f, y - 4.0f, 66.0f);
    WorldRow(p, 90.0f, 168.0f, 620.0f, {". 3 . -1 .", "2 . B . ."}, 0, 24, true);
    WorldRow(p, 90.0f, 282.0f, 620.0f, {"-2 . . 5 .", ". L1 . ./b ."}, 3, 9, false);
}

// 16: the stage information: counts, marks, likes.
void StageInfo(Picture& p) {
    Card(p, Backdrop(true));
    BackdropMarks(p, true);
    Panel(p, 90.0f, 40.0f, 620.0f, 320.0f);
    Thumb(p, 130.0f, 78.0f, 46.0f, {". 3 . -1 .", "2 . B . .", ". . -4 . 1", "L2 . . ./z ."}, 5, 1);
    const float x = 530.0f;
    p.PutH(LookNames::UI_CHECK, x - 60.0f, 100.0f, 54.0f);
    Digits(p, x + 40.0f, 100.0f, 40.0f, 37);
    p.PutH(LookNames::UI_LIKE, x - 60.0f, 180.0f, 52.0f, 0.0f, Palette::Pink());
    Digits(p, x + 40.0f, 180.0f, 40.0f, 12);
    p.PutH(LookNames::UI_MARK, x - 60.0f, 262.0f, 56.0f, 0.0f, Palette::Brass());
    Digits(p, x + 40.0f, 262.0f, 40.0f, 20);
    TapMark(p, x - 36.0f, 290.0f, 18.0f);
    Sparkles(p, 635.0f, 180.0f, 50.0f);
}

// 17: uncleared only, reload, search (letter case ignored).
void WorldTools(Picture& p) {
    Card(p, Palette::Cream());
    Panel(p, 50.0f, 60.0f, 200.0f, 150.0f);
    p.PutH(LookNames::UI_TOGGLE_ON, 150.0f, 135.0f, 74.0f);
    p.PutH(LookNames::UI_CHECK, 150.0f, 270.0f, 84.0f);
    IconButton(p, 400.0f, 150.0f, 70.0f, LookNames::ICON_RETRY, LookStyle::YellowTones());
    Panel(p, 520.0f, 90.0f, 240.0f, 110.0f);
    LetterCase(p, 640.0f, 145.0f, 58.0f);
    Magnifier(p, 660.0f, 280.0f, 120.0f);
}

// 18: the 30 slots: empty, editing, uploaded.
void Slots(Picture& p) {
    Card(p, Backdrop(true));
    BackdropMarks(p, true);
    const float y = 90.0f, w = 200.0f, h = 230.0f;
    // The three slots start at x = 100, 320 and 540. Their contents below are placed by fixed
    // coordinates, so a change of spacing here means moving those as well.
    for (int i = 0; i < 3; ++i) {
        const float x = 100.0f + static_cast<float>(i) * 220.0f;
        RaisedAt(p, x + w * 0.5f, y + h * 0.5f, w, h, 28.0f, i == 0 ? LookStyle::GrayTones() : LookStyle::CreamTones());
    }
    {
        Path plus;
        plus.MoveTo(200.0f, y + 78.0f).LineTo(200.0f, y + 148.0f);
        plus.MoveTo(165.0f, y + 113.0f).LineTo(235.0f, y + 113.0f);
        p.c().Stroke(plus, Palette::GrayShade(), LookStyle::Stroke(18.0f));
    }
    Thumb(p, 355.0f, y + 30.0f, 30.0f, {". 3 .", "-2 . B", ". . 1", "./b . ."}, 3, 2);
    Pencil(p, 480.0f, y + 190.0f, 90.0f, -0.8f);
    Thumb(p, 575.0f, y + 30.0f, 30.0f, {"4 . .", ". -1 .", "L2 . -3", ". ./z ."}, 3, 4);
    Cloud(p, 700.0f, y + 192.0f, 80.0f, false);
    p.PutH(LookNames::UI_CHECK, 702.0f, y + 196.0f, 36.0f);
}

// 19: clear a test play, then upload; an uploaded stage is no longer edited.
void Upload(Picture& p) {
    Card(p, Rgba::Rgb(120, 198, 236));
    Thumb(p, 70.0f, 100.0f, 54.0f, {"3 . .", ". -1 .", ". . 2", "B . ."}, 3, 1);
    p.PutH(LookNames::UI_CHECK, 220.0f, 310.0f, 80.0f);
    NextArrow(p, 330.0f, 210.0f, 90.0f);
    Cloud(p, 470.0f, 200.0f, 170.0f, true);
    NextArrow(p, 590.0f, 210.0f, 70.0f);
    Globe(p, 695.0f, 210.0f, 62.0f);
}

// 20: drag a piece from the belt onto the board.
void BeltDrag(Picture& p) {
    Card(p, Backdrop(true));
    Mini m(5, {". . . . .", ". 3 . . .", ". . . -2 ."}, 0);
    DrawBoard(p, m, 220.0f, 40.0f, 72.0f, true, false);
    Belt(p, 60.0f, 280.0f, 680.0f, 68.0f, {"5", "-1", "B", "./b", "./z", "./s", "L4", "2"}, 3);
    // Starts near the middle of the belt's second piece: 60 plus 0.75 and 1.12 tiles of 68 is
    // about 187. It ends on an empty tile of the top row.
    DragPath(p, 186.0f, 290.0f, 250.0f, 200.0f, 330.0f, 96.0f, 9.0f);
    TapMark(p, 186.0f, 318.0f, 20.0f);
    SwipeMark(p, 640.0f, 262.0f, 520.0f, 262.0f, 12.0f);
}

// 21: move or remove a piece; tap it to change its number, lock or trap.
void PieceEdit(Picture& p) {
    Card(p, Backdrop(true));
    Mini m(3, {". . .", ". -2 .", ". . ."}, 1);
    // The drag and the trash can below are placed from this rectangle, so they follow the board
    // when it moves.
    const BoardRect b = DrawBoard(p, m, 60.0f, 70.0f, 86.0f, true, false);
    DragPath(p, b.cx() + 50.0f, b.cy() - 20.0f, b.x + b.w + 40.0f, b.y - 10.0f, b.x + b.w + 62.0f, b.y + b.h - 80.0f,
             8.0f);
    Trash(p, b.x + b.w + 62.0f, b.y + b.h - 22.0f, 64.0f);
    Panel(p, 430.0f, 50.0f, 320.0f, 300.0f);
    // A single piece needs no board, so it is filled in directly and drawn by hand.
    BoardRules::Piece piece;
    piece.number = 5;
    DrawPiece(p, 590.0f, 130.0f, 110.0f, piece, 3);
    TapMark(p, 620.0f, 160.0f, 18.0f);
    // The number stepper, the lock and a trap kind.
    for (int i = 0; i < 2; ++i) {
        const float x = 485.0f + static_cast<float>(i) * 70.0f;
        RaisedAt(p, x, 280.0f, 58.0f, 58.0f, 29.0f, i == 0 ? LookStyle::PinkTones() : LookStyle::YellowTones());
        Path sign;
        sign.MoveTo(x - 12.0f, 278.0f).LineTo(x + 12.0f, 278.0f);
        // Both buttons get the horizontal stroke; the second also gets a vertical one, which makes
        // it a plus.
        if (i == 1) sign.MoveTo(x, 266.0f).LineTo(x, 290.0f);
        p.c().Stroke(sign, Palette::Ink(), LookStyle::Stroke(7.0f));
    }
    p.PutH(LookNames::UI_LOCK, 630.0f, 280.0f, 56.0f);
    p.PutH(LookNames::BOLT, 700.0f, 280.0f, 60.0f);
}

// 22: test play: two numbers, one of them 0 or below; the clear is recorded.
void TestPlay(Picture& p) {
    Card(p, Backdrop(true));
    BackdropMarks(p, true);
    // One swipe adds 3 and -1 to a 2, and the pill beside the star therefore shows 1 step.
    const Row row = Sequence(p, Mini(3, {". 3 -1"}, 2), {MOVE::RIGHT}, 470.0f, 150.0f, 84.0f, true, 74.0f);
    PlayButton(p, 110.0f, 192.0f, 58.0f);
    const BoardRect& after = row.boards.back();
    p.PutH(LookNames::UI_STAR, after.cx() - 40.0f, after.y + after.h + 70.0f, 58.0f);
    NumberPill(p, after.cx() + 40.0f, after.y + after.h + 70.0f, 52.0f, 1);
}

// 23: upload, templates from the menu, clear all.
void EditButtons(Picture& p) {
    Card(p, Palette::Cream());
    RaisedAt(p, 160.0f, 190.0f, 180.0f, 180.0f, 90.0f, SkyTones());
    Cloud(p, 160.0f, 196.0f, 120.0f, true);
    IconButton(p, 400.0f, 190.0f, 90.0f, LookNames::ICON_MENU);
    Belt(p, 320.0f, 300.0f, 160.0f, 40.0f, {"2", "B", "-1"}, 1);
    RaisedAt(p, 640.0f, 190.0f, 180.0f, 180.0f, 90.0f, LookStyle::PinkTones());
    Mini m(2, {"3 .", ". -1"}, 0);
    DrawBoard(p, m, 590.0f, 140.0f, 50.0f, true, false);
    {
        Path sweep;
        // A broad half-clear curve across the board stands for wiping it, so it has to come after
        // the board.
        sweep.MoveTo(585.0f, 250.0f).QuadTo(640.0f, 200.0f, 705.0f, 128.0f);
        p.c().Stroke(sweep, WhiteA(0.85f), LookStyle::Stroke(16.0f));
    }
}

// 24: the template window: the pieces of the belt.
void Templates(Picture& p) {
    Card(p, Backdrop(true));
    Panel(p, 60.0f, 36.0f, 680.0f, 328.0f);
    const char* tokens[] = {"1", "-1", "5", "-3", "L2", "B", "LB", "./b", "./z", "./s"};
    int face = 0;
    // Ten tokens in two rows of five; the count has to match the array. Index 7 gives column 2 and
    // row 1, so x = 400 and y = 230.
    for (int i = 0; i < 10; ++i) {
        const float x = 140.0f + static_cast<float>(i % 5) * 130.0f, y = 110.0f + static_cast<float>(i / 5) * 120.0f;
        RaisedAt(p, x, y, 112.0f, 104.0f, 22.0f, i == 2 ? LookStyle::YellowTones() : LookStyle::CreamTones());
        Mini one(1, {tokens[i]}, face++);
        // A token holds either a trap or a piece here, so one of the two loops draws something and
        // the other finds only walls or nothing.
        for (const BoardRules::Trap& trap : one.Board().Traps()) {
            if (one.Inside(trap.tile)) p.Put(TrapLook(trap), x, y, 80.0f);
        }
        for (size_t k = 0; k < one.Board().pieceCount; ++k) {
            if (one.Inside(one.Board().pieces[k].tile)) DrawPiece(p, x, y, 80.0f, one.Board().pieces[k], one.Face(k));
        }
    }
    TapMark(p, 300.0f, 130.0f, 18.0f);
    // The add slot.
    RaisedAt(p, 270.0f, 318.0f, 150.0f, 60.0f, 24.0f, LookStyle::YellowTones());
    Path plus;
    plus.MoveTo(270.0f, 300.0f).LineTo(270.0f, 336.0f);
    plus.MoveTo(252.0f, 318.0f).LineTo(288.0f, 318.0f);
    p.c().Stroke(plus, Palette::Ink(), LookStyle::Stroke(9.0f));
    RaisedAt(p, 530.0f, 318.0f, 150.0f, 60.0f, 24.0f, LookStyle::PinkTones());
    Trash(p, 530.0f, 316.0f, 40.0f);
}

// The one table of pictures, built on the first call. Find and Numbers both read it, so a new
// picture needs a painter and one entry here. The number, not the position, is what counts for the
// lookup.
const std::vector<std::pair<int, Painter>>& Pictures() {
    static const std::vector<std::pair<int, Painter>> pictures = {
        {1, SwipeAndMerge}, {2, Steps},     {3, SwitchModes}, {4, Infinity},     {5, Locks},        {6, Blocks},
        {7, Bolts},         {8, ZeroTraps}, {9, WorldOpen},   {10, SwitchBlock}, {11, EditOpen},    {12, Unlocks},
        {13, StageButtons}, {14, Totals},   {15, WorldTabs},  {16, StageInfo},   {17, WorldTools},  {18, Slots},
        {19, Upload},       {20, BeltDrag}, {21, PieceEdit},  {22, TestPlay},    {23, EditButtons}, {24, Templates},
    };
    return pictures;
}

}  // namespace

std::string HelpLooks::ImageName(int number) {
    char digits[16];
    // Pads to three digits, so 7 becomes "007" and 12 becomes "012". The buffer has room for any
    // int.
    std::snprintf(digits, sizeof digits, "%03d", number);
    return std::string(Define::RES_HELP_IMAGE) + digits;
}

const std::vector<int>& HelpLooks::Numbers() {
    // Taken from the table once, so the list of numbers cannot drift away from the pictures that
    // exist.
    static const std::vector<int> numbers = [] {
        std::vector<int> out;
        for (const auto& [number, paint] : Pictures()) out.push_back(number);
        return out;
    }();
    return numbers;
}

bool HelpLooks::Has(int number) {
    const auto& numbers = Numbers();
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// Returns the picture as a sprite held by the library, painting it on first use, or null for a
// number without a painter. The looks must be in the library beforehand: Put passes over one that
// is not there, and the finished picture is then reused as it is.
const engine::Sprite* HelpLooks::Find(engine::SpriteLibrary& library, int number) {
    const auto& pictures = Pictures();
    auto it = std::find_if(pictures.begin(), pictures.end(),
                           [number](const auto& picture) { return picture.first == number; });
    if (it == pictures.end()) return nullptr;
    const std::string name = ImageName(number);
    const float ppu = library.uiPixelsPerUnit;
    // A picture keeps the scale it was drawn at; another scale draws it again.
    if (const engine::Sprite* sprite = library.Find(name); sprite && sprite->pixelsPerUnit == ppu) return sprite;
    // Drawn as the book draws an interface look: whole pixels, the picture scaled to fill them.
    engine::Sprite sprite;
    // Rounded to whole pixels and at least 1, so even a tiny scale gives a bitmap that can be
    // drawn on.
    const int width = std::max(1, static_cast<int>(std::lround(W * ppu)));
    sprite.bitmap = engine::Bitmap(width, std::max(1, static_cast<int>(std::lround(H * ppu))));
    sprite.pixelsPerUnit = ppu;
    {
        // The scale is taken from the rounded width and not from ppu. If W * ppu comes to 400.4,
        // the bitmap is 400 wide and the scale 400 / W, so the picture fills it to the edge. The
        // inner block ends the Picture, which refers to the bitmap, before the sprite is moved
        // away.
        Picture picture(library, sprite.bitmap, static_cast<float>(sprite.bitmap.width) / W);
        it->second(picture);
    }
    // The local sprite is empty after the move, so the result is looked up again and points to the
    // library's own copy.
    library.Add(name, std::move(sprite));
    return library.Find(name);
}
