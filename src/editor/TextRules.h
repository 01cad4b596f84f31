// Text rules: the code alphabet, random stage codes, and how codes and names are checked and repaired.
#pragma once

#include <string>
#include <string_view>

#include "core/rules/Proc.h"
#include "save/SaveManager.h"

namespace Proc {

// The characters of stage codes and names, in the order codes are drawn from.
inline constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Six characters drawn from ALPHABET with the process random source.
std::string GetStageCode();
// True for an ALPHABET character, or a space when `isSpace`. Characters are Unicode code points.
bool CheckCharType(char32_t checkChar, bool isSpace);
// The input filter of the stage name field: the character, or 0 to drop it.
char32_t StageNameValidate(char32_t charToValidate);
// Cuts `text` to `max` characters, then gives `defaultText` when it is shorter than `min` or any
// character fails CheckCharType. Characters are counted as code points of the UTF-8 text.
std::string ConvertText(std::string_view text, const std::string& defaultText, int min, int max, bool isSpace);

std::string ConvertCode(std::string_view text);
std::string ConvertStageName(std::string_view text);
std::string ConvertEditorName(std::string_view text);
std::string ConvertPlayerName(std::string_view text);
std::string ConvertSponsorName(std::string_view text);

// Three rich-text lines: code, stage name and editor name with their labels.
std::string GetStageInfo(const SaveManager::SlotData& sd);

}  // namespace Proc
