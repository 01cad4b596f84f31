// Edit screen.
#include "editor/EditCanvasModel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "core/StageController.h"
#include "core/rules/Define.h"
#include "editor/BeltConveyorScrollView.h"
#include "editor/DetailWindowModel.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/PlayFlow.h"
#include "session/Screens.h"
#include "session/Windows.h"
#include "texts/LocalizedManager.h"
#include "ui/BaseMapChipUiView.h"
#include "ui/windows/MenuWindowModel.h"
#include "ui/windows/MessageWindowModel.h"

namespace {

// Runs the edit screen: wires its buttons, fills the belt from the saved templates and turns a
// drag off the belt into a chip on the board. Play, exit and a confirmed retry first close the
// detail window, which commits the chip being edited, and only then touch the stage or change
// level. Bind has to come before OnCreate and Setup, since both use the references without
// checking them. The entry list follows the order on the belt, which is how the start of a drag is
// matched to its template.
StageController* Stage(GameContext& ctx) { return ctx.controllers.Stage(); }

void ShowMessage(GameContext& ctx, const char* key, MessageMode mode, std::function<void()> onOk = nullptr) {
    ctx.windows.Message(ctx.texts.GetText(key), mode, std::move(onOk));
}

}  // namespace

void EditCanvasModel::Bind(const Refs& refs) {
    engine::RequireRefs("EditCanvasModel", {{"playButton", refs.playButton},
                                            {"uploadButton", refs.uploadButton},
                                            {"menuButton", refs.menuButton},
                                            {"retryButton", refs.retryButton},
                                            {"exitButton", refs.exitButton},
                                            {"pipeImage01", refs.pipeImage01},
                                            {"pipeImage02", refs.pipeImage02},
                                            {"pipeImage03", refs.pipeImage03},
                                            {"beltConveyorScrollView", refs.beltConveyorScrollView},
                                            {"detailWindow", refs.detailWindow},
                                            {"arrowLImageOn", refs.arrowLImageOn},
                                            {"arrowRImageOn", refs.arrowRImageOn},
                                            {"beltEntryTemplate", refs.beltEntryTemplate}});
    _refs = refs;
}

void EditCanvasModel::OnCreate() {
    engine::GameObject& owner = gameObject();
    _refs.playButton->onClick.Add([this] { _OnClickPlayButton(); }, &owner);
    _refs.uploadButton->onClick.Add([this] { _OnClickUploadButton(); }, &owner);
    _refs.menuButton->onClick.Add([this] { _OnClickMenuButton(); }, &owner);
    _refs.retryButton->onClick.Add([this] { _OnClickRetryButton(); }, &owner);
    _refs.exitButton->onClick.Add([this] { _OnClickExitButton(); }, &owner);
    BeltConveyorScrollView& belt = Belt();
    belt.onValueChanged.Add([this](engine::Vec2 pos) { _OnScrollValueChanged(pos); }, &owner);
    // Unlike the listeners above, this callback is set without an owner, so the belt must not call
    // it once this canvas is gone.
    belt.EndDragAction = [this](float startPosX) { _EndBeltConveyorDragAction(startPosX); };
}

void EditCanvasModel::Update() {
    if (scene().input().focusLost) _ExitPage();
}

void EditCanvasModel::Setup() {
    SetEnableButtons(true);
    SetupBeltConveyorScrollView();
    const engine::RectTransform* own = gameObject().GetComponent<engine::RectTransform>();
    const float w = own ? own->Size().x : 0.0f;
    for (engine::RectTransform* pipe : {_refs.pipeImage01, _refs.pipeImage02, _refs.pipeImage03}) {
        // Each pipe takes half of the width beyond 800 on top of a base of 20: a canvas 1000 wide
        // gives 20 + 200 * 0.5 = 120.
        pipe->SetWidth(20.0f + (w - 800.0f) * 0.5f);
    }
    Detail().gameObject().SetActive(false);
}

// Rebuilds the belt from scratch, so it can run again whenever the saved templates change; the
// template window calls it after saving. The old entries go first, or they would pile up under the
// new ones.
void EditCanvasModel::SetupBeltConveyorScrollView() {
    for (engine::GameObject* chip : _templateList) scene().Destroy(chip);
    _templateList.clear();
    BeltConveyorScrollView& belt = Belt();
    engine::RectTransform* content = belt.content();
    if (!content) return;
    const SaveManager::TemplateListType& templates = _ctx.save.TemplateList();
    // Templates past the limit get no entry on the belt.
    const int n = std::min(static_cast<int>(templates.size()), Define::EDIT_TEMPLATE_MAX_NUM);
    using B = BeltConveyorScrollView;
    const float parentWidth = belt.gameObject().GetComponent<engine::RectTransform>()->Size().x;
    // Chips, a margin at both ends and a gap between neighbours: three templates need 3 chips, 2
    // margins and 2 gaps, one needs no gap, and none gives 0.
    const float width = B::MAP_CHIP_SIZE * static_cast<float>(n) + (n > 0 ? 2.0f * B::SIDE_INTERVAL : 0.0f) +
                        (n > 1 ? B::LIST_INTERVAL * static_cast<float>(n - 1) : 0.0f);
    // The content is never narrower than the belt itself, even with few or no templates.
    content->SetWidth(std::max(parentWidth, width));
    for (int i = 0; i < n; ++i) {
        const float x = B::SIDE_INTERVAL + (B::MAP_CHIP_SIZE + B::LIST_INTERVAL) * static_cast<float>(i);
        engine::GameObject& chip = scene().Instantiate(_refs.beltEntryTemplate, &content->gameObject());
        chip.SetName("BeltChip" + std::to_string(i));
        if (auto* rect = chip.GetComponent<engine::RectTransform>()) {
            // With anchor and pivot at the left middle, x is the chip's left edge measured from
            // the content's left edge.
            rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f}).SetPivot({0.0f, 0.5f});
            rect->SetAnchoredPosition({x, 0.0f});
        }
        if (auto* view = chip.GetComponent<BaseMapChipUiView>()) view->Setup(templates[static_cast<size_t>(i)]);
        _templateList.push_back(&chip);
    }
    // The arrow marks depend on the width just set, so they are refreshed here instead of waiting
    // for the next scroll.
    _OnScrollValueChanged(belt.normalizedPosition());
}

void EditCanvasModel::_OnScrollValueChanged(engine::Vec2 pos) {
    const engine::RectTransform* view = Belt().viewport();
    const engine::RectTransform* content = Belt().content();
    // Widths within half a unit count as equal, and then both arrows stay off. Otherwise a
    // position of 0.5 lights both, and each end turns off the arrow on its own side.
    const bool scrolls = view && content && std::abs(view->Size().x - content->Size().x) > 0.5f;
    // A hair of tolerance: an elastic edge settles a fraction of a unit short of its end.
    _refs.arrowLImageOn->SetActive(scrolls && pos.x > 0.001f);
    _refs.arrowRImageOn->SetActive(scrolls && pos.x < 0.999f);
}

// The drag's start decides which template is meant, while the pointer's present place decides
// where the chip lands. A start that hits no entry gives a negative index and adds nothing.
void EditCanvasModel::_EndBeltConveyorDragAction(float startPosX) {
    const int n = static_cast<int>(_templateList.size());
    const int index = BeltConveyorScrollView::TemplateIndexAt(startPosX, n);
    if (index < 0) return;
    auto* view = _templateList[static_cast<size_t>(index)]->GetComponent<BaseMapChipUiView>();
    StageController* stage = Stage(_ctx);
    if (!view || !stage) return;
    const engine::Camera* camera = scene().mainCamera();
    const engine::Vec2 screen = scene().input().pointer;
    // Without a main camera the raw screen position is passed on as the world position.
    const engine::Vec2 world = camera ? camera->ScreenToWorld(screen) : screen;
    stage->AddEditMapChip(view->GetMapData(), {world.x, world.y, 0.0f}, -1, true);
}

void EditCanvasModel::SelectedMapChip(engine::GameObject* mapChip) { Detail().SelectedMapChip(mapChip); }

void EditCanvasModel::SetEnableButtons(bool isEnabled) {
    for (engine::Button* button :
         {_refs.playButton, _refs.uploadButton, _refs.menuButton, _refs.retryButton, _refs.exitButton}) {
        button->interactable = isEnabled;
    }
}

// Does not leave the screen: it closes the detail window, which commits the selected chip.
void EditCanvasModel::_ExitPage() { Detail().WindowClose(); }

void EditCanvasModel::_OnClickPlayButton() {
    // Must precede the check below, so that the stage is judged with the last edit already
    // committed.
    _ExitPage();
    StageController* stage = Stage(_ctx);
    if (!stage) return;
    switch (stage->CheckEditStageBeforePlay()) {
        case EditStageController::STATE::NG_NUMBER: ShowMessage(_ctx, "edit_message_002", MessageMode::ONE); return;
        case EditStageController::STATE::NG_STEP: ShowMessage(_ctx, "edit_message_003", MessageMode::ONE); return;
        case EditStageController::STATE::OK_PLAY: break;
    }
    // Reached only once the check has passed; turning the buttons off earlier would leave them
    // dead after a refused play.
    _ctx.screens.SetEnableCanvasButtons(Screens::CANVAS::EDIT, false);
    _ctx.play.GoTo(Define::STAGE_TEST_PLAY_LEVEL);
}

void EditCanvasModel::_OnClickUploadButton() { _ctx.windows.Show(WindowId::UPLOAD); }

void EditCanvasModel::_OnClickMenuButton() {
    if (auto* menu = _ctx.windows.ShowModel<MenuWindowModel>(WindowId::MENU)) menu->Setup(MenuWindowModel::MODE::EDIT);
}

void EditCanvasModel::_OnClickRetryButton() {
    // Nothing is touched until the message is confirmed. The stage is looked up at that moment,
    // not when the button was pressed.
    ShowMessage(_ctx, "edit_message_001", MessageMode::TWO, [this] {
        // The panel lets go of its chip before the board is cleared, so it is not left holding one
        // that is being removed.
        _ExitPage();
        if (StageController* stage = Stage(_ctx)) stage->ClearAllEditMapChip();
    });
}

void EditCanvasModel::_OnClickExitButton() {
    _ExitPage();
    // Keeps a second tap from starting another level change while this one is under way.
    SetEnableButtons(false);
    _ctx.play.GoTo(Define::STAGE_MENU_LEVEL);
}
