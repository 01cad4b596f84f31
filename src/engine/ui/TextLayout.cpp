// Rich text and line breaking.
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/IFontService.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Turns tagged text into lines of positioned runs. LayoutText drives it: ParseRichText cuts the
// text into spans of one style, the spans are decoded into characters that remember their span and
// bytes, and each paragraph between line feeds is broken on its own. With wrapping, MakeAtoms
// finds the unbreakable pieces, SplitWideAtoms cuts those too wide for a line, and a greedy pass
// fills the lines. FinishLine then appends each line to the layout, whose running height places
// the next one. Measurer supplies the sizes throughout.
bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.empty() || hex[0] != '#') return false;
    hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 255, so the six-digit form is opaque.
    unsigned value[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned v = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char c = hex[i * 2 + k];
            unsigned d = 0;
            if (c >= '0' && c <= '9') {
                d = static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                d = static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                d = static_cast<unsigned>(c - 'A' + 10);
            } else {
                return false;
            }
            // The high digit comes first: "8f" gives 8 * 16 + 15 = 143.
            v = v * 16 + d;
        }
        value[i] = v;
    }
    out = {value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f};
    return true;
}

// Accepts a number only if strtof consumes the whole string, so "12px" fails, as do negative and
// non-finite values. The copy supplies the terminating zero that strtof needs and a string_view
// may lack. On failure out is left untouched.
bool ParseNumber(std::string_view s, float& out) {
    if (s.empty() || s.size() > 32) return false;
    const std::string copy(s);
    char* end = nullptr;
    const float v = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(v) || v < 0.0f) return false;
    out = v;
    return true;
}

struct Style {
    float sizeScale = 1.0f;
    bool hasColor = false;
    Color color;
};

// Applies a recognised tag to the style stacks; false leaves the tag as literal text.
bool ApplyTag(std::string_view tag, float fontSize, std::vector<float>& sizes,
              std::vector<std::pair<bool, Color>>& colors) {
    // Reported as recognised without touching the stacks, which removes the tag from the text.
    if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") return true;
    if (tag == "/size") {
        // The bottom entry is the base style and must stay, because back() is read without a
        // check. A stray closing tag is therefore swallowed without effect.
        if (sizes.size() > 1) sizes.pop_back();
        return true;
    }
    if (tag == "/color") {
        if (colors.size() > 1) colors.pop_back();
        return true;
    }
    if (tag.rfind("size=", 0) == 0) {
        std::string_view v = tag.substr(5);
        float n = 0.0f;
        if (!v.empty() && v.back() == '%') {
            if (!ParseNumber(v.substr(0, v.size() - 1), n)) return false;
            // Percentages compound: 50% inside 50% gives a scale of 0.25.
            sizes.push_back(sizes.back() * n / 100.0f);
            return true;
        }
        if (!ParseNumber(v, n) || fontSize <= 0.0f) return false;
        // An absolute size ignores the enclosing ones: 20 in a 40-unit text gives 0.5 at any
        // depth.
        sizes.push_back(n / fontSize);
        return true;
    }
    if (tag.rfind("color=", 0) == 0) {
        Color c;
        if (!ParseHexColor(tag.substr(6), c)) return false;
        colors.push_back({true, c});
        return true;
    }
    return false;
}

// Next to a character in these ranges a line may break without a space, subject to IsClosing and
// IsOpening.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Marks that may not start a line.
bool IsClosing(char32_t c) {
    static constexpr std::u32string_view marks =
        U"、。，．・：；？！ー）」』】〕〉》”’ゃゅょっぁぃぅぇぉゎャュョッァィゥェォヮヵヶ…‥々〜,.!?:;)]}%";
    return marks.find(c) != std::u32string_view::npos;
}

// Marks that may not end a line.
bool IsOpening(char32_t c) {
    static constexpr std::u32string_view marks = U"（「『【〔〈《“‘([{";
    return marks.find(c) != std::u32string_view::npos;
}

// One decoded character. begin and end are byte offsets into the text of span number span, because
// a UTF-8 character can take several bytes.
struct Char {
    size_t span;
    size_t begin;
    size_t end;
    char32_t cp;
};

// Characters of one line of the source (no line feeds), grouped into unbreakable atoms.
struct Atom {
    size_t first;
    size_t last;     // exclusive
    // Lets a word be tested against the wrap width without the spaces that would hang past the
    // line's end.
    size_t trimmed;  // exclusive end without trailing spaces
    float width = 0.0f;
    float trimmedWidth = 0.0f;
};

// Holds the spans by reference, so the vector must outlive the Measurer and stay unchanged while
// it is used.
class Measurer {
public:
    Measurer(const std::vector<TextSpan>& spans, float fontSize, IFontService* fonts)
        : _spans(spans), _fontSize(fontSize), _fonts(fonts) {}

    float Size(size_t span) const { return _fontSize * _spans[span].sizeScale; }

    // Width in units of chars [first, last), run by run.
    float Width(const std::vector<Char>& chars, size_t first, size_t last) const {
        float total = 0.0f;
        size_t i = first;
        while (i < last) {
            size_t j = i;
            while (j < last && chars[j].span == chars[i].span) ++j;
            // Neighbouring characters of one span are also adjacent in its bytes, so the first
            // begin and the last end enclose the whole run.
            total += RunWidth(chars[i].span, chars[i].begin, chars[j - 1].end);
            i = j;
        }
        return total;
    }

    // The font service measures at whole pixel sizes, so the result is scaled back to the exact
    // size: a run of size 20.4 is measured at 20 and multiplied by 20.4 / 20.
    float RunWidth(size_t span, size_t begin, size_t end) const {
        if (!_fonts || end <= begin) return 0.0f;
        const float size = Size(span);
        const int px = FontPixelSize(size, 1.0f);
        const std::string_view text(_spans[span].text);
        return _fonts->MeasureWidth(text.substr(begin, end - begin), px) * size / static_cast<float>(px);
    }

    FontMetrics Metrics(float size) const {
        if (!_fonts) return {};
        const int px = FontPixelSize(size, 1.0f);
        const FontMetrics m = _fonts->Metrics(px);
        const float k = size / static_cast<float>(px);
        return {m.ascent * k, m.descent * k, m.lineHeight * k};
    }

    const std::vector<TextSpan>& spans() const { return _spans; }

private:
    const std::vector<TextSpan>& _spans;
    float _fontSize;
    IFontService* _fonts;
};

// Closes an atom wherever a line may break after the current character. Spaces stay with the word
// before them: "ab  cd" becomes "ab  " and "cd". The last character always closes an atom, so the
// atoms cover all characters without gaps.
std::vector<Atom> MakeAtoms(const std::vector<Char>& chars, const Measurer& m) {
    std::vector<Atom> atoms;
    size_t start = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].cp;
        const bool last = i + 1 == chars.size();
        const char32_t next = last ? 0 : chars[i + 1].cp;
        bool breakAfter = last;
        if (!last) {
            const bool space = c == U' ' || c == U'\t' || c == 0x3000;
            const bool nextSpace = next == U' ' || next == U'\t' || next == 0x3000;
            // Only the last of several spaces allows a break; otherwise the next line could start
            // with a space.
            if (space && !nextSpace) breakAfter = true;
            // "あ、い" gives "あ、" and "い": the closing mark forbids the first break but not the
            // second. Spaces are excluded here because 0x3000 itself lies in a CJK range.
            if (!space && !nextSpace && (IsCjk(c) || IsCjk(next)) && !IsClosing(next) && !IsOpening(c))
                breakAfter = true;
        }
        if (!breakAfter) continue;
        Atom atom{start, i + 1, i + 1};
        // An atom of spaces alone trims down to nothing, so its trimmed width is 0.
        while (atom.trimmed > atom.first) {
            const char32_t t = chars[atom.trimmed - 1].cp;
            if (t != U' ' && t != U'\t' && t != 0x3000) break;
            --atom.trimmed;
        }
        atom.width = m.Width(chars, atom.first, atom.last);
        atom.trimmedWidth = atom.trimmed == atom.last ? atom.width : m.Width(chars, atom.first, atom.trimmed);
        atoms.push_back(atom);
        start = i + 1;
    }
    return atoms;
}

// Splits an atom wider than the wrap width into single characters.
void SplitWideAtoms(std::vector<Atom>& atoms, const std::vector<Char>& chars, const Measurer& m, float wrapWidth) {
    std::vector<Atom> out;
    for (const Atom& a : atoms) {
        // The trimmed width decides, so a word that is too wide only because of its trailing
        // spaces stays whole.
        if (a.trimmedWidth <= wrapWidth || a.last - a.first <= 1) {
            out.push_back(a);
            continue;
        }
        for (size_t i = a.first; i < a.last; ++i) {
            // Spaces past the trimmed end get a trimmed width of 0 and so do not force a wrap
            // themselves. The rules for closing and opening marks no longer apply between these
            // single characters.
            Atom one{i, i + 1, i < a.trimmed ? i + 1 : i};
            one.width = m.Width(chars, i, i + 1);
            one.trimmedWidth = one.trimmed == one.last ? one.width : 0.0f;
            out.push_back(one);
        }
    }
    atoms.swap(out);
}

// Appends the characters [first, last) as one line below the existing ones, with one run per span.
// Lines must be finished from top to bottom, since each takes its top from layout.height and then
// increases it.
void FinishLine(TextLayout& layout, const std::vector<Char>& chars, size_t first, size_t last, const Measurer& m,
                float baseSize, float lineSpacing) {
    TextLayout::Line line;
    // Trailing spaces take no room at the end of a line.
    size_t end = last;
    while (end > first && (chars[end - 1].cp == U' ' || chars[end - 1].cp == U'\t' || chars[end - 1].cp == 0x3000))
        --end;
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineHeight = 0.0f;
    float x = 0.0f;
    size_t i = first;
    while (i < end) {
        size_t j = i;
        while (j < end && chars[j].span == chars[i].span) ++j;
        const size_t span = chars[i].span;
        const TextSpan& source = m.spans()[span];
        TextLayout::Run run;
        run.text = source.text.substr(chars[i].begin, chars[j - 1].end - chars[i].begin);
        run.size = m.Size(span);
        run.hasColor = source.hasColor;
        run.color = source.color;
        run.x = x;
        run.width = m.RunWidth(span, chars[i].begin, chars[j - 1].end);
        x += run.width;
        const FontMetrics fm = m.Metrics(run.size);
        // The tallest run sets the line's ascent and height, so runs of different sizes share one
        // baseline.
        ascent = std::max(ascent, fm.ascent);
        descent = std::max(descent, fm.descent);
        lineHeight = std::max(lineHeight, fm.lineHeight);
        line.runs.push_back(std::move(run));
        i = j;
    }
    // A blank or all-space line has no runs to measure; the base size gives it its height, so
    // empty paragraphs keep their room.
    if (line.runs.empty()) {
        const FontMetrics fm = m.Metrics(baseSize);
        ascent = fm.ascent;
        lineHeight = fm.lineHeight;
    }
    line.width = x;
    line.top = layout.height;
    line.height = lineHeight * lineSpacing;
    // The ascent is not multiplied by lineSpacing, so extra spacing falls below the text: a line
    // height of 32 at spacing 1.5 puts the tops at 0, 48 and 96.
    line.baseline = line.top + ascent;
    layout.height += line.height;
    layout.width = std::max(layout.width, line.width);
    layout.lines.push_back(std::move(line));
}

}  // namespace

// Rounds to the nearest whole pixel, 20.5 to 21. The minimum of 1 matters because Measurer divides
// by the result.
int FontPixelSize(float units, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
}

std::vector<TextSpan> ParseRichText(std::string_view text, float fontSize, bool richText) {
    std::vector<TextSpan> spans;
    std::vector<float> sizes{1.0f};
    std::vector<std::pair<bool, Color>> colors{{false, Color{}}};
    std::string current;
    // Closes the current span with the style on top of the stacks, so it must run before a tag's
    // new style is swapped in. Empty text yields no span.
    auto flush = [&] {
        if (current.empty()) return;
        spans.push_back({std::move(current), sizes.back(), colors.back().first, colors.back().second});
        current.clear();
    };
    size_t pos = 0;
    while (pos < text.size()) {
        if (richText && text[pos] == '<') {
            const size_t close = text.find('>', pos + 1);
            // A '<' with no '>' after it falls through and is kept as an ordinary character.
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(pos + 1, close - pos - 1);
                const float sizeBefore = sizes.back();
                const bool colorBefore = colors.back().first;
                const Color colorValue = colors.back().second;
                // The tag is tried on copies, so the old style is still in place for flush, and a
                // rejected tag changes nothing.
                std::vector<float> trialSizes = sizes;
                std::vector<std::pair<bool, Color>> trialColors = colors;
                if (ApplyTag(tag, fontSize, trialSizes, trialColors)) {
                    // Only a real change of style cuts the text: "a<b>b</b>c" remains one span,
                    // "abc".
                    if (trialSizes.back() != sizeBefore || trialColors.back().first != colorBefore ||
                        !(trialColors.back().second == colorValue)) {
                        flush();
                    }
                    sizes.swap(trialSizes);
                    colors.swap(trialColors);
                    pos = close + 1;
                    continue;
                }
            }
        }
        // Dropping carriage returns makes CR LF count as a single line feed.
        if (text[pos] != '\r') current.push_back(text[pos]);
        ++pos;
    }
    flush();
    return spans;
}

TextLayout LayoutText(std::string_view text, const TextLayoutSettings& settings, IFontService* fonts) {
    const std::vector<TextSpan> spans = ParseRichText(text, settings.fontSize, settings.richText);
    const Measurer m(spans, settings.fontSize, fonts);
    TextLayout layout;
    // Text with no visible content or line feeds gives no lines and zero height, whereas a lone
    // line feed gives two empty lines.
    if (spans.empty()) return layout;
    std::vector<Char> chars;
    auto layoutParagraph = [&] {
        if (!settings.wrap || chars.empty()) {
            FinishLine(layout, chars, 0, chars.size(), m, settings.fontSize, settings.lineSpacing);
            chars.clear();
            return;
        }
        std::vector<Atom> atoms = MakeAtoms(chars, m);
        SplitWideAtoms(atoms, chars, m, settings.wrapWidth);
        size_t lineStart = 0;
        float width = 0.0f;
        for (const Atom& atom : atoms) {
            // The first condition keeps at least one atom on each line, however narrow the wrap
            // width. With a width of 100 and words 45 wide plus a space of 5, the second word fits
            // (50 + 45) and the third wraps (100 + 45).
            if (atom.first > lineStart && width + atom.trimmedWidth > settings.wrapWidth) {
                FinishLine(layout, chars, lineStart, atom.first, m, settings.fontSize, settings.lineSpacing);
                lineStart = atom.first;
                width = 0.0f;
            }
            // Adds the full width, as the spaces take room once another word follows on the line.
            width += atom.width;
        }
        FinishLine(layout, chars, lineStart, chars.size(), m, settings.fontSize, settings.lineSpacing);
        chars.clear();
    };
    for (size_t s = 0; s < spans.size(); ++s) {
        const std::string_view source(spans[s].text);
        size_t pos = 0;
        while (pos < source.size()) {
            const size_t begin = pos;
            // Moves pos past the character, so begin and pos delimit its bytes; a line feed ends
            // the paragraph and is not stored.
            const char32_t cp = utf8::Next(source, pos);
            if (cp == U'\n') {
                layoutParagraph();
                continue;
            }
            chars.push_back({s, begin, pos, cp});
        }
    }
    // Finishes the text after the last line feed; if the text ends in one, this adds a final empty
    // line.
    layoutParagraph();
    return layout;
}

}  // namespace engine
