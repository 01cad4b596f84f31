// Window building pieces.
#include "app/scene/WindowBuild.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "looks/LookNames.h"
#include "ui/CommonButtonView.h"

namespace window_build {

using namespace ui_build;
using engine::GameObject;
using engine::Vec2;

// Supplies the pieces a window is put together from. Panel comes first: it creates the area that
// the title, close button, rows and dividers hang on, and registers it with the window model.
// SettingRow returns an empty row with its label at the left, and a switch, slider or text field
// is then attached at its right. SoundRows combines these and returns the pointers a settings
// model needs. Apart from the panel and close button, nothing here is registered with the window,
// so callers must pass on what they get back.
GameObject& Panel(BaseWindowModel& window, float height) {
    GameObject& area = Node(window.gameObject(), "WindowArea", CENTRE, {}, {PANEL_WIDTH, height});
    AddImage(area, LookNames::UI_PANEL);
    window.SetWindowArea(RectOf(area));
    return area;
}

void Title(GameContext& ctx, GameObject& area, const char* key) {
    // At 640 wide in a 920 panel, the title leaves 140 at each side. The close button needs 112 +
    // 26 = 138 of that, so a wider title would run under it. Long titles shrink from 62 to 40
    // instead.
    engine::Text& text = AddLocalizedText(ctx, Node(area, "Title", TOP, {0, -52}, {640, 90}), key, TITLE_SIZE, INK);
    text.autoSize = true;
    text.minSize = 40;
    text.maxSize = TITLE_SIZE;
}

void CloseButton(GameContext& ctx, BaseWindowModel& window, GameObject& area) {
    GameObject& button = AddButton(area, "Close", TOP_RIGHT, {-26, -26}, {112, 112}, LookNames::UI_BUTTON_ROUND);
    GameObject& icon = Node(button, "Icon", CENTRE, {}, {72, 72});
    engine::Image& cross = AddImage(icon, LookNames::UI_CLOSE);
    cross.raycastTarget = false;
    // The view is given the cross as its icon, since this button has no label for it to work with.
    button.AddComponent<CommonButtonView>(ctx).SetIcon(cross);
    window.SetCloseButton(*button.GetComponent<engine::Button>());
}

// The drag area is the knob's travel; the track reaches half a knob beyond each end.
GameObject& VolumeSlider(GameObject& parent, const std::string& name) {
    constexpr float knob = 72.0f;
    constexpr float travel = 368.0f;
    GameObject& object = Node(parent, name, RIGHT, {-40, 0}, {travel, 90});
    // Fully transparent, yet it gives the whole 368 by 90 area an image to take touches, so a drag
    // can start above or below the thin track.
    AddImage(object, "", {0, 0, 0, 0});
    AddImage(Node(object, "Track", CENTRE, {}, {travel + knob, 36}), LookNames::UI_SLIDER_TRACK);
    GameObject& fillArea = Node(object, "FillArea", CENTRE, {}, {travel, 36});
    GameObject& fill = Fill(fillArea, "Fill");
    // Anchored to the value on its right, reaching back to the track's start.
    RectOf(fill).SetPivot({1.0f, 0.5f});
    // The extra 36 is half a knob. With the pivot at the right edge it all goes to the left, so at
    // half volume the fill is 184 + 36 = 220 wide and still begins at the track's start.
    RectOf(fill).SetSizeDelta({knob * 0.5f, 0});
    AddImage(fill, LookNames::UI_SLIDER_FILL).raycastTarget = false;
    GameObject& handleArea = Node(object, "HandleArea", CENTRE, {}, {travel, 36});
    // The height given is only what the knob has beyond its 36 high area: stretched over that
    // area, 36 + 36 makes 72, the same as its width.
    GameObject& handle = Node(handleArea, "Knob", CENTRE, {}, {knob, knob - 36});
    AddImage(handle, LookNames::UI_SLIDER_KNOB).raycastTarget = false;
    auto& slider = object.AddComponent<engine::Slider>();
    // The slider moves these two rectangles itself, so their position along the track should not
    // be set elsewhere.
    slider.fillRect = &RectOf(fill);
    slider.handleRect = &RectOf(handle);
    slider.SetRange(0.0f, 1.0f);
    return object;
}

GameObject& SettingRow(GameContext& ctx, GameObject& area, const std::string& name, float top, const char* key) {
    // The height of 130 is what callers count on when they space rows. The label ends 380 from the
    // left edge, so a control on the right has to stay clear of that.
    GameObject& row = Node(area, name, TOP, {0, top}, {CONTENT_WIDTH, 130});
    engine::Text& label = AddLocalizedText(ctx, Node(row, "Label", LEFT, {20, 0}, {360, 110}), key, BODY_SIZE, INK);
    label.alignment = engine::Text::Alignment::MIDDLE_LEFT;
    label.autoSize = true;
    label.minSize = 30;
    label.maxSize = BODY_SIZE;
    return row;
}

FieldRefusalNote& RefusalNote(GameContext& ctx, GameObject& area, const std::string& name, Vec2 position,
                              FieldRefusalNote::RULE rule, engine::InputField* field) {
    // The line starts empty and takes no touches. The note is bound to both the field and the text
    // here, so the field has to exist before this is called.
    GameObject& line = Node(area, name, TOP, position, {CONTENT_WIDTH - 80, 36});
    engine::Text& text =
        AddText(line, "", 28, PaletteColor(Palette::DarkPink()), engine::Text::Alignment::MIDDLE_RIGHT);
    text.raycastTarget = false;
    auto& note = line.AddComponent<FieldRefusalNote>(ctx, rule);
    note.Bind({.field = field, .noteText = &text});
    return note;
}

GameObject& SwitchButton(GameContext& ctx, GameObject& row, bool isVibration) {
    // Created with the on sprite whatever the saved setting is; the toggle model added below holds
    // both looks.
    GameObject& toggle = AddButton(row, "Toggle", RIGHT, {-40, 0}, {160, 80}, LookNames::UI_TOGGLE_ON);
    toggle.AddComponent<CommonButtonView>(ctx).SetVibration(isVibration);
    toggle.AddComponent<ToggleButtonModel>(LookNames::UI_TOGGLE_ON, LookNames::UI_TOGGLE_OFF);
    return toggle;
}

GameObject& TextField(GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                      engine::Vec2 size) {
    GameObject& field = Node(parent, name, anchor, position, size);
    AddImage(field, LookNames::UI_PANEL_INNER);
    // Added by hand because the field is built from Node, not AddButton, and touches on it should
    // not reach the board either.
    AddTouchBlocker(field);
    GameObject& text = Fill(field, "Text");
    // The inset keeps typed text 28 away from the frame's sides. The text takes no touches, so a
    // tap on it goes to the field's own image.
    RectOf(text).Stretch({28, 6}, {-28, -6});
    engine::Text& shown = AddText(text, "", BODY_SIZE, INK, engine::Text::Alignment::MIDDLE_LEFT);
    shown.raycastTarget = false;
    auto& input = field.AddComponent<engine::InputField>();
    input.caretColor = INK;
    // Links the input to the text that displays it; the text is created first for that reason.
    input.SetTextComponent(&shown);
    return field;
}

void Divider(GameObject& area, float top) {
    AddImage(Node(area, "Divider", TOP, {0, top}, {CONTENT_WIDTH, 6}), LookNames::UI_WHITE, DIVIDER).raycastTarget =
        false;
}

// Lays out music, effects and vibration downwards, each one step lower: with a top of -170 and a
// step of 130 the last is at -430. A row is 130 high, so a smaller step would make them overlap.
BaseSettingWindowModel::SoundRefs SoundRows(GameContext& ctx, GameObject& area, float top, float step) {
    BaseSettingWindowModel::SoundRefs refs;
    refs.bgmSlider =
        VolumeSlider(SettingRow(ctx, area, "Music", top, "ui_setting_002"), "Slider").GetComponent<engine::Slider>();
    GameObject& se = VolumeSlider(SettingRow(ctx, area, "Effects", top - step, "ui_setting_003"), "Slider");
    refs.seSlider = se.GetComponent<engine::Slider>();
    // Only the effects slider gets this extra model, on the same object as its engine slider, so
    // it is returned separately.
    refs.seSliderDrag = &se.AddComponent<BaseSliderModel>();
    // Passes false, so this switch's own button view is set to no vibration.
    refs.vibrationToggleButton =
        SwitchButton(ctx, SettingRow(ctx, area, "Vibration", top - 2 * step, "ui_setting_004"), false)
            .GetComponent<ToggleButtonModel>();
    return refs;
}

}  // namespace window_build
