// Browser events through html5.h into the engine's input state.
#include "platform/web/WebInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

// The keyboard on phones appears only for a focused text element: a hidden one takes the typing,
// hands each insertion (or finished composition) to the game's event queue, in order with the
// keys, and starts over. A phone's keyboard deletes text instead of sending Backspace, and in an
// empty field deletes nothing: the field therefore keeps one zero-width character, and its
// deletion is the game's Backspace.
// clang-format off
EM_JS(void, vt_text_setup, (void* input), {
    const field = document.getElementById("vt-text");
    if (!field) return;
    const KEEP = "\u200b";
    Module.vtTextReset = () => {
        field.value = KEEP;
        field.setSelectionRange(KEEP.length, KEEP.length);
    };
    const take = () => {
        const value = field.value;
        Module.vtTextReset();
        if (value === "") {
            Module.ccall("vt_text_backspace", null, ["number"], [input]);
            return;
        }
        const typed = value.startsWith(KEEP) ? value.slice(KEEP.length) : value;
        if (typed) Module.ccall("vt_text_typed", null, ["number", "string"], [input, typed]);
    };
    field.addEventListener("input", (e) => { if (!e.isComposing) take(); });
    field.addEventListener("compositionend", take);
    field.addEventListener("paste", (e) => {
        const text = e.clipboardData ? e.clipboardData.getData("text/plain") : "";
        if (text) Module.vtClipboard = text;
    });
});

EM_JS(void, vt_text_focus, (int on), {
    const field = document.getElementById("vt-text");
    if (!field) return;
    if (on) {
        Module.vtTextReset();
        field.focus({preventScroll: true});
    } else {
        field.blur();
        field.value = "";
    }
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void vt_text_typed(void* input, const char* text) {
    platform::web::WebInput::Event event;
    event.kind = platform::web::WebInput::KIND::TEXT;
    event.key = text ? text : "";
    static_cast<platform::web::WebInput*>(input)->Push(std::move(event));
}

// The zero-width character deleted: a Backspace pressed and let go, as a key would send it.
extern "C" EMSCRIPTEN_KEEPALIVE void vt_text_backspace(void* input) {
    auto* self = static_cast<platform::web::WebInput*>(input);
    for (const auto kind : {platform::web::WebInput::KIND::KEY_DOWN, platform::web::WebInput::KIND::KEY_UP}) {
        platform::web::WebInput::Event event;
        event.kind = kind;
        event.key = "Backspace";
        self->Push(std::move(event));
    }
}

namespace platform::web {
namespace {

using engine::EditKey;
using engine::Key;

uint32_t Bit(Key k) { return static_cast<uint32_t>(k); }
uint32_t Bit(EditKey k) { return static_cast<uint32_t>(k); }

WebInput* Self(void* user) { return static_cast<WebInput*>(user); }

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    WebInput::Event event;
    event.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebInput::KIND::PRESS
                 : type == EMSCRIPTEN_EVENT_MOUSEUP ? WebInput::KIND::RELEASE
                                                    : WebInput::KIND::MOVE;
    event.x = static_cast<float>(e->targetX);
    event.y = static_cast<float>(e->targetY);
    Self(user)->Push(event);
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    WebInput* input = Self(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        WebInput::Event event;
        event.x = static_cast<float>(t.targetX);
        event.y = static_cast<float>(t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (input->TrackedTouch() >= 0) continue;
            input->SetTrackedTouch(t.identifier);
            event.kind = WebInput::KIND::PRESS;
        } else if (t.identifier != input->TrackedTouch()) {
            continue;
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            event.kind = WebInput::KIND::MOVE;
        } else {
            input->SetTrackedTouch(-1);
            event.kind = WebInput::KIND::RELEASE;
        }
        input->Push(event);
    }
    // Taken: no scrolling, zooming or imitated mouse events after a touch.
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
    // Pixels (or lines) to notches, y up positive as on the desktop.
    const double perNotch = e->deltaMode == DOM_DELTA_PIXEL ? 100.0 : e->deltaMode == DOM_DELTA_LINE ? 3.0 : 1.0;
    WebInput::Event event;
    event.kind = WebInput::KIND::WHEEL;
    event.x = static_cast<float>(e->deltaX / perNotch);
    event.y = static_cast<float>(-e->deltaY / perNotch);
    Self(user)->Push(event);
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    WebInput* input = Self(user);
    WebInput::Event event;
    event.kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? WebInput::KIND::KEY_DOWN : WebInput::KIND::KEY_UP;
    event.key = e->key;
    event.repeat = e->repeat != 0;
    event.ctrl = e->ctrlKey != 0 || e->metaKey != 0;
    const bool used = input->TextActive() ? EditKeyOf(event.key) != 0 : GameKeyOf(event.key) != 0;
    input->Push(std::move(event));
    // Game keys do not scroll the page; while typing, characters go on to the text field.
    return used ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    WebInput::Event event;
    event.kind = e->hidden ? WebInput::KIND::HIDDEN : WebInput::KIND::SHOWN;
    Self(user)->Push(event);
    return EM_FALSE;
}

}  // namespace

uint32_t GameKeyOf(const std::string& key) {
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack") return Bit(Key::ESCAPE);
    if (key == "ArrowLeft") return Bit(Key::LEFT);
    if (key == "ArrowUp") return Bit(Key::UP);
    if (key == "ArrowRight") return Bit(Key::RIGHT);
    if (key == "ArrowDown") return Bit(Key::DOWN);
    if (key == " ") return Bit(Key::SPACE);
    if (key == "r" || key == "R") return Bit(Key::RETRY);
    if (key == "z" || key == "Z" || key == "Backspace") return Bit(Key::UNDO);
    return 0;
}

uint32_t EditKeyOf(const std::string& key) {
    if (key == "Backspace") return Bit(EditKey::BACKSPACE);
    if (key == "Delete") return Bit(EditKey::DELETE);
    if (key == "Enter") return Bit(EditKey::RETURN);
    if (key == "ArrowLeft") return Bit(EditKey::LEFT);
    if (key == "ArrowRight") return Bit(EditKey::RIGHT);
    if (key == "Home") return Bit(EditKey::HOME);
    if (key == "End") return Bit(EditKey::END);
    if (key == "Escape") return Bit(EditKey::ESCAPE);
    return 0;
}

WebInput::WebInput(std::string canvasSelector) : _canvas(std::move(canvasSelector)) {
    const char* c = _canvas.c_str();
    emscripten_set_mousedown_callback(c, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(c, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(c, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_wheel_callback(c, this, EM_TRUE, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    vt_text_setup(this);
}

WebInput::~WebInput() {
    const char* c = _canvas.c_str();
    emscripten_set_mousedown_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_wheel_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
}

engine::Vec2 WebInput::_At(const Event& e) const { return {e.x * _scale - _origin.x, e.y * _scale - _origin.y}; }

bool WebInput::_WaitsForNextFrame(const Event& e, const engine::InputState& input) const {
    switch (e.kind) {
        case KIND::PRESS:
        case KIND::MOVE: return input.PressOrMoveWaits();
        case KIND::RELEASE: return input.ReleaseWaits(_At(e));
        case KIND::TEXT: return input.TextWaits();
        case KIND::KEY_DOWN: return input.KeyDownWaits(EditKeyOf(e.key), GameKeyOf(e.key), e.repeat);
        case KIND::WHEEL:
        case KIND::KEY_UP:
        case KIND::HIDDEN:
        case KIND::SHOWN: return false;
    }
    return false;
}

void WebInput::Apply(engine::InputState& input) {
    // A frame holds at most one press and then its release; a later edge waits for the next frame.
    size_t used = 0;
    for (; used < _events.size(); ++used) {
        const Event& e = _events[used];
        if (_WaitsForNextFrame(e, input)) break;
        const engine::Vec2 at = _At(e);
        switch (e.kind) {
            case KIND::PRESS:
                input.pointer = at;
                input.pointerPressed = true;
                input.pointerHeld = true;
                break;
            case KIND::MOVE: input.pointer = at; break;
            case KIND::RELEASE:
                input.pointer = at;
                if (input.pointerHeld) input.pointerReleased = true;
                input.pointerHeld = false;
                break;
            case KIND::WHEEL:
                input.wheel.x += e.x;
                input.wheel.y += e.y;
                break;
            case KIND::KEY_DOWN:
                if (input.textInputActive) {
                    // Typing belongs to the field: no game keys, repeats count. Pasting arrives
                    // as typed text through the field, so Ctrl+V is not an editing key here.
                    input.editKeysDown |= EditKeyOf(e.key);
                } else if (!e.repeat) {
                    input.keysDown |= GameKeyOf(e.key);
                }
                break;
            case KIND::TEXT:
                // Typing that arrives after the field let go of the keyboard goes nowhere.
                if (input.textInputActive) input.text += e.key;
                break;
            case KIND::KEY_UP:
                // Releases always count, so a key held when a field took focus is not left down.
                input.keysUp |= GameKeyOf(e.key);
                break;
            case KIND::HIDDEN: input.focusLost = true; break;
            case KIND::SHOWN: input.focusGained = true; break;
        }
    }
    _events.erase(_events.begin(), _events.begin() + static_cast<long>(used));
    if (input.textInputActive != _textActive) {
        _textActive = input.textInputActive;
        vt_text_focus(_textActive ? 1 : 0);
    }
}

}  // namespace platform::web
