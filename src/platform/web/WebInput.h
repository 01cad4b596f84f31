// The browser's pointer, touch, wheel, keyboard and visibility events, queued as they arrive
// and applied to the frame's InputState in order (as SDL's event queue is on the desktop).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/InputState.h"

namespace platform::web {

class WebInput {
public:
    // Listens on the canvas (pointer, touch, wheel) and the window (keys, visibility).
    explicit WebInput(std::string canvasSelector);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // CSS pixels to drawing pixels, then to the game area whose top-left is at `origin`.
    void SetMapping(float scale, engine::Vec2 origin) {
        _scale = scale;
        _origin = origin;
    }
    // Applies the queued events, then shows or hides the on-screen keyboard as the field asks.
    void Apply(engine::InputState& input);

    enum class KIND { PRESS, MOVE, RELEASE, WHEEL, KEY_DOWN, KEY_UP, TEXT, HIDDEN, SHOWN };
    struct Event {
        KIND kind = KIND::MOVE;
        float x = 0.0f;  // CSS pixels in the canvas (or wheel notches)
        float y = 0.0f;
        std::string key;  // KeyboardEvent.key, or the typed text
        bool repeat = false;
        bool ctrl = false;
    };
    void Push(Event event) { _events.push_back(std::move(event)); }

    // Whether a text field has the keyboard (decides which keys the page keeps for itself).
    bool TextActive() const { return _textActive; }
    // The touch followed as the pointer (-1: none); other fingers are ignored.
    long TrackedTouch() const { return _trackedTouch; }
    void SetTrackedTouch(long id) { _trackedTouch = id; }

private:
    // As on the desktop: an event that would blur this frame's pointer or key edges stays queued.
    bool _WaitsForNextFrame(const Event& e, const engine::InputState& input) const;
    engine::Vec2 _At(const Event& e) const;

    std::string _canvas;
    float _scale = 1.0f;
    engine::Vec2 _origin;
    bool _textActive = false;
    long _trackedTouch = -1;
    std::vector<Event> _events;
};

// The game key of KeyboardEvent.key (0 for none), and the editing key while typing.
uint32_t GameKeyOf(const std::string& key);
uint32_t EditKeyOf(const std::string& key);

}  // namespace platform::web
