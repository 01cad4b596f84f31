// Font lookup through fontconfig.
#include "platform/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace platform {
namespace {

// Finds an installed font face that can draw a given sample text. FindFont has fontconfig sort the
// faces by closeness to the wanted family, tests them in turn with Covers and lets Take copy out
// the first that passes. The strings Take reads belong to the pattern, so they are copied before
// it is destroyed. On failure out stays unchanged and error is set.
bool Covers(FcPattern* font, std::u32string_view sample) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) return false;
    for (char32_t c : sample) {
        if (!FcCharSetHasChar(chars, static_cast<FcChar32>(c))) return false;
    }
    return true;
}

bool Take(FcPattern* font, FontFace& out) {
    FcChar8* file = nullptr;
    // A face without a file is refused before out is touched, and the search goes on.
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcChar8* family = nullptr;
    FcPatternGetString(font, FC_FAMILY, 0, &family);
    out.path = reinterpret_cast<const char*>(file);
    out.index = index;
    out.family = family ? reinterpret_cast<const char*>(family) : "";
    return true;
}

}  // namespace

bool FindFont(const std::string& family, std::u32string_view sample, FontFace& out, std::string& error) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        error = "fontconfig could not load its configuration";
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    bool found = false;
    // The nearest faces first; the first one that has every sample character wins.
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off. Trimming drops faces that add no characters to the earlier ones,
    // yet such a face may be the first to hold the whole sample alone.
    if (FcFontSet* set = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
        for (int i = 0; i < set->nfont && !found; ++i) {
            // This makes a new pattern, destroyed in each round; set->fonts[i] stays with the set.
            FcPattern* font = FcFontRenderPrepare(config, pattern, set->fonts[i]);
            if (font && Covers(font, sample)) found = Take(font, out);
            if (font) FcPatternDestroy(font);
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (!found) error = "no installed font has the game's characters (install fonts-noto-cjk)";
    return found;
}

}  // namespace platform
