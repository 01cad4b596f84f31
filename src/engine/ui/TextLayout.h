// Rich-text parsing and line breaking for interface text, measured through the font service.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class IFontService;

// Plain runs of text with one size and colour, from "<size=N%>", "<size=N>", "<color=#RRGGBB>"
// (or "#RRGGBBAA"), "</size>", "</color>"; "<b>", "<i>" and their closings are dropped. A tag
// that is not one of these stays in the text as it was written.
struct TextSpan {
    std::string text;
    float sizeScale = 1.0f;  // of the text's font size (a "<size=N>" gives N / font size)
    bool hasColor = false;
    Color color;
};
std::vector<TextSpan> ParseRichText(std::string_view text, float fontSize, bool richText);

struct TextLayoutSettings {
    float fontSize = 40.0f;  // interface units
    float lineSpacing = 1.0f;
    bool richText = true;
    bool wrap = false;  // break lines longer than wrapWidth
    float wrapWidth = 0.0f;
};

// Sizes and positions in interface units. Lines stack downward from the top of the block; a
// run's x is from the start of its line, its baseline from the top of the block.
struct TextLayout {
    struct Run {
        std::string text;
        float size = 0.0f;  // interface units
        bool hasColor = false;
        Color color;
        float x = 0.0f;
        float width = 0.0f;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0.0f;
        float top = 0.0f;       // from the top of the block, downward
        float height = 0.0f;    // line height × line spacing
        float baseline = 0.0f;  // from the top of the block, downward
    };
    std::vector<Line> lines;
    float width = 0.0f;   // the widest line
    float height = 0.0f;  // all lines
};

// Breaks at line feeds and, with wrap, between words (anywhere between CJK characters, keeping
// closing marks off the start of a line). Without a font service every size is 0.
TextLayout LayoutText(std::string_view text, const TextLayoutSettings& settings, IFontService* fonts);

// Pixel size used to measure a run of `units` interface units at `pixelsPerUnit`.
int FontPixelSize(float units, float pixelsPerUnit);

}  // namespace engine
