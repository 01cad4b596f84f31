// Interface text layout and preferred sizes.
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/IFontService.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Lays out a label's text inside its rectangle and works out where the block and its lines start.
// Layout is the centre: it rebuilds the mutable cache when the key from _MakeKey differs, and
// UsedFontSize and BlockOffset go through it to get current results. The preferred sizes bypass
// the cache and measure afresh at fontSize, ignoring autoSize. The two factor functions turn the
// alignment into the share of free space placed before the text.
float HorizontalFactor(Text::Alignment a) {
    switch (a) {
        case Text::Alignment::UPPER_LEFT:
        case Text::Alignment::MIDDLE_LEFT:
        case Text::Alignment::LOWER_LEFT: return 0.0f;
        case Text::Alignment::UPPER_CENTER:
        case Text::Alignment::MIDDLE_CENTER:
        case Text::Alignment::LOWER_CENTER: return 0.5f;
        case Text::Alignment::UPPER_RIGHT:
        case Text::Alignment::MIDDLE_RIGHT:
        case Text::Alignment::LOWER_RIGHT: return 1.0f;
    }
    return 0.0f;
}

float VerticalFactor(Text::Alignment a) {
    switch (a) {
        case Text::Alignment::UPPER_LEFT:
        case Text::Alignment::UPPER_CENTER:
        case Text::Alignment::UPPER_RIGHT: return 0.0f;
        case Text::Alignment::MIDDLE_LEFT:
        case Text::Alignment::MIDDLE_CENTER:
        case Text::Alignment::MIDDLE_RIGHT: return 0.5f;
        case Text::Alignment::LOWER_LEFT:
        case Text::Alignment::LOWER_CENTER:
        case Text::Alignment::LOWER_RIGHT: return 1.0f;
    }
    return 0.0f;
}

}  // namespace

// Whatever changes the layout must be in the key, or Layout returns stale lines. The font service
// is included so that replacing it forces a new layout; alignment is left out because it only
// affects the offsets.
Text::Key Text::_MakeKey() const {
    const RectTransform* rt = rectTransform();
    const Vec2 size = rt ? rt->Size() : Vec2{};
    return {text, fontSize, lineSpacing, minSize, maxSize, size.x, size.y, richText, wrap, autoSize, Fonts::Service()};
}

TextLayoutSettings Text::_Settings(float size) const {
    const RectTransform* rt = rectTransform();
    TextLayoutSettings s;
    s.fontSize = size;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.wrap = wrap;
    s.wrapWidth = rt ? rt->Size().x : 0.0f;
    return s;
}

const TextLayout& Text::Layout() const {
    Key key = _MakeKey();
    if (_cached && key == _key) return _layout;
    // Must be stored before the search, since fits reads the rectangle's size from _key.
    _key = std::move(key);
    _cached = true;
    _usedSize = fontSize;
    IFontService* fonts = Fonts::Service();
    if (!autoSize) {
        _layout = LayoutText(text, _Settings(fontSize), fonts);
        return _layout;
    }
    // Largest whole size that fits, by bisection between the limits.
    int lo = static_cast<int>(std::ceil(minSize));
    // Rounding inward keeps whole sizes within the limits: 10.5 and 20.7 give 11 to 20.
    int hi = static_cast<int>(std::floor(maxSize));
    if (hi < lo) hi = lo;
    auto fits = [&](int size, TextLayout& out) {
        out = LayoutText(text, _Settings(static_cast<float>(size)), fonts);
        // With wrap only the height decides, as lines are already broken to the width. The 0.01
        // absorbs float rounding.
        return out.height <= _key.height + 0.01f && (wrap ? true : out.width <= _key.width + 0.01f);
    };
    TextLayout best;
    int bestSize = lo;
    // Gives a result even when no size fits: the text then overflows at the smallest size.
    fits(lo, best);
    // Relies on every size below a fitting one fitting too. If 27 is the largest fit in 10..40, it
    // tries 25 (fits), 33, 29 (too big), 27 (fits) and 28 (too big), and ends with 27.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        TextLayout trial;
        if (fits(mid, trial)) {
            best = std::move(trial);
            bestSize = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    _usedSize = static_cast<float>(bestSize);
    _layout = std::move(best);
    return _layout;
}

float Text::UsedFontSize() const {
    // Called to bring _usedSize up to date.
    Layout();
    return _usedSize;
}

float Text::PreferredWidth() const {
    TextLayoutSettings s = _Settings(fontSize);
    s.wrap = false;
    return LayoutText(text, s, Fonts::Service()).width;
}

float Text::PreferredHeight() const { return LayoutText(text, _Settings(fontSize), Fonts::Service()).height; }

Vec2 Text::BlockOffset() const {
    const TextLayout& layout = Layout();
    const RectTransform* rt = rectTransform();
    const Vec2 size = rt ? rt->Size() : Vec2{};
    // A block 60 high in a rectangle of 100 starts 20 down when centred; one 120 high starts at
    // -10 and overflows equally at both ends.
    return {0.0f, (size.y - layout.height) * VerticalFactor(alignment)};
}

float Text::LineOffset(const TextLayout::Line& line) const {
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->Size().x : 0.0f;
    return (width - line.width) * HorizontalFactor(alignment);
}

}  // namespace engine
