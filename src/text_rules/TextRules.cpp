// Text rules over UTF-8 texts, counted in code points.
#include "text_rules/TextRules.h"

#include <algorithm>
#include <vector>

#include "base/Random.h"

namespace Proc {
namespace {

// Checks codes and names and replaces unusable ones with a default. ConvertText does the shared
// work: it decodes the text, cuts it, trims it if spaces are allowed, then tests each character
// with CheckCharType. The Convert functions for codes and names differ only in the default, the
// length limit and whether spaces pass. No state is kept between calls; drawing a code advances
// the caller's random source.
constexpr const char* _STAGE_NAME_DEFAULT = "MY STAGE";
constexpr const char* _PLAYER_NAME_DEFAULT = "VANTILE";
constexpr char32_t _INVALID = 0xFFFD;

struct CodePoint {
    char32_t value;
    size_t end;  // byte offset just past it
};

// Splits UTF-8 into code points; each byte of a broken sequence counts as one invalid character.
std::vector<CodePoint> Decode(std::string_view text) {
    std::vector<CodePoint> points;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        char32_t value = lead;
        // 0xC0 and 0xC1 could only start overlong forms and bytes from 0xF5 up would pass
        // U+10FFFF, so they fall to the invalid branch together with stray continuation bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        } else if (lead >= 0x80) {
            points.push_back({_INVALID, i + 1});
            ++i;
            continue;
        }
        // Tested before the loop, so a sequence cut off by the end of the text is never read past
        // it.
        bool ok = i + length <= text.size();
        for (size_t k = 1; ok && k < length; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042.
            value = (value << 6) | (cont & 0x3F);
        }
        // Two-byte forms need no test here, since their lead bytes start at 0xC2.
        const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
        if (!ok || overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            points.push_back({_INVALID, i + 1});
            // Only one byte is skipped, so a valid character after a broken lead survives: E3 41
            // reads as U+FFFD, then 'A'.
            ++i;
            continue;
        }
        points.push_back({value, i + length});
        i += length;
    }
    return points;
}

}  // namespace

std::string GetStageCode(base::Random& random) {
    std::string code;
    code.reserve(Define::EDIT_STAGE_CODE_LENGTH);
    for (int i = 0; i < Define::EDIT_STAGE_CODE_LENGTH; ++i)
        code += ALPHABET[static_cast<size_t>(random.Range(0, static_cast<int>(ALPHABET.size())))];
    return code;
}

// Counting bytes is enough because ALPHABET is ASCII: any byte of a longer character fails the
// search.
bool IsStageCode(std::string_view text) {
    return text.size() == static_cast<size_t>(Define::EDIT_STAGE_CODE_LENGTH) &&
           text.find_first_not_of(ALPHABET) == std::string_view::npos;
}

bool CheckCharType(char32_t checkChar, bool isSpace) {
    if (checkChar == U' ' && isSpace) return true;
    // Must come before the narrowing cast, which would turn U+0141 into 0x41 and pass it as 'A'.
    if (checkChar >= 0x80) return false;
    return ALPHABET.find(static_cast<char>(checkChar)) != std::string_view::npos;
}

char32_t StageNameValidate(char32_t charToValidate) { return CheckCharType(charToValidate, true) ? charToValidate : 0; }

char32_t FirstRefusedChar(std::string_view text, bool isSpace) {
    for (const CodePoint& point : Decode(text)) {
        if (!CheckCharType(point.value, isSpace)) return point.value;
    }
    return 0;
}

std::string ConvertText(std::string_view text, const std::string& defaultText, int min, int max, bool isSpace) {
    std::vector<CodePoint> points = Decode(text);
    // A negative max means no cut. The cut comes before the trim, so leading spaces use up the
    // limit: two spaces and "ABCD" with max 4 end as "AB".
    if (max >= 0 && points.size() > static_cast<size_t>(max)) {
        points.resize(static_cast<size_t>(max));
        text = text.substr(0, points.empty() ? 0 : points.back().end);
    }
    // A cut that ends on a space would keep it: trim the ends so no name shows a stray space.
    if (isSpace) {
        size_t start = 0;
        while (start < points.size() && points[start].value == U' ') ++start;
        size_t end = points.size();
        while (end > start && points[end - 1].value == U' ') --end;
        // Code point positions become byte offsets here: " AB C " has start 1 and end 5, giving
        // bytes 1 to 5, "AB C". A text of spaces alone gives from equal to to, so it becomes
        // empty.
        const size_t from = start == 0 ? 0 : points[start - 1].end;
        const size_t to = end == 0 ? 0 : points[end - 1].end;
        text = text.substr(from, to > from ? to - from : 0);
        points = std::vector<CodePoint>(points.begin() + static_cast<std::ptrdiff_t>(start),
                                        points.begin() + static_cast<std::ptrdiff_t>(end));
    }
    // A negative min is raised to 0 first, as the cast would make it a huge length.
    if (points.size() < static_cast<size_t>(std::max(min, 0))) return defaultText;
    for (const CodePoint& point : points) {
        if (!CheckCharType(point.value, isSpace)) return defaultText;
    }
    return std::string(text);
}

// The default code is drawn on every call, used or not, so the random sequence does not depend
// on whether the text was valid.
std::string ConvertCode(std::string_view text, base::Random& random) {
    return ConvertText(text, GetStageCode(random), 1, Define::EDIT_STAGE_CODE_LENGTH, false);
}

std::string ConvertStageName(std::string_view text) {
    return ConvertText(text, _STAGE_NAME_DEFAULT, 1, Define::EDIT_STAGE_NAME_LENGTH, true);
}

// The fallback is returned as given, without the length or character checks.
std::string ConvertEditorName(std::string_view text, const std::string& playerName) {
    return ConvertText(text, playerName, 1, Define::MAX_NAME_LENGTH, false);
}

std::string ConvertPlayerName(std::string_view text) {
    return ConvertText(text, _PLAYER_NAME_DEFAULT, 1, Define::MAX_NAME_LENGTH, false);
}

std::string ConvertSponsorName(std::string_view text, const std::string& playerName) {
    return ConvertText(text, playerName, 1, Define::MAX_NAME_LENGTH, false);
}

}  // namespace Proc
