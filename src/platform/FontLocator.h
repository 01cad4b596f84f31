// Finds an installed font file through fontconfig.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct FontFace {
    std::string path;
    int index = 0;  // face inside a collection (.ttc)
    std::string family;
};

// The game's text is Latin and Japanese (kana and kanji) with the infinity sign.
inline constexpr std::u32string_view GAME_TEXT_SAMPLE = U"Aaあア漢∞";
inline constexpr const char* GAME_FONT_FAMILY = "Noto Sans CJK JP";

// The best installed face for `family` that has every character of `sample`; false (with the
// reason in error) when no installed font covers them.
bool FindFont(const std::string& family, std::u32string_view sample, FontFace& out, std::string& error);

}  // namespace platform
