// The screens service of one player's game: what the parts below the screen controller ask of
// the canvases (their buttons, the menu and edit canvases, the world page). The screen controller
// (UiController) binds itself while it lives; unbound, a call does nothing and returns null.
#pragma once

namespace engine {
class GameObject;
}
class EditCanvasModel;
class MenuCanvasModel;

class Screens {
public:
    // The canvases (UiController::CANVAS).
    enum class CANVAS : int { SCREEN = 1, TITLE = 2, MENU = 3, PLAY = 4, EDIT = 5, CLEAR = 6, WINDOW = 7 };

    // What the screen controller does for the service.
    class Controller {
    public:
        virtual void SetEnableCanvasButtons(CANVAS canvas, bool isEnabled) = 0;
        virtual MenuCanvasModel* MenuCanvas() const = 0;
        virtual EditCanvasModel* EditCanvas() const = 0;
        virtual void EditCanvasSelectedMapChip(engine::GameObject* mapChip) = 0;
        virtual engine::GameObject* GetStaminaArea() const = 0;
        virtual void MenuCanvasWorldPageReloadCurrentPage(bool isForce) = 0;

    protected:
        ~Controller() = default;
    };

    Screens() = default;
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    void Bind(Controller* controller) { _controller = controller; }
    // Forgets the controller if it is the bound one.
    void Unbind(const Controller* controller) {
        if (_controller == controller) _controller = nullptr;
    }

    void SetEnableCanvasButtons(CANVAS canvas, bool isEnabled) {
        if (_controller) _controller->SetEnableCanvasButtons(canvas, isEnabled);
    }
    // The menu canvas, for its pages; the edit canvas, for the editor.
    MenuCanvasModel* Menu() const { return _controller ? _controller->MenuCanvas() : nullptr; }
    EditCanvasModel* Edit() const { return _controller ? _controller->EditCanvas() : nullptr; }
    // A chip of the editor's board was picked: the edit canvas selects it.
    void SelectMapChip(engine::GameObject* mapChip) {
        if (_controller) _controller->EditCanvasSelectedMapChip(mapChip);
    }
    // The menu's stamina area, which the stage information window shows over its own.
    engine::GameObject* StaminaArea() const { return _controller ? _controller->GetStaminaArea() : nullptr; }
    // Reloads the world page's current tab (isForce: even when it is fresh).
    void ReloadWorldPage(bool isForce) {
        if (_controller) _controller->MenuCanvasWorldPageReloadCurrentPage(isForce);
    }

private:
    Controller* _controller = nullptr;
};
