// vantile-tool web-icons DIR: the web page's home-screen icons, a plus piece of the game's own
// looks on the plus-mode green, drawn by the game's rasteriser.
#include <cmath>
#include <cstdio>
#include <string>

#include "CommandRegistry.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/raster/Canvas.h"
#include "looks/LookNames.h"
#include "looks/Looks.h"
#include "looks/Palette.h"
#include "platform/PngCodec.h"

namespace {

constexpr const char* USAGE = "web-icons DIR";

struct Icon {
    const char* file;
    int size;
    float pieceShare;  // the piece's width as a share of the icon
};

// Maskable icons keep their picture inside the middle 80 % that every launcher shape shows.
constexpr Icon ICONS[] = {{"icon-180.png", 180, 0.72f},
                          {"icon-192.png", 192, 0.72f},
                          {"icon-512.png", 512, 0.72f},
                          {"icon-maskable-512.png", 512, 0.5f}};

// Places a world look with its centre at (cx, cy) tiles from the piece's centre (y up).
void Place(const engine::SpriteLibrary& library, engine::Bitmap& icon, const char* name, float centreX, float centreY,
           float tilePx, float dx, float dy) {
    const engine::Sprite* sprite = library.Find(name);
    if (!sprite) return;
    const engine::Bitmap& b = sprite->bitmap;
    const float x = centreX + dx * tilePx - static_cast<float>(b.width) * 0.5f;
    const float y = centreY - dy * tilePx - static_cast<float>(b.height) * 0.5f;
    engine::raster::DrawBitmap(icon, b, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

engine::Bitmap Draw(const Icon& spec) {
    const float tilePx = static_cast<float>(spec.size) * spec.pieceShare;
    engine::SpriteLibrary library;
    Looks::DrawAll(library, tilePx / Looks::WORLD_PIXELS_PER_UNIT);
    engine::Bitmap icon(spec.size, spec.size);
    engine::raster::Canvas canvas(icon);
    canvas.Clear(Palette::Green());
    const float c = static_cast<float>(spec.size) * 0.5f;
    Place(library, icon, LookNames::PIECE_BODY_PLUS, c, c, tilePx, 0.0f, 0.0f);
    Place(library, icon, LookNames::FACES[0], c, c, tilePx, 0.0f, 0.17f);
    Place(library, icon, LookNames::PIECE_SIGN_PLUS, c, c, tilePx, -0.29f, 0.29f);
    Place(library, icon, LookNames::DIGITS[3], c, c, tilePx, 0.0f, -0.14f);
    return icon;
}

int Run(const tool::Args& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: vantile-tool %s\n", USAGE);
        return 2;
    }
    for (const Icon& spec : ICONS) {
        std::string error;
        const std::string path = args[0] + "/" + spec.file;
        if (!platform::WritePng(path, Draw(spec), error)) {
            std::fprintf(stderr, "vantile-tool web-icons: %s\n", error.c_str());
            return 2;
        }
    }
    return 0;
}

const tool::CommandRegistration REGISTER("web-icons", USAGE, Run);

}  // namespace
