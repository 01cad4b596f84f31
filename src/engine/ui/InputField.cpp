// Text entry.
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/PlatformServices.h"
#include "engine/Scene.h"
#include "engine/render/IFontService.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {
// Keeps an editable string and a caret counted in characters, and mirrors both into a text
// component, a placeholder and a blinking caret object. Selection turns focus on and deselection
// ends the edit; Update reads typed text and edit keys only in between. Value edits finish by
// refreshing the display through _Show before listeners are told, and _Show ends in _PlaceCaret,
// which reads the focus flag, caret and blink clock. Caret positions are turned into byte offsets
// just before the UTF-8 string is touched.
std::string CutToLimit(const std::string& s, size_t limit) {
    if (limit == 0 || utf8::Length(s) <= limit) return s;
    // The limit counts characters, so it is converted to a byte offset first; cutting at the raw
    // number could split a multi-byte character.
    return s.substr(0, utf8::Offset(s, limit));
}
}  // namespace

void InputField::OnCreate() { _Show(); }

// Only withdraws the text input request, since the scene's input state outlives the field;
// onEndEdit is not raised here.
void InputField::OnDestroy() {
    if (_focused) scene().input().textInputActive = false;
}

void InputField::SetTextComponent(Text* text) {
    _textObject = ObjectHandle(text ? &text->gameObject() : nullptr);
    // With rich text on, typed markup would be interpreted, and the shown text would no longer
    // match the characters the caret is measured from.
    if (text) text->richText = false;
    _Show();
}

void InputField::SetPlaceholder(GameObject* placeholder) {
    _placeholder = ObjectHandle(placeholder);
    _Show();
}

Text* InputField::textComponent() const {
    GameObject* o = _textObject.Get();
    return o ? o->GetComponent<Text>() : nullptr;
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    _text = CutToLimit(text, characterLimit);
    // A shorter value can leave the caret past its end: with a limit of 5, a 7-character text and
    // the caret at 7, the caret moves to 5.
    _caret = std::min(_caret, utf8::Length(_text));
    _Show();
}

void InputField::SetText(const std::string& text) {
    const std::string before = _text;
    SetTextWithoutNotify(text);
    // Compared after the cut, so with a limit of 3 and the value "abc", setting "abcd" raises no
    // event.
    if (_text != before) onValueChanged.Invoke(_text);
}

void InputField::SetCaretPosition(size_t position) {
    _caret = std::min(position, utf8::Length(_text));
    _blink = 0.0f;
    _PlaceCaret();
}

void InputField::ActivateInputField() {
    if (EventSystem* events = scene().eventSystem()) {
        events->SetSelected(&gameObject());
        return;
    }
    OnSelect();
}

void InputField::DeactivateInputField() {
    EventSystem* events = scene().eventSystem();
    // Clearing the selection brings the call back through OnDeselect, keeping selection and focus
    // in step. A field that is not selected ends its edit directly.
    if (events && events->Selected() == &gameObject()) {
        events->SetSelected(nullptr);
        return;
    }
    OnDeselect();
}

void InputField::OnPointerDown(PointerEvent&) {
    // Selection already moved here on the press; put the caret at the end, as phones do.
    if (_focused) SetCaretPosition(utf8::Length(_text));
}

void InputField::OnSelect() {
    if (!interactable || !IsActiveAndEnabled()) return;
    _focused = true;
    _caret = utf8::Length(_text);
    _blink = 0.0f;
    scene().input().textInputActive = true;
    _PlaceCaret();
}

void InputField::OnDeselect() {
    // Ensures one focus period raises onEndEdit once, even if deselection arrives again.
    if (!_focused) return;
    _EndEdit();
}

void InputField::OnDisable() {
    if (_focused) DeactivateInputField();
}

void InputField::_EndEdit() {
    // Focus is dropped before the listeners run, so one that deactivates the field again finds
    // nothing left to end.
    _focused = false;
    scene().input().textInputActive = false;
    _PlaceCaret();
    onEndEdit.Invoke(_text);
}

void InputField::Update() {
    if (!_focused) return;
    const InputState& in = scene().input();
    if (!in.text.empty()) _Insert(in.text);
    if (in.EditKeyDown(EditKey::BACKSPACE)) _Backspace();
    if (in.EditKeyDown(EditKey::DELETE)) _Delete();
    // The caret is unsigned: at 0, subtracting 1 would wrap to a huge value that SetCaretPosition
    // clamps to the end. Moving right needs no guard because of that same clamp.
    if (in.EditKeyDown(EditKey::LEFT) && _caret > 0) SetCaretPosition(_caret - 1);
    if (in.EditKeyDown(EditKey::RIGHT)) SetCaretPosition(_caret + 1);
    if (in.EditKeyDown(EditKey::HOME)) SetCaretPosition(0);
    if (in.EditKeyDown(EditKey::END)) SetCaretPosition(utf8::Length(_text));
    if (in.EditKeyDown(EditKey::PASTE)) _Insert(PlatformServices::GetClipboardText());
    if (in.EditKeyDown(EditKey::RETURN) || in.EditKeyDown(EditKey::ESCAPE) || in.KeyDown(Key::ESCAPE)) {
        DeactivateInputField();
        return;
    }
    _blink += scene().time().unscaledDeltaTime;
    _PlaceCaret();
}

void InputField::_Insert(const std::string& typed) {
    bool changed = false;
    size_t pos = 0;
    while (pos < typed.size()) {
        char32_t c = utf8::Next(typed, pos);
        if (c < 0x20 || c == 0x7F) continue;
        // Checked per character, so a long paste fills the remaining room and the rest is
        // discarded without reaching the filter.
        if (characterLimit > 0 && utf8::Length(_text) >= characterLimit) break;
        if (onValidateInput) c = onValidateInput(_text, _caret, c);
        if (c == 0) continue;
        std::string encoded;
        utf8::Append(encoded, c);
        _text.insert(utf8::Offset(_text, _caret), encoded);
        ++_caret;
        changed = true;
    }
    // One notification for the whole batch: pasting ten characters raises onValueChanged once.
    if (changed) _Changed();
}

void InputField::_Backspace() {
    if (_caret == 0) return;
    // Both ends are byte offsets, so a whole character goes: in "aé" with the caret at 2, bytes 1
    // to 3 are erased.
    const size_t from = utf8::Offset(_text, _caret - 1);
    const size_t to = utf8::Offset(_text, _caret);
    _text.erase(from, to - from);
    --_caret;
    _Changed();
}

void InputField::_Delete() {
    if (_caret >= utf8::Length(_text)) return;
    const size_t from = utf8::Offset(_text, _caret);
    const size_t to = utf8::Offset(_text, _caret + 1);
    _text.erase(from, to - from);
    _Changed();
}

void InputField::_Changed() {
    _blink = 0.0f;
    _Show();
    onValueChanged.Invoke(_text);
}

void InputField::_Show() {
    if (Text* t = textComponent()) t->text = _text;
    if (GameObject* p = _placeholder.Get()) p->SetActive(_text.empty());
    _PlaceCaret();
}

void InputField::_PlaceCaret() {
    GameObject* caret = _caretObject.Get();
    Text* text = textComponent();
    if (!_focused || !text) {
        if (caret) caret->SetActive(false);
        return;
    }
    // Created on the first focus that has a text component, then kept and merely hidden or shown.
    if (!caret) {
        caret = &scene().CreateObject("Caret", &text->gameObject());
        caret->AddComponent<RectTransform>();
        Image& image = caret->AddComponent<Image>();
        // Otherwise the caret would take presses meant for the field under it.
        image.raycastTarget = false;
        _caretObject = ObjectHandle(caret);
    }
    // Visible for the first half of each cycle: at 0.85 blinks per second that is about 0.59 of
    // 1.18 seconds. Resetting _blink to 0 therefore shows the caret at once, and a rate of 0 or
    // less keeps it steady.
    const bool visible = caretBlinkRate <= 0.0f || std::fmod(_blink * caretBlinkRate, 1.0f) < 0.5f;
    caret->SetActive(visible);
    caret->GetComponent<Image>()->color = caretColor;
    // Single line: the caret stands after the width of the characters before it.
    const TextLayout& layout = text->Layout();
    const float size = text->UsedFontSize();
    float x = 0.0f;
    if (IFontService* fonts = Fonts::Service(); fonts && _caret > 0) {
        const int px = FontPixelSize(size, 1.0f);
        // Measured at a whole pixel size, then scaled back to the used size: 64 measured at 32 px
        // becomes 63 at size 31.5.
        x = fonts->MeasureWidth(std::string_view(_text).substr(0, utf8::Offset(_text, _caret)), px) * size /
            static_cast<float>(px);
    }
    RectTransform* crt = caret->GetComponent<RectTransform>();
    const RectTransform* trt = text->rectTransform();
    if (!crt || !trt) return;
    const Rect r = trt->rect();
    // Where the first line stands by the alignment (an empty value: where it would start).
    TextLayout::Line line;
    if (!layout.lines.empty()) line = layout.lines.front();
    const float lineStart = text->LineOffset(line);
    float y = 0.0f;
    // Line positions run down from the top, while the caret is anchored at the left middle with y
    // up. With height 60, block offset 10, top 0 and line height 40, y is 30 - 30 = 0.
    if (!layout.lines.empty()) y = r.height * 0.5f - (text->BlockOffset().y + line.top + line.height * 0.5f);
    crt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    crt->SetPivot({0.5f, 0.5f});
    crt->SetSizeDelta({caretWidth, size * 1.15f});
    crt->SetAnchoredPosition({lineStart + x, y});
}

}  // namespace engine
