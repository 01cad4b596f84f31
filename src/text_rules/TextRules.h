// Text rules: the code alphabet, random stage codes, and how codes and names are checked and repaired.
#pragma once

#include <string>
#include <string_view>

#include "core/rules/Proc.h"

namespace base {
class Random;
}

namespace Proc {

// The characters of stage codes and names, in the order codes are drawn from.
inline constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Six characters drawn from ALPHABET with the game's random source.
std::string GetStageCode(base::Random& random);
// True for exactly EDIT_STAGE_CODE_LENGTH ALPHABET characters: a code a stage link may name.
bool IsStageCode(std::string_view text);
// True for an ALPHABET character, or a space when `isSpace`. Characters are Unicode code points.
bool CheckCharType(char32_t checkChar, bool isSpace);
// The input filter of the stage name field: the character, or 0 to drop it.
char32_t StageNameValidate(char32_t charToValidate);
// The first character of `text` that CheckCharType refuses (an invalid byte reads as U+FFFD), or 0.
char32_t FirstRefusedChar(std::string_view text, bool isSpace);
// Cuts `text` to `max` characters (with `isSpace`, spaces at either end are then trimmed), then gives `defaultText`
// when it is shorter than `min` or any character fails CheckCharType. Characters are counted as code points of the
// UTF-8 text.
std::string ConvertText(std::string_view text, const std::string& defaultText, int min, int max, bool isSpace);

// A new code from `random` when the text is not one.
std::string ConvertCode(std::string_view text, base::Random& random);
std::string ConvertStageName(std::string_view text);
// `playerName`: the stored player name, which an unusable editor or sponsor name falls back to.
std::string ConvertEditorName(std::string_view text, const std::string& playerName);
std::string ConvertPlayerName(std::string_view text);
std::string ConvertSponsorName(std::string_view text, const std::string& playerName);

}  // namespace Proc
