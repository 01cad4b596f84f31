// Canvas switching.
#include "flow/UiController.h"

#include "core/rules/Define.h"
#include "editor/EditCanvasModel.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "flow/ClearCanvasModel.h"
#include "flow/MainController.h"
#include "flow/PlayCanvasModel.h"
#include "flow/ScreenCanvasModel.h"
#include "flow/TitleCanvasModel.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/PlayFlow.h"
#include "session/Windows.h"
#include "texts/HelpManager.h"
#include "texts/LocalizedManager.h"
#include "ui/AbstractCanvasModel.h"
#include "ui/windows/HelpWindowModel.h"
#include "ui/windows/MenuWindowModel.h"
#include "ui/windows/ReviewWindowModel.h"
#include "ui/windows/WindowCanvasModel.h"

// Turns phase changes into what is on screen. The Show...Canvas methods switch the other canvases
// off, switch one on and call Setup on its model; the Changed...Phase methods enable buttons,
// offer notices and hints, or pass the change on to a canvas model. Bind has to come before all of
// this, because the lookups dereference the bound models without a test. Delayed steps run on the
// scene's timers, and what was already shown to the player is remembered in progress flags of the
// save.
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
    return "?";
}

void UiController::Bind(const Refs& refs) {
    // The check comes before the copy because _Model and the forwarders dereference these pointers
    // with no test of their own.
    engine::RequireRefs("UiController", {{"screenCanvas", refs.screenCanvas},
                                         {"titleCanvas", refs.titleCanvas},
                                         {"menuCanvas", refs.menuCanvas},
                                         {"playCanvas", refs.playCanvas},
                                         {"editCanvas", refs.editCanvas},
                                         {"clearCanvas", refs.clearCanvas},
                                         {"windowCanvas", refs.windowCanvas}});
    _refs = refs;
}

void UiController::OnCreate() {
    // Makes this controller reachable for the other parts through two services; OnDestroy takes it
    // out of both again.
    _ctx.controllers.SetUi(this);
    _ctx.screens.Bind(this);
    // WINDOW is missing from this list and is switched on below: windows open above whichever
    // canvas is shown, and no _Show call in this class switches it off. _Canvas goes through the
    // bound models, so Bind must have run before OnCreate.
    for (CANVAS c : {CANVAS::SCREEN, CANVAS::TITLE, CANVAS::MENU, CANVAS::PLAY, CANVAS::EDIT, CANVAS::CLEAR}) {
        _Canvas(c).SetActive(false);
    }
    _Canvas(CANVAS::WINDOW).SetActive(true);
}

void UiController::OnDestroy() {
    _ctx.screens.Unbind(this);
    _ctx.controllers.Forget(this);
}

// WINDOW leaves the switch and shares the last return, so there is a result on every path. With no
// default case, a compiler that warns about unhandled enumerators can point out a canvas added
// later.
AbstractCanvasModel& UiController::_Model(CANVAS canvas) const {
    switch (canvas) {
        case CANVAS::SCREEN: return *_refs.screenCanvas;
        case CANVAS::TITLE: return *_refs.titleCanvas;
        case CANVAS::MENU: return *_refs.menuCanvas;
        case CANVAS::PLAY: return *_refs.playCanvas;
        case CANVAS::EDIT: return *_refs.editCanvas;
        case CANVAS::CLEAR: return *_refs.clearCanvas;
        case CANVAS::WINDOW: break;
    }
    return *_refs.windowCanvas;
}

engine::GameObject& UiController::_Canvas(CANVAS canvas) const { return _Model(canvas).gameObject(); }

bool UiController::IsShown(CANVAS canvas) const { return _Canvas(canvas).activeSelf(); }

void UiController::SetEnableCanvasButtons(CANVAS canvas, bool isEnabled) { _Model(canvas).SetEnableButtons(isEnabled); }

void UiController::_Show(CANVAS shown, std::initializer_list<CANVAS> hidden) {
    // Hiding comes first, so this call does not leave an old and a new canvas active together. No
    // caller lists TITLE as hidden: the title goes off at the end of its own slide, which overlaps
    // the arrival of the menu.
    for (CANVAS c : hidden) _Canvas(c).SetActive(false);
    _Canvas(shown).SetActive(true);
}

// The title is shown and set up first, so that a notice about the save opens over a finished
// screen.
void UiController::ChangedInitPhase() {
    ShowTitleCanvas();
    _ShowSaveNotice();
}

namespace {

// Null stands for a state with nothing to tell the player; _ShowSaveNotice then opens no window.
const char* SaveStateTextKey(SaveManager::SAVE_STATE state) {
    switch (state) {
        case SaveManager::SAVE_STATE::SAVING: return nullptr;
        case SaveManager::SAVE_STATE::NEWER_VERSION: return "save_newer_001";
        case SaveManager::SAVE_STATE::READ_ONLY: return "save_read_only_001";
        case SaveManager::SAVE_STATE::UNWRITABLE: return "save_unwritable_001";
        case SaveManager::SAVE_STATE::DISK_FULL: return "save_disk_full_001";
    }
    return nullptr;
}

}  // namespace

// A save kept aside at start-up, or one that is not being written: the player hears of it on the
// first screen, or on the menu after a write failed in play, with the file it is about.
bool UiController::_ShowSaveNotice() {
    SaveManager& save = _ctx.save;
    const char* key = nullptr;
    std::string file;
    // A damaged save goes before the save state. The second notice is not even asked for in that
    // case, so it is left for a later call.
    if (const std::optional<std::string> damaged = save.TakeDamagedNotice()) {
        key = "save_damaged_001";
        file = *damaged;
    } else if (const std::optional<SaveManager::SAVE_STATE> state = save.TakeSaveStateNotice()) {
        key = SaveStateTextKey(*state);
        file = save.FilePath();
    }
    // The result is true only when a window really came up. ChangedMenuPhase relies on this to
    // hold back its review prompt, so that the two do not open on top of each other.
    if (!key) return false;
    return _ctx.windows.Message(_ctx.texts.GetText(key) + "\n\n<size=70%>" + file + "</size>", MessageMode::ONE) !=
           nullptr;
}

void UiController::ChangedTitlePhase() { _refs.titleCanvas->ChangedTitlePhase(); }

void UiController::EndTitlePhase() {
    // The menu is prepared at once, and 0.15 s later one callback starts both movements, so title
    // and menu travel together. With TITLE_TO_MENU_TIME at 0.6 s the switch to the MENU phase is
    // due about 0.75 s after this call.
    _refs.menuCanvas->PrepareShow();
    scene().timers().After(0.15, &gameObject(), [this] {
        _refs.titleCanvas->Hide();
        // A stage tapped while the menu slides in has already asked for READY; MENU then would cut
        // into its transition.
        _refs.menuCanvas->Show(TITLE_TO_MENU_TIME, [this] {
            MainController* main = _ctx.controllers.Main();
            // Both phases are compared because a request made during the slide shows up in
            // NextPhase while Phase still reads TITLE. Main is looked up again here since the
            // timer and the slide have run in between.
            if (!main || main->Phase() != MainController::PHASE::TITLE ||
                main->NextPhase() != MainController::PHASE::TITLE)
                return;
            main->NextPhase(MainController::PHASE::MENU);
        });
    });
}

void UiController::ChangedMenuPhase() {
    // Comes before the early returns below, so the menu can be used whether or not a notice or
    // prompt follows.
    SetEnableCanvasButtons(CANVAS::MENU, true);
    if (_ShowSaveNotice()) return;  // the review prompt waits for a later entry
    // At most one review prompt per entry into the menu, the world's first.
    SaveManager& save = _ctx.save;
    // Zero means that no prompt is due; the two branches below replace it with the flag to set.
    int32_t readFlag = 0;
    ReviewWindowModel::MODE mode = ReviewWindowModel::MODE::NORMAL;
    // Each prompt has two flags: one that it is due and one that it was read. If both prompts are
    // due, WORLD is taken now; the read flag of EDIT stays unset, so that prompt comes at a later
    // entry.
    if (save.IsProgressFlag(SaveManager::PROGRESS_REVIEW_WORLD) &&
        !save.IsProgressFlag(SaveManager::PROGRESS_READ_REVIEW_WORLD)) {
        readFlag = SaveManager::PROGRESS_READ_REVIEW_WORLD;
        mode = ReviewWindowModel::MODE::WORLD_30;
    } else if (save.IsProgressFlag(SaveManager::PROGRESS_REVIEW_EDIT) &&
               !save.IsProgressFlag(SaveManager::PROGRESS_READ_REVIEW_EDIT)) {
        readFlag = SaveManager::PROGRESS_READ_REVIEW_EDIT;
        mode = ReviewWindowModel::MODE::EDIT_UPLOAD;
    }
    if (readFlag == 0) return;
    scene().timers().After(0.2, &gameObject(), [this, mode] { _ShowReview(mode); });
    // Set right away and not in the timer callback, so that entering the menu again within the 0.2
    // s cannot queue the same prompt twice.
    save.DoneProgressFlag(readFlag);
}

void UiController::ChangedReadyPhase() {
    // OnCreate left this canvas off, so it is switched on before its model starts the transition.
    _Canvas(CANVAS::SCREEN).SetActive(true);
    _refs.screenCanvas->ChangedReadyPhase();
}

void UiController::ChangedPlayPhase() {
    SetEnableCanvasButtons(CANVAS::PLAY, true);
    _ShowPlayStartHint();
}

void UiController::_ShowPlayStartHint() {
    // At most one hint is offered per start, tried in this order: the level's tutorial, the WORLD
    // notice, the EDIT notice, the review prompt. Each one that applies returns before the next is
    // looked at.
    const MainController* main = _ctx.controllers.Main();
    if (!main) return;
    const int level = _ctx.play.Level();
    SaveManager& save = _ctx.save;
    // A best score above 0 means the level was cleared before; such a level gets no hint.
    if (PlayFlow::KindOf(level) != PlayFlow::KIND::BUILT_IN || save.GetBestStepScore(level) > 0) return;
    const HelpManager& help = _ctx.help;
    if (const std::string key = help.GetTutorialHelpKey(level); !key.empty()) {
        // A retry starts the same level again: its tutorial was just read.
        if (_ctx.play.PrevLevel() == level) return;
        // The key is captured by value because the callback runs after this method, and its local
        // string, are gone.
        scene().timers().After(0.15, &gameObject(), [this, key] { HelpWindowModel::ShowSingle(_ctx, key); });
        return;
    }
    // Each unlock notice once: the read flag is set when the page is shown.
    auto notice = [this, &save](int32_t unlocked, int32_t read, const std::string& key) {
        // Returns true once a page is scheduled, which ends the search in the caller. The timer
        // callback copies key and read for the same reason as above, and sets the flag only if the
        // page opened, so a page that did not open is offered again.
        if (!save.IsProgressFlag(unlocked) || save.IsProgressFlag(read)) return false;
        scene().timers().After(0.2, &gameObject(), [this, key, read] {
            if (HelpWindowModel::ShowSingle(_ctx, key)) _ctx.save.DoneProgressFlag(read);
        });
        return true;
    };
    if (notice(SaveManager::PROGRESS_UNLOCK_WORLD, SaveManager::PROGRESS_READ_UNLOCK_WORLD,
               help.GetUnlockWorldHelpKey()))
        return;
    if (notice(SaveManager::PROGRESS_UNLOCK_EDIT, SaveManager::PROGRESS_READ_UNLOCK_EDIT, help.GetUnlockEditHelpKey()))
        return;
    // Reached only when no tutorial or unlock notice applied. The score of the milestone level
    // tells that it has been cleared, and the read flag keeps this prompt to a single time.
    if (save.GetBestStepScore(Define::SHOW_REVIEW_BASE_LEVEL) > 0 &&
        !save.IsProgressFlag(SaveManager::PROGRESS_READ_REVIEW_BASE)) {
        _ShowReview(ReviewWindowModel::MODE::BASE_80);
        save.DoneProgressFlag(SaveManager::PROGRESS_READ_REVIEW_BASE);
    }
}

void UiController::_ShowReview(ReviewWindowModel::MODE mode) {
    if (auto* review = _ctx.windows.ShowModel<ReviewWindowModel>(WindowId::REVIEW)) review->Setup(mode);
}

void UiController::ChangedEditPhase() {
    SaveManager& save = _ctx.save;
    if (save.IsProgressFlag(SaveManager::PROGRESS_READ_EDIT_TUTORIAL)) return;
    // The tutorial counts as read only if the pager opened; otherwise the next entry into the
    // editor offers it again.
    scene().timers().After(0.2, &gameObject(), [this] {
        if (HelpWindowModel::ShowPager(_ctx, HelpManager::GROUP::EDIT_TUTORIAL)) {
            _ctx.save.DoneProgressFlag(SaveManager::PROGRESS_READ_EDIT_TUTORIAL);
        }
    });
}

void UiController::ChangedResultPhase() {
    _Canvas(CANVAS::SCREEN).SetActive(true);
    _refs.screenCanvas->ChangedResultPhase();
}

void UiController::ChangedClearPhase() { _refs.clearCanvas->ChangedClearPhase(); }

void UiController::ShowTitleCanvas() {
    _Show(CANVAS::TITLE, {CANVAS::MENU, CANVAS::PLAY, CANVAS::EDIT, CANVAS::CLEAR});
    _refs.titleCanvas->Setup();
}

void UiController::ShowMenuCanvas() {
    _Show(CANVAS::MENU, {CANVAS::PLAY, CANVAS::EDIT, CANVAS::CLEAR});
    _refs.menuCanvas->Setup();
}

bool UiController::MenuCanvasIsBackPage() const { return _refs.menuCanvas->IsBackPage(); }

void UiController::MenuCanvasBackPage() { _refs.menuCanvas->BackPage(); }

void UiController::MenuCanvasWorldPageReloadCurrentPage(bool isForce) {
    _refs.menuCanvas->WorldPageReloadCurrentPage(isForce);
}

void UiController::MenuCanvasWorldPageIsFirstClear() { _refs.menuCanvas->WorldPageIsFirstClear(); }

engine::GameObject* UiController::GetStaminaArea() const { return _refs.menuCanvas->GetStaminaArea(); }

void UiController::ShowPlayCanvas(int mode) {
    _Show(CANVAS::PLAY, {CANVAS::MENU, CANVAS::EDIT, CANVAS::CLEAR});
    // The mode arrives as an int, so the header needs no more than a forward declaration of
    // PlayCanvasModel. The cast checks nothing: callers must pass the value of a MODE enumerator.
    _refs.playCanvas->Setup(static_cast<PlayCanvasModel::MODE>(mode));
}

void UiController::ShowEditCanvas() {
    _Show(CANVAS::EDIT, {CANVAS::MENU, CANVAS::PLAY, CANVAS::CLEAR});
    _refs.editCanvas->Setup();
}

EditCanvasModel* UiController::EditCanvas() const { return _refs.editCanvas; }

void UiController::EditCanvasSelectedMapChip(engine::GameObject* mapChip) {
    _refs.editCanvas->SelectedMapChip(mapChip);
}

void UiController::EditCanvasExitButtonClick() { _refs.editCanvas->ExitButton().onClick.Invoke(); }

void UiController::ShowClearCanvas() {
    _Show(CANVAS::CLEAR, {CANVAS::MENU, CANVAS::PLAY, CANVAS::EDIT});
    // The kind of clear is read from the play flow at this moment, so it has to be settled before
    // the canvas is shown.
    _refs.clearCanvas->Setup(_ctx.play.IsWorldClear() ? ClearCanvasModel::TYPE::WORLD : ClearCanvasModel::TYPE::BASE);
}

void UiController::ShowPlayMenu() {
    if (auto* menu = _ctx.windows.ShowModel<MenuWindowModel>(WindowId::MENU)) menu->Setup(MenuWindowModel::MODE::PLAY);
}

std::vector<UiController::CANVAS> UiController::ShownCanvases() const {
    std::vector<CANVAS> shown;
    // The order of this list is the order of the result. A new canvas has to be added by hand here
    // and in OnCreate.
    for (CANVAS c :
         {CANVAS::SCREEN, CANVAS::TITLE, CANVAS::MENU, CANVAS::PLAY, CANVAS::EDIT, CANVAS::CLEAR, CANVAS::WINDOW}) {
        if (IsShown(c)) shown.push_back(c);
    }
    return shown;
}
