// Canvas switching.
#include "ui/UiController.h"

#include "engine/GameObject.h"
#include "flow/ControllerManager.h"
#include "flow/MainController.h"
#include "flow/PlayCanvasModel.h"
#include "flow/ScreenCanvasModel.h"
#include "flow/TitleCanvasModel.h"
#include "engine/Scene.h"
#include "ui/AbstractCanvasModel.h"

// Switches the game's canvases and passes phase changes and menu requests on to the models on
// them. The canvas enum is resolved to an object by _GetCanvas, and the models are looked up on
// that object at each call, so a missing canvas or model turns the request into a no-op. _Show
// does the switching for the title, menu, play, edit and clear canvases, while the screen and
// window canvases stay outside its lists and keep their state.
const char* UiController::CanvasName(CANVAS canvas) {
    switch (canvas) {
        case CANVAS::SCREEN: return "SCREEN";
        case CANVAS::TITLE: return "TITLE";
        case CANVAS::MENU: return "MENU";
        case CANVAS::PLAY: return "PLAY";
        case CANVAS::EDIT: return "EDIT";
        case CANVAS::CLEAR: return "CLEAR";
        case CANVAS::WINDOW: return "WINDOW";
    }
    // Reached only by a value outside the enum, cast from an integer.
    return "?";
}

// Registers with the manager, then starts with the switched canvases hidden, so nothing shows
// until a phase or a Show call asks for it.
void UiController::OnCreate() {
    ControllerManager::Instance().Ui(this);
    for (CANVAS c : {CANVAS::SCREEN, CANVAS::TITLE, CANVAS::MENU, CANVAS::PLAY, CANVAS::EDIT, CANVAS::CLEAR}) {
        if (engine::GameObject* canvas = _GetCanvas(c)) canvas->SetActive(false);
    }
    // The window canvas is left out of the loop above and is active from the start; no method here
    // hides it.
    if (_windowCanvas) _windowCanvas->SetActive(true);
}

// Pairs with the registration in OnCreate.
void UiController::OnDestroy() { ControllerManager::Instance().Forget(this); }

engine::GameObject* UiController::_GetCanvas(CANVAS canvas) const {
    switch (canvas) {
        case CANVAS::SCREEN: return _screenCanvas;
        case CANVAS::TITLE: return _titleCanvas;
        case CANVAS::MENU: return _menuCanvas;
        case CANVAS::PLAY: return _playCanvas;
        case CANVAS::EDIT: return _editCanvas;
        case CANVAS::CLEAR: return _clearCanvas;
        case CANVAS::WINDOW: return _windowCanvas;
    }
    return nullptr;
}

// Finds the model through its base type, which is enough for calls shared by the canvases; the
// typed getters below serve calls specific to one canvas.
AbstractCanvasModel* UiController::_Model(CANVAS canvas) const {
    engine::GameObject* object = _GetCanvas(canvas);
    return object ? object->GetComponent<AbstractCanvasModel>() : nullptr;
}

ScreenCanvasModel* UiController::_Screen() const {
    return _screenCanvas ? _screenCanvas->GetComponent<ScreenCanvasModel>() : nullptr;
}

PlayCanvasModel* UiController::_Play() const {
    return _playCanvas ? _playCanvas->GetComponent<PlayCanvasModel>() : nullptr;
}

TitleCanvasModel* UiController::_Title() const {
    return _titleCanvas ? _titleCanvas->GetComponent<TitleCanvasModel>() : nullptr;
}

MenuCanvasModel* UiController::_Menu() const {
    return _menuCanvas ? _menuCanvas->GetComponent<MenuCanvasModel>() : nullptr;
}

void UiController::SetEnableCanvasButtons(CANVAS canvas, bool f) {
    if (AbstractCanvasModel* model = _Model(canvas)) model->SetEnableButtons(f);
}

// Hides first and shows last, so the listed canvases are already off when the new one becomes
// active. A canvas in neither argument keeps its state.
void UiController::_Show(CANVAS shown, std::initializer_list<CANVAS> hidden) {
    for (CANVAS c : hidden) {
        if (engine::GameObject* canvas = _GetCanvas(c)) canvas->SetActive(false);
    }
    if (engine::GameObject* canvas = _GetCanvas(shown)) canvas->SetActive(true);
}

// The first phase leads straight to the title canvas, including its Setup.
void UiController::ChangedInitPhase() { ShowTitleCanvas(); }

void UiController::ChangedTitlePhase() {
    if (TitleCanvasModel* title = _Title()) title->ChangedTitlePhase();
}

// Hands over from title to menu in two steps: the menu is prepared at once, and 0.15 seconds later
// the title hides and the menu shows.
void UiController::EndTitlePhase() {
    if (MenuCanvasModel* menu = _Menu()) menu->PrepareShow();
    // The callback looks both models up again when it runs instead of holding pointers across the
    // delay.
    scene().timers().After(0.15, &gameObject(), [this] {
        if (TitleCanvasModel* title = _Title()) title->Hide();
        if (MenuCanvasModel* menu = _Menu()) menu->Show();
    });
}

// Gives the menu its buttons back once its phase begins; an edit slot's tap, for one, turns them
// off before leaving for the editor.
void UiController::ChangedMenuPhase() { SetEnableCanvasButtons(CANVAS::MENU, true); }

void UiController::ChangedReadyPhase() {
    // OnCreate left this canvas inactive, so it is activated before its model is told of the
    // phase.
    if (_screenCanvas) _screenCanvas->SetActive(true);
    if (ScreenCanvasModel* screen = _Screen()) screen->ChangedReadyPhase();
}

void UiController::ChangedPlayPhase() { SetEnableCanvasButtons(CANVAS::PLAY, true); }

void UiController::ChangedEditPhase() {}

void UiController::ChangedResultPhase() {
    if (_screenCanvas) _screenCanvas->SetActive(true);
    if (ScreenCanvasModel* screen = _Screen()) screen->ChangedResultPhase();
}

void UiController::ChangedClearPhase() {}

// Setup runs after the switch, when the title canvas is already active.
void UiController::ShowTitleCanvas() {
    _Show(CANVAS::TITLE, {CANVAS::MENU, CANVAS::PLAY, CANVAS::EDIT, CANVAS::CLEAR});
    if (TitleCanvasModel* title = _Title()) title->Setup();
}

// Leaves the title canvas out of the hidden list: on the way from the title, EndTitlePhase hides
// it through its own model.
void UiController::ShowMenuCanvas() {
    _Show(CANVAS::MENU, {CANVAS::PLAY, CANVAS::EDIT, CANVAS::CLEAR});
    if (MenuCanvasModel* menu = _Menu()) menu->Setup();
}

void UiController::MenuCanvasAddPageActionList(MenuCanvasModel::PAGE_ACTION pageAction) {
    if (MenuCanvasModel* menu = _Menu()) menu->AddPageActionList(pageAction);
}

// Without a menu there is no page to go back to, so the answer is false.
bool UiController::MenuCanvasIsBackPage() const {
    const MenuCanvasModel* menu = _Menu();
    return menu && menu->IsBackPage();
}

void UiController::MenuCanvasBackPage() {
    if (MenuCanvasModel* menu = _Menu()) menu->BackPage();
}

void UiController::MenuCanvasWorldPageReloadCurrnetPage(bool isForce) {
    if (MenuCanvasModel* menu = _Menu()) menu->WorldPageReloadCurrnetPage(isForce);
}

void UiController::MenuCanvasWorldPageIsFirtClear() {
    if (MenuCanvasModel* menu = _Menu()) menu->WorldPageIsFirtClear();
}

// Null when there is no menu, so callers must check the result.
engine::GameObject* UiController::GetStaminaArea() const {
    const MenuCanvasModel* menu = _Menu();
    return menu ? menu->GetStaminaArea() : nullptr;
}

// The mode arrives as a plain integer and is cast unchecked; it must be a value of
// PlayCanvasModel::MODE.
void UiController::ShowPlayCanvas(int mode) {
    _Show(CANVAS::PLAY, {CANVAS::MENU, CANVAS::EDIT, CANVAS::CLEAR});
    if (PlayCanvasModel* play = _Play()) play->Setup(static_cast<PlayCanvasModel::MODE>(mode));
}

void UiController::ShowEditCanvas() { _Show(CANVAS::EDIT, {CANVAS::MENU, CANVAS::PLAY, CANVAS::CLEAR}); }

void UiController::ShowClearCanvas() { _Show(CANVAS::CLEAR, {CANVAS::MENU, CANVAS::PLAY, CANVAS::EDIT}); }

void UiController::ShowPlayMenu() {
    // The window canvas brings the in-play menu window.
}

// Reads each canvas's own active flag, so the result follows the enum order of the list and not
// the order of showing.
std::vector<UiController::CANVAS> UiController::ShownCanvases() const {
    std::vector<CANVAS> shown;
    for (CANVAS c : {CANVAS::SCREEN, CANVAS::TITLE, CANVAS::MENU, CANVAS::PLAY, CANVAS::EDIT, CANVAS::CLEAR, CANVAS::WINDOW}) {
        const engine::GameObject* canvas = _GetCanvas(c);
        if (canvas && canvas->activeSelf()) shown.push_back(c);
    }
    return shown;
}
