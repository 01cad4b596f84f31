// Window stack.
#include "ui/windows/WindowCanvasModel.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "session/GameContext.h"
#include "session/Windows.h"
#include "ui/windows/BaseWindowModel.h"
#include "ui/windows/MessageWindowModel.h"

using WINDOW = WindowCanvasModel::WINDOW;

// Keeps a table of windows by id and, apart from it, a list of the window models that have been
// shown. AddWindow fills the table, and it has to run before OnCreate, which deactivates the
// objects filed so far and binds the canvas to the windows service. Show and Hide look the object
// up in the table and drive its BaseWindowModel; Show appends to the list, and RemoveWindowList
// takes models out. The table holds the name pointer and the object's address, not copies, so both
// must outlive their use here.
void WindowCanvasModel::AddWindow(WINDOW window, const char* name, engine::GameObject& object) {
    _entries.push_back({window, name, &object});
}

std::vector<WINDOW> WindowCanvasModel::AllWindows() const {
    std::vector<WINDOW> all;
    all.reserve(_entries.size());
    for (const WindowEntry& e : _entries) all.push_back(e.window);
    return all;
}

const char* WindowCanvasModel::WindowName(WINDOW window) const {
    for (const WindowEntry& e : _entries) {
        if (e.window == window) return e.name;
    }
    return "?";
}

void WindowCanvasModel::OnCreate() {
    for (const WindowEntry& e : _entries) e.object->SetActive(false);
    _windowList.clear();
    _ctx.windows.Bind(this);
}

void WindowCanvasModel::OnDestroy() { _ctx.windows.Unbind(this); }

MessageWindowModel* WindowCanvasModel::Message(WINDOW window, const std::string& text, MessageMode mode,
                                               std::function<void()> onOk) {
    engine::GameObject* object = Show(window);
    auto* message = object ? object->GetComponent<MessageWindowModel>() : nullptr;
    // Null also comes back for a window that has no MessageWindowModel, although Show has already
    // run for it.
    if (!message) return nullptr;
    message->Setup(text, mode);
    // An empty onOk is not passed on, so the OK action stays as Setup left it.
    if (onOk) message->OkAction(std::move(onOk));
    return message;
}

engine::GameObject* WindowCanvasModel::GetWindow(WINDOW window) const {
    for (const WindowEntry& e : _entries) {
        if (e.window == window) return e.object;
    }
    return nullptr;
}

engine::GameObject* WindowCanvasModel::Show(WINDOW window) {
    engine::GameObject* object = GetWindow(window);
    if (!object) return nullptr;
    BaseWindowModel* model = object->GetComponent<BaseWindowModel>();
    // An object without a BaseWindowModel is returned as found, neither shown nor listed.
    if (!model) return object;
    model->Show();
    if (std::find(_windowList.begin(), _windowList.end(), model) == _windowList.end()) _windowList.push_back(model);
    return object;
}

engine::GameObject* WindowCanvasModel::Hide(WINDOW window) {
    engine::GameObject* object = GetWindow(window);
    if (!object) return nullptr;
    if (BaseWindowModel* model = object->GetComponent<BaseWindowModel>()) model->Hide();
    return object;
}

void WindowCanvasModel::RemoveWindowList(const BaseWindowModel* obj) { std::erase(_windowList, obj); }

void WindowCanvasModel::HideWindowLast() {
    if (_windowList.empty()) return;
    _windowList.back()->PressCloseButton();
}

void WindowCanvasModel::HideAllWindow() {
    // Walks a copy of the ids rather than _windowList, because a hide that finishes takes its
    // model out of that list.
    for (WINDOW window : AllWindows()) {
        engine::GameObject* object = GetWindow(window);
        if (!object || !object->activeSelf()) continue;
        if (BaseWindowModel* model = object->GetComponent<BaseWindowModel>()) model->Hide();
    }
}

std::vector<WINDOW> WindowCanvasModel::OpenWindows() const {
    std::vector<WINDOW> open;
    for (const BaseWindowModel* model : _windowList) {
        for (WINDOW window : AllWindows()) {
            const engine::GameObject* object = GetWindow(window);
            // The list holds models without ids, so the id is found by comparing object addresses.
            if (object && object == &model->gameObject()) {
                open.push_back(window);
                break;
            }
        }
    }
    return open;
}
