// Contact sheet composition for review.
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/SpriteLibrary.h"
#include "engine/raster/Canvas.h"
#include "looks/LookNames.h"
#include "looks/Looks.h"

namespace lookstest {
namespace {

// The library the sheet is being made of, for the drawing helpers below.
const engine::SpriteLibrary& Library(const engine::SpriteLibrary* use = nullptr) {
    // The pointer is kept between calls: MakeContactSheet passes the library once, and the helpers
    // then call with no argument to get it back. A call without an argument before that would
    // dereference null. Only the address is stored, so the library has to stay alive while the
    // sheet is drawn.
    static const engine::SpriteLibrary* library = nullptr;
    if (use) library = use;
    return *library;
}

using engine::raster::Rgba;

// Bilinear, source-over; (cx, cy) is where the sprite's centre lands, `scale` output px per bitmap px.
void Blit(engine::Bitmap& dst, const engine::Bitmap& src, float cx, float cy, float scale, float rotation = 0.0f,
          Rgba tint = {1, 1, 1, 1}) {
    const float cs = std::cos(rotation), sn = std::sin(rotation);
    // Half the sprite's diagonal, so the square around (cx, cy) holds the sprite at any rotation.
    // A 30 by 40 bitmap at scale 2 has a diagonal of 50 and gives 50 output pixels each way. The
    // bounds are then cut to the sheet, and a sprite wholly outside it leaves the loops empty.
    const float half = 0.5f * std::sqrt(static_cast<float>(src.width * src.width + src.height * src.height)) * scale;
    const int x0 = std::max(0, static_cast<int>(cx - half)), x1 = std::min(dst.width, static_cast<int>(cx + half) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - half)), y1 = std::min(dst.height, static_cast<int>(cy + half) + 1);
    auto texel = [&](int x, int y) -> Rgba {
        // Neighbours past the edge count as the empty colour, which softens the sprite's outline
        // and keeps At inside the bitmap.
        if (x < 0 || y < 0 || x >= src.width || y >= src.height) return {};
        return engine::raster::Unpack(src.At(x, y));
    };
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Works backwards from each output pixel to the bitmap, so rotation and enlargement
            // leave no holes. The 0.5 takes the pixel's centre, and scale must not be zero.
            const float dx = (static_cast<float>(x) + 0.5f - cx) / scale,
                        dy = (static_cast<float>(y) + 0.5f - cy) / scale;
            // Undoes the rotation, then moves the origin from the sprite's centre to its first
            // texel's centre. With a width of 4, cx 10, scale 1 and no rotation, output pixel 8
            // gives dx -1.5 and u = -1.5 + 2 - 0.5 = 0, exactly texel 0.
            const float u = cs * dx + sn * dy + static_cast<float>(src.width) * 0.5f - 0.5f;
            const float v = -sn * dx + cs * dy + static_cast<float>(src.height) * 0.5f - 0.5f;
            // Floor is needed because a plain cast rounds towards zero: u = -0.25 must give texel
            // -1 with fraction 0.75, not texel 0 with a negative fraction.
            const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
            const float fu = u - static_cast<float>(iu), fv = v - static_cast<float>(iv);
            const Rgba t[4] = {texel(iu, iv), texel(iu + 1, iv), texel(iu, iv + 1), texel(iu + 1, iv + 1)};
            const float w[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
            Rgba sum{};
            for (int k = 0; k < 4; ++k) {
                // Colours are weighted by alpha as well as by distance, so the hidden colour of
                // transparent texels does not bleed into the edge.
                const float a = t[k].a * w[k];
                sum.r += t[k].r * a;
                sum.g += t[k].g * a;
                sum.b += t[k].b * a;
                sum.a += a;
            }
            // Nothing visible here; leaving now also avoids the division by zero below.
            if (sum.a <= 0.0f) continue;
            // Dividing by the summed alpha restores the plain colour. An opaque white texel at
            // half weight beside a transparent one sums to 0.5 in both, giving white again at
            // coverage 0.5. The alpha goes in as coverage, so the colour itself is passed as
            // opaque.
            const Rgba c{tint.r * sum.r / sum.a, tint.g * sum.g / sum.a, tint.b * sum.b / sum.a, 1.0f};
            dst.At(x, y) = engine::raster::BlendOver(dst.At(x, y), c, sum.a * tint.a);
        }
    }
}

void Put(engine::Bitmap& dst, const char* name, float cx, float cy, float scale, float rotation = 0.0f,
         Rgba tint = {1, 1, 1, 1}) {
    const engine::Sprite* s = Library().Find(name);
    // A name the library lacks draws nothing, leaving a gap in the picture instead of stopping it.
    if (s) Blit(dst, s->bitmap, cx, cy, scale, rotation, tint);
}

// The right and bottom edges are exclusive and the rectangle is clipped to the bitmap. Pixels are
// overwritten, not blended.
void FillRect(engine::Bitmap& dst, int x0, int y0, int x1, int y1, Rgba c) {
    for (int y = std::max(0, y0); y < std::min(dst.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(dst.width, x1); ++x) dst.At(x, y) = engine::raster::Pack(c);
    }
}

// Stretches a sprite over (x, y, w, h) keeping its nine-slice borders, as interface images do.
void NineSlice(engine::Bitmap& dst, const char* name, int x, int y, int w, int h) {
    const engine::Sprite* sp = Library().Find(name);
    if (!sp) return;
    const engine::Bitmap& src = sp->bitmap;
    // The borders are stored as left, bottom, right, top.
    const int l = static_cast<int>(sp->border[0]), b = static_cast<int>(sp->border[1]);
    const int r = static_cast<int>(sp->border[2]), t = static_cast<int>(sp->border[3]);
    auto map = [](int d, int size, int lo, int hi, int srcSize) {
        // Both border strips are copied one to one and only the middle is stretched. With size
        // 440, borders of 40 and a source of 100, d = 10 reads 10, d = 430 reads 90, and d = 220
        // reads 40 + 180 * 20 / 360 = 50.
        if (d < lo) return d;
        if (d >= size - hi) return srcSize - (size - d);
        const int mid = size - lo - hi, srcMid = srcSize - lo - hi;
        return lo + (d - lo) * srcMid / std::max(1, mid);
    };
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int px = x + i, py = y + j;
            // Clipped pixel by pixel, so i and j still count from the target's own corner and the
            // borders stay in place when part of it lies outside.
            if (px < 0 || py < 0 || px >= dst.width || py >= dst.height) continue;
            // Rows run downwards, so the top border is the near one and the bottom border the far
            // one.
            const uint32_t s = src.At(map(i, w, l, r, src.width), map(j, h, t, b, src.height));
            dst.At(px, py) = engine::raster::BlendOver(dst.At(px, py), engine::raster::Unpack(s), 1.0f);
        }
    }
}

// The play screen's controls and a window, assembled as the screens use them.
void Interface(engine::Bitmap& dst, int x0, int y0, int w, int h) {
    // The left half has the plus backdrop and the right half the minus one, so each control can be
    // seen on its own colour.
    FillRect(dst, x0, y0, x0 + w / 2, y0 + h, Rgba::Rgb(81, 173, 33));
    FillRect(dst, x0 + w / 2, y0, x0 + w, y0 + h, Rgba::Rgb(201, 144, 31));
    const float fx = static_cast<float>(x0), fy = static_cast<float>(y0);
    constexpr float DEG = 3.14159265f / 180.0f;
    // The switch in plus mode (sign 0°, bar −45°) and in minus mode (sign 45°, bar 45°); the
    // preview turns clockwise for positive angles, so the engine's angles are negated.
    struct Mode {
        float x, sign, bar;
    };
    for (const Mode& m : {Mode{120.0f, 0.0f, 45.0f}, Mode{1240.0f, -45.0f, -45.0f}}) {
        // Later calls cover earlier ones, so the order is base, bar, sign. Bar and sign share a
        // centre 6 px above the base's.
        Put(dst, LookNames::PLAY_SWITCH_BASE, fx + m.x, fy + 125.0f, 1.0f);
        Put(dst, LookNames::PLAY_SWITCH_BAR, fx + m.x, fy + 119.0f, 1.0f, m.bar * DEG);
        Put(dst, LookNames::PLAY_SWITCH_SIGN, fx + m.x, fy + 119.0f, 1.0f, m.sign * DEG);
    }
    const char* buttons[] = {LookNames::PLAY_UNDO, LookNames::PLAY_RETRY, LookNames::PLAY_MENU};
    for (int i = 0; i < 3; ++i) Put(dst, buttons[i], fx + 70.0f + 125.0f * static_cast<float>(i), fy + 335.0f, 0.8f);
    Put(dst, LookNames::UI_INFINITY, fx + 300.0f, fy + 70.0f, 1.0f);
    Put(dst, LookNames::UI_INFINITY_DARK, fx + 1050.0f, fy + 70.0f, 1.0f);
    Put(dst, LookNames::PLAY_STOP, fx + 1240.0f, fy + 335.0f, 0.8f);
    // The result ring with its burst.
    Put(dst, LookNames::RESULT_RING, fx + 1050.0f, fy + 250.0f, 0.42f, 0.0f, Rgba{1, 1, 1, 0.4f});
    engine::raster::Rgba tints[3] = {Rgba::Rgb(255, 227, 90), Rgba::Rgb(241, 247, 170), Rgba::Rgb(255, 255, 255)};
    for (int i = 0; i < 14; ++i) {
        // Fourteen steps of 0.45 radians end at 5.85, just short of a full turn, while the radius
        // cycles through 60 to 104 px so that the burst looks scattered.
        const float a = static_cast<float>(i) * 0.45f, r = 60.0f + 11.0f * static_cast<float>(i % 5);
        Put(dst, i % 2 ? LookNames::PARTICLE_SIGN : LookNames::PARTICLE_SQUARE, fx + 1050.0f + r * std::cos(a),
            fy + 250.0f + r * std::sin(a), 0.35f + 0.04f * static_cast<float>(i % 4), a,
            Rgba{tints[i % 3].r, tints[i % 3].g, tints[i % 3].b, 0.9f});
    }
    // A window stretched by its nine-slice borders, with icons, buttons and settings controls.
    const int px = x0 + 450, py = y0 + 15;
    NineSlice(dst, LookNames::UI_PANEL, px, py, 440, 390);
    NineSlice(dst, LookNames::UI_PANEL_INNER, px + 40, py + 40, 360, 140);
    Put(dst, LookNames::UI_STAR, static_cast<float>(px + 100), static_cast<float>(py + 110), 0.8f);
    // This look and the mark are drawn white, so the tint gives them their brown.
    Put(dst, LookNames::UI_LIKE, static_cast<float>(px + 180), static_cast<float>(py + 110), 0.7f, 0.0f,
        Rgba::Rgb(114, 64, 30));
    Put(dst, LookNames::UI_MARK, static_cast<float>(px + 260), static_cast<float>(py + 110), 0.7f, 0.0f,
        Rgba::Rgb(114, 64, 30));
    Put(dst, LookNames::UI_LOCK, static_cast<float>(px + 340), static_cast<float>(py + 110), 0.7f);
    NineSlice(dst, LookNames::UI_BUTTON, px + 30, py + 195, 185, 128);
    NineSlice(dst, LookNames::UI_BUTTON_PINK, px + 225, py + 195, 185, 128);
    NineSlice(dst, LookNames::UI_SLIDER_TRACK, px + 40, py + 330, 260, 36);
    // The fill ends at px + 40 + 150 = px + 190, which is where the knob is centred.
    NineSlice(dst, LookNames::UI_SLIDER_FILL, px + 40, py + 330, 150, 36);
    Put(dst, LookNames::UI_SLIDER_KNOB, static_cast<float>(px + 190), static_cast<float>(py + 348), 0.8f);
    Put(dst, LookNames::UI_TOGGLE_ON, static_cast<float>(px + 355), static_cast<float>(py + 348), 0.55f);
}

// One piece as the piece view assembles it; `tile` px per tile.
void Piece(engine::Bitmap& dst, float cx, float cy, float tile, int number, int face, bool lock) {
    // One world unit is one tile, so k turns bitmap pixels of looks drawn at scale 1 into output
    // pixels.
    const float k = tile / Looks::WORLD_PIXELS_PER_UNIT;
    const int m = std::abs(number);
    // The layers go from bottom to top: body, face, corner sign, number, lock. Offsets are
    // fractions of a tile with y growing downwards, so the face sits above the centre and the
    // number below it.
    Put(dst,
        number > 0    ? LookNames::PIECE_BODY_PLUS
        : number == 0 ? LookNames::PIECE_BODY_ZERO
                      : LookNames::PIECE_BODY_MINUS,
        cx, cy, k);
    Put(dst, LookNames::FACES[face], cx, cy - 0.17f * tile, k);
    Put(dst,
        number > 0    ? LookNames::PIECE_SIGN_PLUS
        : number == 0 ? LookNames::PIECE_SIGN_ZERO
                      : LookNames::PIECE_SIGN_MINUS,
        cx - 0.29f * tile, cy - 0.29f * tile, k);
    const float dy = 0.14f * tile;
    // Magnitudes from 100 up show the infinity look, so 100 and -100 differ only in body and sign.
    // 42 splits into digits 4 and 2, and 0 uses the single-digit branch.
    if (m >= 100) {
        Put(dst, LookNames::PIECE_INFINITY, cx, cy + dy, k);
    } else if (m >= 10) {
        Put(dst, LookNames::DIGITS[m / 10], cx - 0.13f * tile, cy + dy, k);
        Put(dst, LookNames::DIGITS[m % 10], cx + 0.13f * tile, cy + dy, k);
    } else {
        Put(dst, LookNames::DIGITS[m], cx, cy + dy, k);
    }
    if (lock) Put(dst, LookNames::PIECE_LOCK, cx, cy, k);
}

void Board(engine::Bitmap& dst, int x0, int y0, int w, int h, Rgba backdrop, bool plus) {
    FillRect(dst, x0, y0, x0 + w, y0 + h, backdrop);
    // The tile size is fixed and four columns by four rows are used, so the contents need 600 by
    // 600 px; a larger w only widens the backdrop.
    const float tile = 150.0f;
    auto at = [&](float tx, float ty) {
        // Gives the centre of a tile: tile (0, 0) is 75 px right of and below the board's corner.
        return std::pair<float, float>{static_cast<float>(x0) + (tx + 0.5f) * tile,
                                       static_cast<float>(y0) + (ty + 0.5f) * tile};
    };
    // Backdrop decoration.
    Put(dst, LookNames::BG_SQUARE, static_cast<float>(x0) + 80.0f, static_cast<float>(y0) + 90.0f, 0.5f, 0.3f);
    // On the minus board the plus is turned by about 45 degrees into a cross, as the switch's sign
    // is.
    Put(dst, LookNames::BG_SIGN_PLUS, static_cast<float>(x0 + w) - 60.0f, static_cast<float>(y0) + 70.0f, 0.4f,
        plus ? 0.0f : -0.785f);
    // Covers one and two digits, both signs, zero, both infinities and 99, the largest number
    // shown in digits.
    const int numbers[] = {7, 42, -3, 0, 100, -100, 5, 99};
    for (int i = 0; i < 8; ++i) {
        auto [x, y] = at(static_cast<float>(i % 4), static_cast<float>(i / 4));
        Piece(dst, x, y, tile, numbers[i], i % 6, i == 6);
    }
    // Six looks fill the third row and the first two tiles of the fourth; the streaks below take
    // the next free tile, (2, 3).
    const char* row[] = {LookNames::BLOCK,      LookNames::BOLT,      LookNames::ZERO_TRAP,
                         LookNames::SWITCH_OFF, LookNames::SWITCH_ON, LookNames::SWITCH_BLOCK};
    for (int i = 0; i < 6; ++i) {
        auto [x, y] = at(static_cast<float>(i % 4), static_cast<float>(2 + i / 4));
        Put(dst, row[i], x, y, 1.0f);
    }
    auto [sx, sy] = at(2.0f, 3.0f);
    Put(dst, LookNames::STREAK, sx, sy, 0.22f, 0.3f);
    Put(dst, LookNames::STREAK, sx + 40.0f, sy + 20.0f, 0.16f, 0.8f);
}

}  // namespace

engine::Bitmap MakeContactSheet(const engine::SpriteLibrary& library) {
    // Must come before any drawing, since Put and NineSlice look sprites up through it.
    Library(&library);
    const auto& all = library.All();
    const int cell = 170, columns = 8;
    // Rounds up so that a part-filled row gets its space: 9 looks give (9 + 7) / 8 = 2 rows.
    const int rows = static_cast<int>((all.size() + columns - 1) / columns);
    const int boardW = 600, boardH = 600;
    const int uiH = 420;
    // The boards, a 20 px gap, the interface strip and another gap put the grid at 600 + 20 + 420
    // + 20 = 1060.
    const int gridTop = boardH + 20 + uiH + 20;
    engine::Bitmap sheet(cell * columns, gridTop + rows * cell);
    FillRect(sheet, 0, 0, sheet.width, sheet.height, Rgba::Rgb(60, 50, 44));
    Board(sheet, 0, 0, boardW, boardH, Rgba::Rgb(81, 173, 33), true);
    Board(sheet, boardW + 20, 0, sheet.width - boardW - 20, boardH, Rgba::Rgb(201, 144, 31), false);
    Interface(sheet, 0, boardH + 20, sheet.width, uiH);
    int i = 0;
    for (const auto& [name, sprite] : all) {
        const int cx0 = (i % columns) * cell, cy0 = gridTop + (i / columns) * cell;
        // Adding the row to the column makes a checkerboard; with eight columns, the running index
        // alone would give vertical stripes.
        const bool dark = (i / columns + i % columns) % 2 == 0;
        FillRect(sheet, cx0 + 2, cy0 + 2, cx0 + cell - 2, cy0 + cell - 2,
                 dark ? Rgba::Rgb(81, 173, 33) : Rgba::Rgb(201, 144, 31));
        // Only shrinks, leaving a 6 px margin on each side: a look 316 px wide is halved to 158,
        // while a small one keeps its size.
        const float fit = std::min(1.0f, static_cast<float>(cell - 12) /
                                             static_cast<float>(std::max(sprite.bitmap.width, sprite.bitmap.height)));
        Blit(sheet, sprite.bitmap, static_cast<float>(cx0) + cell * 0.5f, static_cast<float>(cy0) + cell * 0.5f, fit);
        ++i;
    }
    return sheet;
}

}  // namespace lookstest
