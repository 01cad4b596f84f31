// Interface building helpers.
#include "app/scene/UiBuild.h"

#include "core/rules/Define.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "looks/LookNames.h"
#include "texts/LocalizedManager.h"
#include "texts/LocalizedTextView.h"
#include "ui/CommonButtonView.h"

namespace ui_build {

// Makes interface objects in layers: CanvasRoot, Node and Fill create an object with its rect
// transform, the Add functions put images, text or touch handling on it, and the button builders
// combine these. Children are created through the parent's scene and owned by the parent, so
// callers receive plain references. A canvas root is returned as an owning pointer, because it is
// not in the scene until the caller has it adopted.
std::unique_ptr<engine::GameObject> CanvasRoot(engine::Scene& scene, const std::string& name, int sortOrder) {
    auto root = scene.CreateDetached(name);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>().sortOrder = sortOrder;
    return root;
}

engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size) {
    // AddChild takes over the new object and the returned reference points at it, so it must not
    // be used once the parent has dropped the child.
    engine::GameObject& child = parent.AddChild(parent.scene().CreateDetached(name));
    child.AddComponent<engine::RectTransform>().Place(anchor, position, size);
    return child;
}

engine::GameObject& Fill(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& child = parent.AddChild(parent.scene().CreateDetached(name));
    child.AddComponent<engine::RectTransform>().Stretch();
    return child;
}

// The result is dereferenced without a check, so the object must already have a rect transform.
// CanvasRoot, Node and Fill all add one.
engine::RectTransform& RectOf(engine::GameObject& object) { return *object.GetComponent<engine::RectTransform>(); }

engine::Image& AddImage(engine::GameObject& object, const std::string& sprite, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    // The sprite name has to be set before this lookup. Any border above zero makes the image
    // sliced, so its edges keep their size when stretched; borders of 20, 0, 20, 0 add up to 40
    // and qualify. If the sprite is not found the type stays as it was. The check runs once, so a
    // sprite assigned later does not change the type.
    if (const engine::Sprite* s = image.FindSprite();
        s && s->border[0] + s->border[1] + s->border[2] + s->border[3] > 0) {
        image.type = engine::Image::Type::SLICED;
    }
    return image;
}

engine::Text& AddText(engine::GameObject& object, const std::string& text, float size, engine::Color color,
                      engine::Text::Alignment alignment) {
    auto& t = object.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = alignment;
    return t;
}

engine::Text& AddLocalizedText(GameContext& ctx, engine::GameObject& object, const std::string& key, float size,
                               engine::Color color) {
    // The current wording is put in at once, and the view keeps the key for later language
    // changes.
    engine::Text& t = AddText(object, ctx.texts.GetText(key), size, color);
    object.AddComponent<LocalizedTextView>(ctx).TextKey(key);
    return t;
}

engine::Text& FitOneLine(engine::Text& text) {
    text.wrap = false;
    text.autoSize = true;
    // The size set so far becomes the upper limit, so set fontSize before calling this. Text of
    // size 50 may then shrink to 12.
    text.maxSize = text.fontSize;
    text.minSize = 12.0f;
    return text;
}

void AddTouchBlocker(engine::GameObject& object) {
    object.SetTag(Define::TAG_UI_OBJECT);
    auto& collider = object.AddComponent<engine::Collider2D>();
    // The size is read once, so the object must already have its final size; the collider does not
    // follow a later change of the rectangle.
    collider.size = RectOf(object).Size();
}

engine::GameObject& AddButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size, const std::string& sprite) {
    engine::GameObject& button = Node(parent, name, anchor, position, size);
    AddImage(button, sprite);
    button.AddComponent<engine::Button>();
    AddTouchBlocker(button);
    return button;
}

engine::GameObject& AddCommonButton(GameContext& ctx, engine::GameObject& parent, const std::string& name,
                                    engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, const char* sprite,
                                    const char* key, engine::Color textColor) {
    engine::GameObject& button = AddButton(parent, name, anchor, position, size, sprite);
    engine::GameObject& label = Fill(button, "Label");
    // Without a key there is no localized view on the label, and a language change leaves its text
    // alone.
    engine::Text& text = key ? AddLocalizedText(ctx, label, key, BUTTON_TEXT_SIZE, textColor)
                             : AddText(label, "", BUTTON_TEXT_SIZE, textColor);
    text.autoSize = true;
    text.minSize = 30;
    text.maxSize = BUTTON_TEXT_SIZE;
    // Pulls the label in by 24 at the sides and 8 above and below. On a button of 560 by 140 the
    // text gets 512 by 124, within which it shrinks from 50 down to 30.
    RectOf(label).Stretch({24, 8}, {-24, -8});
    auto& view = button.AddComponent<CommonButtonView>(ctx);
    view.SetLabel(text);
    view.SetGrayoutLook(LookNames::UI_BUTTON_GRAY, GRAYOUT_INK);
    return button;
}

engine::Button& ButtonOf(engine::GameObject& button) { return *button.GetComponent<engine::Button>(); }

// Stays a pointer, with no dereference as in ButtonOf. AddButton alone adds no such view, so this
// is meant for buttons that were given one.
CommonButtonView* CommonViewOf(engine::GameObject& button) { return button.GetComponent<CommonButtonView>(); }

}  // namespace ui_build
