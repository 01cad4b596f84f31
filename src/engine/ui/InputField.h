// A one-line text entry: focus by press, typing through the platform's text input, a caret,
// a per-character filter, value-changed and end-of-edit events.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class Text;

// Focus comes with a press on the field (the event system selects it) and goes with a press
// elsewhere, Return or Escape; losing focus ends the edit (onEndEdit with the text). While
// focused the field asks the platform for text input (InputState::textInputActive) and reads
// InputState::text and editKeysDown each frame (paste takes the clipboard's text): each typed
// character passes the character limit and then onValidateInput, which returns the character to
// insert or 0 to drop it; control characters are always dropped. The shown text is the value with rich text off; the
// placeholder object shows while the value is empty. The caret is a child object "Caret" (an Image) that blinks at the
// insertion point while focused.
class InputField : public Component, public ISelectHandler, public IDeselectHandler, public IPointerDownHandler {
public:
    using Validator = std::function<char32_t(const std::string& text, size_t charIndex, char32_t added)>;

    bool interactable = true;
    size_t characterLimit = 0;  // in characters; 0 is no limit
    Validator onValidateInput;
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;
    Color caretColor{0.2f, 0.2f, 0.2f, 1.0f};
    float caretWidth = 4.0f;       // interface units
    float caretBlinkRate = 0.85f;  // blinks per second

    void SetTextComponent(Text* text);
    void SetPlaceholder(GameObject* placeholder);
    Text* textComponent() const;

    const std::string& text() const { return _text; }
    // Replaces the value (cut to the limit, unfiltered) and notifies onValueChanged if it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool isFocused() const { return _focused; }
    // Focuses the field through its scene's event system (as a press would), or ends the edit.
    void ActivateInputField();
    void DeactivateInputField();
    size_t caretPosition() const { return _caret; }  // in characters
    void SetCaretPosition(size_t position);

    void OnCreate() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerDown(PointerEvent& e) override;

private:
    void _Insert(const std::string& typed);
    void _Backspace();
    void _Delete();
    void _Changed();
    void _Show();
    void _EndEdit();
    void _PlaceCaret();

    std::string _text;
    size_t _caret = 0;
    bool _focused = false;
    float _blink = 0.0f;
    ObjectHandle _textObject;
    ObjectHandle _placeholder;
    ObjectHandle _caretObject;
};

}  // namespace engine
