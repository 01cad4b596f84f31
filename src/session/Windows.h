// The windows service of one player's game: shows and hides the pop-up windows and puts up a
// message, for every part of the game below the window canvas. The window canvas binds itself
// while it lives; unbound, a call shows nothing and returns null.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"

class BaseWindowModel;
class MessageWindowModel;

// Every pop-up window of the window canvas (WindowCanvasModel::WINDOW).
enum class WindowId : int {
    SETTING = 1,
    RANKING = 2,
    MENU = 3,
    UPLOAD = 4,
    UPLOAD_SUCCESS = 5,
    STAGE_INFO = 6,
    LANGUAGE = 7,
    CREDIT = 8,
    ACCOUNT = 9,
    ACCOUNT_DELETE = 10,
    HELP = 11,
    TEMPLATE = 12,
    AD_PLAY = 13,
    REVIEW = 14,
    MESSAGE = 16,
    MESSAGE2 = 17,
    LOADING = 18,
};

// A message's buttons (MessageWindowModel::MODE): OK alone, or OK and cancel.
enum class MessageMode : int { ONE = 1, TWO = 2 };

class Windows {
public:
    // What the window canvas does for the service.
    class Canvas {
    public:
        virtual engine::GameObject* Show(WindowId window) = 0;
        virtual engine::GameObject* Hide(WindowId window) = 0;
        virtual void RemoveWindowList(const BaseWindowModel* window) = 0;
        virtual bool IsShowWindow() const = 0;
        virtual void HideWindowLast() = 0;
        virtual void HideAllWindow() = 0;
        virtual std::vector<WindowId> OpenWindows() const = 0;
        virtual MessageWindowModel* Message(WindowId window, const std::string& text, MessageMode mode,
                                            std::function<void()> onOk) = 0;

    protected:
        ~Canvas() = default;
    };

    Windows() = default;
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    void Bind(Canvas* canvas) { _canvas = canvas; }
    // Forgets the canvas if it is the bound one.
    void Unbind(const Canvas* canvas) {
        if (_canvas == canvas) _canvas = nullptr;
    }

    // Shows the window (a window shown again keeps its place in the list) and returns its object,
    // for the caller to set the window's model up.
    engine::GameObject* Show(WindowId window) { return _canvas ? _canvas->Show(window) : nullptr; }
    // Shows the window and returns its model of type `Model`; null when no window was shown.
    template <class Model>
    Model* ShowModel(WindowId window) {
        engine::GameObject* object = Show(window);
        return object ? object->GetComponent<Model>() : nullptr;
    }
    // Starts the window's hide; it leaves the list when the hide has finished.
    engine::GameObject* Hide(WindowId window) { return _canvas ? _canvas->Hide(window) : nullptr; }
    // A window has finished hiding: it leaves the list of open windows.
    void End(const BaseWindowModel* window) {
        if (_canvas) _canvas->RemoveWindowList(window);
    }
    bool IsShown() const { return _canvas && _canvas->IsShowWindow(); }
    // Closes the newest window as its close button would.
    void HideLast() {
        if (_canvas) _canvas->HideWindowLast();
    }
    void HideAll() {
        if (_canvas) _canvas->HideAllWindow();
    }
    // The open windows, oldest first.
    std::vector<WindowId> Open() const { return _canvas ? _canvas->OpenWindows() : std::vector<WindowId>{}; }

    // Puts up the message window `window` with `text` and `mode`'s buttons; `onOk`, when given,
    // runs on OK. Returns the message for further set-up (null without a canvas).
    MessageWindowModel* Message(const std::string& text, MessageMode mode, std::function<void()> onOk = nullptr,
                                WindowId window = WindowId::MESSAGE) {
        return _canvas ? _canvas->Message(window, text, mode, std::move(onOk)) : nullptr;
    }

private:
    Canvas* _canvas = nullptr;
};
