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

using engine::raster::Rgba;

// Bilinear, source-over; (cx, cy) is where the sprite's centre lands, `scale` output px per bitmap px.
void Blit(engine::Bitmap& dst, const engine::Bitmap& src, float cx, float cy, float scale, float rotation = 0.0f) {
    const float cs = std::cos(rotation), sn = std::sin(rotation);
    const float half = 0.5f * std::sqrt(static_cast<float>(src.width * src.width + src.height * src.height)) * scale;
    const int x0 = std::max(0, static_cast<int>(cx - half)), x1 = std::min(dst.width, static_cast<int>(cx + half) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - half)), y1 = std::min(dst.height, static_cast<int>(cy + half) + 1);
    auto texel = [&](int x, int y) -> Rgba {
        if (x < 0 || y < 0 || x >= src.width || y >= src.height) return {};
        return engine::raster::Unpack(src.At(x, y));
    };
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / scale, dy = (static_cast<float>(y) + 0.5f - cy) / scale;
            const float u = cs * dx + sn * dy + static_cast<float>(src.width) * 0.5f - 0.5f;
            const float v = -sn * dx + cs * dy + static_cast<float>(src.height) * 0.5f - 0.5f;
            const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
            const float fu = u - static_cast<float>(iu), fv = v - static_cast<float>(iv);
            const Rgba t[4] = {texel(iu, iv), texel(iu + 1, iv), texel(iu, iv + 1), texel(iu + 1, iv + 1)};
            const float w[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
            Rgba sum{};
            for (int k = 0; k < 4; ++k) {
                const float a = t[k].a * w[k];
                sum.r += t[k].r * a;
                sum.g += t[k].g * a;
                sum.b += t[k].b * a;
                sum.a += a;
            }
            if (sum.a <= 0.0f) continue;
            const Rgba c{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1.0f};
            dst.At(x, y) = engine::raster::BlendOver(dst.At(x, y), c, sum.a);
        }
    }
}

void Put(engine::Bitmap& dst, const char* name, float cx, float cy, float scale, float rotation = 0.0f) {
    const engine::Sprite* s = engine::SpriteLibrary::Instance().Find(name);
    if (s) Blit(dst, s->bitmap, cx, cy, scale, rotation);
}

void FillRect(engine::Bitmap& dst, int x0, int y0, int x1, int y1, Rgba c) {
    for (int y = std::max(0, y0); y < std::min(dst.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(dst.width, x1); ++x) dst.At(x, y) = engine::raster::Pack(c);
    }
}

// One piece as the piece view assembles it; `tile` px per tile.
void Piece(engine::Bitmap& dst, float cx, float cy, float tile, int number, int face, bool lock) {
    const float k = tile / Looks::WORLD_PIXELS_PER_UNIT;
    const int m = std::abs(number);
    Put(dst, number > 0 ? LookNames::PIECE_BODY_PLUS : number == 0 ? LookNames::PIECE_BODY_ZERO : LookNames::PIECE_BODY_MINUS, cx, cy, k);
    Put(dst, LookNames::FACES[face], cx, cy - 0.17f * tile, k);
    Put(dst, number > 0 ? LookNames::PIECE_SIGN_PLUS : number == 0 ? LookNames::PIECE_SIGN_ZERO : LookNames::PIECE_SIGN_MINUS,
        cx - 0.3f * tile, cy - 0.3f * tile, k);
    const float dy = 0.14f * tile;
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
    const float tile = 150.0f;
    auto at = [&](float tx, float ty) { return std::pair<float, float>{static_cast<float>(x0) + (tx + 0.5f) * tile, static_cast<float>(y0) + (ty + 0.5f) * tile}; };
    // Backdrop decoration.
    Put(dst, LookNames::BG_SQUARE, static_cast<float>(x0) + 80.0f, static_cast<float>(y0) + 90.0f, 0.5f, 0.3f);
    Put(dst, LookNames::BG_SIGN_PLUS, static_cast<float>(x0 + w) - 60.0f, static_cast<float>(y0) + 70.0f, 0.4f, plus ? 0.0f : -0.785f);
    const int numbers[] = {7, 42, -3, 0, 100, -100, 5, 99};
    for (int i = 0; i < 8; ++i) {
        auto [x, y] = at(static_cast<float>(i % 4), static_cast<float>(i / 4));
        Piece(dst, x, y, tile, numbers[i], i % 6, i == 6);
    }
    const char* row[] = {LookNames::BLOCK, LookNames::BOLT, LookNames::ZERO_TRAP, LookNames::SWITCH_OFF, LookNames::SWITCH_ON,
                         LookNames::SWITCH_BLOCK};
    for (int i = 0; i < 6; ++i) {
        auto [x, y] = at(static_cast<float>(i % 4), static_cast<float>(2 + i / 4));
        Put(dst, row[i], x, y, 1.0f);
    }
    auto [sx, sy] = at(2.0f, 3.0f);
    Put(dst, LookNames::STREAK, sx, sy, 0.22f, 0.3f);
    Put(dst, LookNames::STREAK, sx + 40.0f, sy + 20.0f, 0.16f, 0.8f);
}

}  // namespace

engine::Bitmap MakeContactSheet() {
    const auto& all = engine::SpriteLibrary::Instance().All();
    const int cell = 170, columns = 8;
    const int rows = static_cast<int>((all.size() + columns - 1) / columns);
    const int boardW = 600, boardH = 600;
    engine::Bitmap sheet(cell * columns, boardH + 20 + rows * cell);
    FillRect(sheet, 0, 0, sheet.width, sheet.height, Rgba::Rgb(60, 50, 44));
    Board(sheet, 0, 0, boardW, boardH, Rgba::Rgb(81, 173, 33), true);
    Board(sheet, boardW + 20, 0, sheet.width - boardW - 20, boardH, Rgba::Rgb(201, 144, 31), false);
    int i = 0;
    for (const auto& [name, sprite] : all) {
        const int cx0 = (i % columns) * cell, cy0 = boardH + 20 + (i / columns) * cell;
        const bool dark = (i / columns + i % columns) % 2 == 0;
        FillRect(sheet, cx0 + 2, cy0 + 2, cx0 + cell - 2, cy0 + cell - 2, dark ? Rgba::Rgb(81, 173, 33) : Rgba::Rgb(201, 144, 31));
        const float fit = std::min(1.0f, static_cast<float>(cell - 12) / static_cast<float>(std::max(sprite.bitmap.width, sprite.bitmap.height)));
        Blit(sheet, sprite.bitmap, static_cast<float>(cx0) + cell * 0.5f, static_cast<float>(cy0) + cell * 0.5f, fit);
        ++i;
    }
    return sheet;
}

}  // namespace lookstest
