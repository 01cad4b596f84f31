// One help page: a picture above a localized text, in a vertical scroll view of its own.
#pragma once

#include <string>

#include "engine/Component.h"
#include "session/GameContext.h"

namespace engine {
class Image;
class ScrollRect;
class Text;
}  // namespace engine

class HelpPageModel : public engine::Component {
public:
    explicit HelpPageModel(GameContext& ctx) : _ctx(ctx) {}

    static constexpr float IMAGE_W = 800.0f;
    static constexpr float PADDING_HEADER = 20.0f;
    static constexpr float PADDING_MAIN = 40.0f;
    static constexpr float PADDING_FOOTER = 20.0f;

    // Scene references: the page's scroll view, and the picture and text under its content.
    struct Refs {
        engine::ScrollRect* scroll = nullptr;
        engine::Image* helpImage = nullptr;
        engine::Text* helpText = nullptr;
    };
    // Before the page enters the scene; throws naming any reference left unset.
    void Bind(const Refs& refs);

    // Lays out the line of `helpKey`: room for its picture (none when the line has none or the
    // picture is missing) and its text below it, and sizes the scroll content to both. The
    // picture itself appears with LoadImage.
    void Setup(const std::string& helpKey);
    // Shows the picture, drawing it first if it has not been drawn yet. The window calls it for
    // the pages in view and beside it, so opening a group of ten pages draws two pictures, not ten.
    void LoadImage();

    // "Sprites/Help/help_" and the picture number in three digits.
    static std::string ImageResourceName(int image);

    const std::string& HelpKey() const { return _helpKey; }
    float ImageHeight() const { return _imageH; }
    float TextHeight() const { return _textH; }
    bool IsImageLoaded() const { return _imageLoaded; }

private:
    Refs _refs;
    std::string _helpKey;
    int _image = 0;
    bool _imageLoaded = false;
    float _imageH = 0.0f;
    float _textH = 0.0f;
    GameContext& _ctx;
};
