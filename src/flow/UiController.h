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
class WindowCanvasModel;

class UiController : public engine::Component, public Screens::Controller {
public:
    explicit UiController(GameContext& ctx) : _ctx(ctx) {}

    using CANVAS = Screens::CANVAS;
    static const char* CanvasName(CANVAS canvas);
    static constexpr float TITLE_TO_MENU_TIME = 0.6f;

    // The models of the seven canvases, each on its canvas's root object; Bind names any left empty.
    struct Refs {
        ScreenCanvasModel* screenCanvas = nullptr;
        TitleCanvasModel* titleCanvas = nullptr;
        MenuCanvasModel* menuCanvas = nullptr;
        PlayCanvasModel* playCanvas = nullptr;
        EditCanvasModel* editCanvas = nullptr;
        ClearCanvasModel* clearCanvas = nullptr;
        WindowCanvasModel* windowCanvas = nullptr;
    };
    void Bind(const Refs& refs);

    void OnCreate() override;
    void OnDestroy() override;

    bool IsShown(CANVAS canvas) const;
    void SetEnableCanvasButtons(CANVAS canvas, bool isEnabled) override;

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
    void MenuCanvasWorldPageReloadCurrentPage(bool isForce) override;
    void MenuCanvasWorldPageIsFirstClear();
    engine::GameObject* GetStaminaArea() const override;
    MenuCanvasModel* MenuCanvas() const override { return _refs.menuCanvas; }
    TitleCanvasModel& TitleCanvas() const { return *_refs.titleCanvas; }
    ClearCanvasModel& ClearCanvas() const { return *_refs.clearCanvas; }
    WindowCanvasModel& WindowCanvas() const { return *_refs.windowCanvas; }

    // Forwarders to the edit canvas.
    void EditCanvasSelectedMapChip(engine::GameObject* mapChip) override;
    // Runs the exit button's click action, as a press would (the escape key on the edit screen).
    void EditCanvasExitButtonClick();
    EditCanvasModel* EditCanvas() const override;

    // The in-play menu, from the play screen's menu button and the escape key in play.
    void ShowPlayMenu();

    // The canvases shown now, in CANVAS order (for the script driver's dump).
    std::vector<CANVAS> ShownCanvases() const;

private:
    void _Show(CANVAS shown, std::initializer_list<CANVAS> hidden);
    AbstractCanvasModel& _Model(CANVAS canvas) const;
    engine::GameObject& _Canvas(CANVAS canvas) const;
    bool _ShowSaveNotice();
    // The tutorial, unlock notice or review prompt at the start of an uncleared built-in stage.
    void _ShowPlayStartHint();
    // The review prompt in a milestone's mode.
    void _ShowReview(ReviewWindowModel::MODE mode);

    Refs _refs;
    GameContext& _ctx;
};
