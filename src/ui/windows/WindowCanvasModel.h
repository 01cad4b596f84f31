// The window canvas: one instance of every pop-up window and the list of those open now.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "session/Windows.h"
#include "ui/AbstractCanvasModel.h"

namespace engine {
class GameObject;
}
class BaseWindowModel;

class WindowCanvasModel : public AbstractCanvasModel, public Windows::Canvas {
public:
    using AbstractCanvasModel::AbstractCanvasModel;

    using WINDOW = WindowId;
    // Files a window the scene builder has made, with its name in scripts and dumps; windows are
    // drawn in the order they are added.
    void AddWindow(WINDOW window, const char* name, engine::GameObject& object);
    // Every window added, in that order.
    std::vector<WINDOW> AllWindows() const;
    // "?" for a value the scene has no window for.
    const char* WindowName(WINDOW window) const;

    // Deactivates every window, the list starts empty, and the context's windows service shows
    // its windows from now on.
    void OnCreate() override;
    void OnDestroy() override;
    void SetEnableButtons(bool) override {}

    // Shows the window and lists it unless it is listed already (a window shown again keeps its
    // place). Returns its object, for the caller to set the window's model up; null for a value
    // the scene has no window for.
    engine::GameObject* Show(WINDOW window) override;
    // Starts the window's hide; it leaves the list when the hide has finished.
    engine::GameObject* Hide(WINDOW window) override;
    void RemoveWindowList(const BaseWindowModel* obj) override;
    bool IsShowWindow() const override { return !_windowList.empty(); }
    // Runs the close button's click action of the newest window, even while the button is disabled.
    void HideWindowLast() override;
    // Hides every window whose object is active.
    void HideAllWindow() override;

    // The window's object; null for a value the scene has no window for.
    engine::GameObject* GetWindow(WINDOW window) const;
    // The open windows, oldest first.
    std::vector<WINDOW> OpenWindows() const override;
    // Shows the message window `window` set up with `text`, `mode` and, when given, `onOk`.
    MessageWindowModel* Message(WINDOW window, const std::string& text, MessageMode mode,
                                std::function<void()> onOk) override;

private:
    // One row of the scene's window table: the value, its name in scripts and dumps, its object.
    struct WindowEntry {
        WINDOW window;
        const char* name;
        engine::GameObject* object;
    };

    std::vector<WindowEntry> _entries;
    std::vector<BaseWindowModel*> _windowList;
};
