// Owns the seven canvases: follows the phases, shows the destination canvas of a transition, and
// is the route to a canvas for the screens and the app; the parts below reach the canvases through
// the screens service it binds (ctx.screens) and the windows through ctx.windows.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Component.h"
#include "session/GameContext.h"
#include "session/Screens.h"
#include "ui/menu/MenuCanvasModel.h"
#include "ui/windows/ReviewWindowModel.h"

namespace engine {
class GameObject;
}
class AbstractCanvasModel;
class ClearCanvasModel;
class EditCanvasModel;
class PlayCanvasModel;
class ScreenCanvasModel;
class TitleCanvasModel;

class UiController : public engine::Component, public Screens::Controller {
public:
    explicit UiController(GameContext& ctx) : _ctx(ctx) {}

    using CANVAS = Screens::CANVAS;
    static const char* CanvasName(CANVAS canvas);
    static constexpr float TITLE_TO_MENU_TIME = 0.6f;

    // Scene references.
    engine::GameObject* _screenCanvas = nullptr;
    engine::GameObject* _titleCanvas = nullptr;
    engine::GameObject* _menuCanvas = nullptr;
    engine::GameObject* _playCanvas = nullptr;
    engine::GameObject* _editCanvas = nullptr;
    engine::GameObject* _clearCanvas = nullptr;
    engine::GameObject* _windowCanvas = nullptr;

    void OnCreate() override;
    void OnDestroy() override;

    engine::GameObject* _GetCanvas(CANVAS canvas) const;
    void SetEnableCanvasButtons(CANVAS canvas, bool f) override;

    void ChangedInitPhase();
    void ChangedTitlePhase();
    // The player leaves the title: the menu comes in from the right as the title slides out.
    void EndTitlePhase();
    void ChangedMenuPhase();
    void ChangedReadyPhase();
    void ChangedPlayPhase();
    void ChangedEditPhase();
    void ChangedResultPhase();
    void ChangedClearPhase();

    void ShowTitleCanvas();
    void ShowMenuCanvas();
    void ShowPlayCanvas(int mode);
    void ShowEditCanvas();
    void ShowClearCanvas();

    // Forwarders to the menu canvas.
    bool MenuCanvasIsBackPage() const;
    void MenuCanvasBackPage();
    void MenuCanvasWorldPageReloadCurrnetPage(bool isForce) override;
    void MenuCanvasWorldPageIsFirtClear();
    engine::GameObject* GetStaminaArea() const override;
    MenuCanvasModel* MenuCanvas() const override { return _Menu(); }

    // Forwarders to the edit canvas.
    void EditCanvasSlectedMapChip(engine::GameObject* mapChip) override;
    // Runs the exit button's click action, as a press would (the escape key on the edit screen).
    void EditCanvasExitButtonClick();
    EditCanvasModel* EditCanvas() const override;

    // The in-play menu, from the play screen's menu button and the escape key in play.
    void ShowPlayMenu();

    // The canvases shown now, in CANVAS order (for the script driver's dump).
    std::vector<CANVAS> ShownCanvases() const;

private:
    void _Show(CANVAS shown, std::initializer_list<CANVAS> hidden);
    AbstractCanvasModel* _Model(CANVAS canvas) const;
    ScreenCanvasModel* _Screen() const;
    PlayCanvasModel* _Play() const;
    bool _ShowSaveNotice();
    TitleCanvasModel* _Title() const;
    MenuCanvasModel* _Menu() const;
    ClearCanvasModel* _Clear() const;
    // The tutorial, unlock notice or review prompt at the start of an uncleared built-in stage.
    void _ShowPlayStartHint();
    // The review prompt in a milestone's mode.
    void _ShowReview(ReviewWindowModel::MODE mode);
    GameContext& _ctx;
};
