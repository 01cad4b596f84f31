// Writes the contact sheet of every look to a PNG file: looks_sheet OUT.png [scale [x y w h]]
// (the optional rectangle crops the sheet, for a close look at one part).
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ContactSheet.h"
#include "PngWriter.h"
#include "engine/assets/SpriteLibrary.h"
#include "looks/Looks.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: looks_sheet OUT.png [scale]\n");
        return 2;
    }
    engine::SpriteLibrary library;
    Looks::DrawAll(library, argc > 2 ? std::strtof(argv[2], nullptr) : 1.0f);
    engine::Bitmap sheet = lookstest::MakeContactSheet(library);
    if (argc > 6) {
        const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        const int w = std::min(std::atoi(argv[5]), sheet.width - x), h = std::min(std::atoi(argv[6]), sheet.height - y);
        engine::Bitmap crop(std::max(1, w), std::max(1, h));
        for (int j = 0; j < crop.height; ++j) {
            for (int i = 0; i < crop.width; ++i) crop.At(i, j) = sheet.At(x + i, y + j);
        }
        sheet = std::move(crop);
    }
    if (!lookstest::WritePng(argv[1], sheet)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
