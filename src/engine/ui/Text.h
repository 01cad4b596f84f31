// Interface text: UTF-8 with rich-text size and colour tags, laid out in the object's rectangle.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
public:
    enum class Alignment {
        UPPER_LEFT,
        UPPER_CENTER,
        UPPER_RIGHT,
        MIDDLE_LEFT,
        MIDDLE_CENTER,
        MIDDLE_RIGHT,
        LOWER_LEFT,
        LOWER_CENTER,
        LOWER_RIGHT,
    };

    std::string text;
    float fontSize = 40.0f;  // interface units
    Alignment alignment = Alignment::MIDDLE_CENTER;
    float lineSpacing = 1.0f;
    bool richText = true;
    // Break lines wider than the rectangle (line feeds always break).
    bool wrap = true;
    // Shrinks (or grows) the font size between minSize and maxSize, in steps of one unit, to the
    // largest that fits the rectangle.
    bool autoSize = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;

    // Labels let the pointer through to what they sit on; set raycastTarget to make one block.
    Text() { raycastTarget = false; }

    // Width of the longest line without wrapping, at fontSize.
    float PreferredWidth() const;
    // Height of all lines at fontSize, wrapped at the rectangle's width when wrap is on.
    float PreferredHeight() const;
    // The font size used now (fontSize, or the auto size).
    float UsedFontSize() const;
    // The lines as drawn: wrapped at the rectangle's width, at UsedFontSize().
    const TextLayout& Layout() const;
    // Offset of the block's top-left corner from the rectangle's top-left corner (x right,
    // y down), and of a line's start from the block's left edge, by the alignment.
    Vec2 BlockOffset() const;
    float LineOffset(const TextLayout::Line& line) const;

private:
    struct Key {
        std::string text;
        float fontSize, lineSpacing, minSize, maxSize, width, height;
        bool richText, wrap, autoSize;
        const void* fonts;
        friend bool operator==(const Key&, const Key&) = default;
    };
    Key _MakeKey() const;
    TextLayoutSettings _Settings(float size) const;

    mutable Key _key{};
    mutable bool _cached = false;
    mutable TextLayout _layout;
    mutable float _usedSize = 0.0f;
};

}  // namespace engine
