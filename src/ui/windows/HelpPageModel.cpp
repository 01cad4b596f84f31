// Help page layout.
#include "ui/windows/HelpPageModel.h"

#include <cstdio>

#include "base/Log.h"
#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "looks/HelpLooks.h"
#include "texts/HelpManager.h"
#include "texts/LocalizedManager.h"

namespace {

// Lays out one help page from top to bottom and brings in its picture as a separate step. Bind
// comes first, then Setup, which reserves the picture's room, measures the text and sizes the
// scroll content. LoadImage relies on the picture number Setup leaves behind, where 0 stands for
// no picture.
engine::RectTransform& Rect(engine::Component& component) {
    return *component.gameObject().GetComponent<engine::RectTransform>();
}

}  // namespace

void HelpPageModel::Bind(const Refs& refs) {
    engine::RequireRefs("HelpPageModel",
                        {{"scroll", refs.scroll}, {"helpImage", refs.helpImage}, {"helpText", refs.helpText}});
    _refs = refs;
}

std::string HelpPageModel::ImageResourceName(int image) {
    char digits[16];
    // Picture 7 gives "007"; a number above 999 keeps all its digits and still fits the buffer.
    std::snprintf(digits, sizeof digits, "%03d", image);
    return std::string(Define::RES_HELP_IMAGE) + digits;
}

void HelpPageModel::Setup(const std::string& helpKey) {
    _helpKey = helpKey;
    const HelpMaster::LoadMasterDataLine* line = _ctx.help.Master().Data().Find(helpKey);
    // The layout goes on after this with no picture and an empty text.
    if (!line) base::Log::Error("help: no page \"" + helpKey + "\" in the help table");

    // The picture's size in interface units: the game's own pictures have one size and are drawn
    // later; any other picture must be in the sprite library already.
    _image = line ? line->image : 0;
    _imageLoaded = false;
    float width = 0.0f, height = 0.0f;
    if (_image != 0 && HelpLooks::Has(_image)) {
        width = HelpLooks::IMAGE_W;
        height = HelpLooks::IMAGE_H;
    } else if (_image != 0) {
        const engine::Sprite* sprite = scene().sprites().Find(ImageResourceName(_image));
        // A picture of zero width counts as missing, because the width is a divisor below.
        if (sprite && sprite->bitmap.width > 0) {
            width = static_cast<float>(sprite->bitmap.width) / sprite->pixelsPerUnit;
            height = static_cast<float>(sprite->bitmap.height) / sprite->pixelsPerUnit;
        } else {
            base::Log::Error("help: page \"" + helpKey + "\" names the missing picture " + ImageResourceName(_image));
            _image = 0;
        }
    }
    // Scales the picture to the fixed width and keeps its proportions: 400 by 300 units becomes
    // 800 by 600.
    _imageH = _image != 0 ? IMAGE_W / width * height : 0.0f;
    _refs.helpImage->gameObject().SetActive(false);
    if (_image != 0) {
        engine::RectTransform& rect = Rect(*_refs.helpImage);
        rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f}).SetPivot({0.5f, 1.0f});
        rect.SetAnchoredPosition({0.0f, -PADDING_HEADER}).SetSize({IMAGE_W, _imageH});
    }

    // With a picture 600 high the text starts at 20 + 600 + 40 = 660, and without one at 60.
    const float textTop = PADDING_HEADER + _imageH + PADDING_MAIN;
    engine::Text& text = *_refs.helpText;
    text.text = line ? _ctx.texts.GetText(line->text_key) : "";
    engine::RectTransform& rect = Rect(text);
    rect.SetOffsetMax({rect.offsetMax().x, -textTop});
    // Measured only once the new text is in place. A height of 200 under a top of 660 puts the
    // lower edge at -860 and makes the content 880 high.
    _textH = text.PreferredHeight();
    rect.SetOffsetMin({rect.offsetMin().x, -(textTop + _textH)});

    engine::ScrollRect& scroll = *_refs.scroll;
    scroll.content()->SetHeight(textTop + _textH + PADDING_FOOTER);
    // Leftover movement would carry the page away from the top position set next.
    scroll.StopMovement();
    scroll.SetVerticalNormalizedPosition(1.0f);
}

void HelpPageModel::LoadImage() {
    // The window asks again at every page turn, so repeated calls must cost nothing.
    if (_image == 0 || _imageLoaded) return;
    const engine::Sprite* sprite = HelpLooks::Has(_image) ? HelpLooks::Find(scene().sprites(), _image)
                                                          : scene().sprites().Find(ImageResourceName(_image));
    // The page stays marked as not loaded, so a later call tries again.
    if (!sprite) return;
    _refs.helpImage->sprite = ImageResourceName(_image);
    _refs.helpImage->gameObject().SetActive(true);
    _imageLoaded = true;
}
