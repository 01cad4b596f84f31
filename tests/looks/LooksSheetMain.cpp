// Writes the contact sheet of every look to a PNG file: looks_sheet OUT.png [scale].
#include <cstdio>
#include <cstdlib>

#include "ContactSheet.h"
#include "PngWriter.h"
#include "looks/Looks.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: looks_sheet OUT.png [scale]\n");
        return 2;
    }
    Looks::DrawAll(argc > 2 ? std::strtof(argv[2], nullptr) : 1.0f);
    if (!lookstest::WritePng(argv[1], lookstest::MakeContactSheet())) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
