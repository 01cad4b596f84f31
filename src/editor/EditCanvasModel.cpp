// Edit screen.
#include "editor/EditCanvasModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "core/StageController.h"
#include "core/rules/Define.h"
#include "editor/BeltConveyorScrollView.h"
#include "editor/DetailWindowModel.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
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

using WINDOW = WindowId;

void OnClick(engine::GameObject* object, engine::GameObject& owner, std::function<void()> fn) {
    if (!object) return;
    if (auto* button = object->GetComponent<engine::Button>()) button->onClick.Add(std::move(fn), &owner);
}

engine::RectTransform* Rect(engine::GameObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

StageController* Stage(GameContext& ctx) { return ctx.controllers.Stage(); }

MessageWindowModel* ShowMessage(GameContext& ctx, const char* key, MessageWindowModel::MODE mode) {
    engine::GameObject* window = ctx.windows.Show(WindowId::MESSAGE);
    auto* message = window ? window->GetComponent<MessageWindowModel>() : nullptr;
    if (message) message->Setup(ctx.texts.GetText(key), mode);
    return message;
}

}  // namespace

void EditCanvasModel::OnCreate() {
    engine::GameObject& owner = gameObject();
    OnClick(_playButton, owner, [this] { _OnClickPlayButton(); });
    OnClick(_uploadButton, owner, [this] { _OnClickUploadButton(); });
    OnClick(_menuButton, owner, [this] { _OnClickMenuButton(); });
    OnClick(_retryButton, owner, [this] { _OnClickRetryButton(); });
    OnClick(_exitButton, owner, [this] { _OnClickExitButton(); });
    if (BeltConveyorScrollView* belt = Belt()) {
        belt->onValueChanged.Add([this](engine::Vec2 pos) { _OnScrollValueChanged(pos); }, &owner);
        belt->EndDragAction = [this](float startPosX) { _EndBeltConveyorDragAction(startPosX); };
    }
}

void EditCanvasModel::Update() {
    if (scene().input().focusLost) _ExitPage();
}

BeltConveyorScrollView* EditCanvasModel::Belt() const {
    return _beltConveyorScrollView ? _beltConveyorScrollView->GetComponent<BeltConveyorScrollView>() : nullptr;
}

DetailWindowModel* EditCanvasModel::Detail() const {
    return _detailWindow ? _detailWindow->GetComponent<DetailWindowModel>() : nullptr;
}

void EditCanvasModel::Setup() {
    SetEnableButtons(true);
    SetupBeltConveyorScrollView();
    const engine::RectTransform* own = Rect(&gameObject());
    const float w = own ? own->Size().x : 0.0f;
    for (engine::GameObject* pipe : {_pipeImage01, _pipeImage02, _pipeImage03}) {
        if (engine::RectTransform* rect = Rect(pipe)) rect->SetWidth(20.0f + (w - 800.0f) * 0.5f);
    }
    SetActive(_detailWindow, false);
}

void EditCanvasModel::SetupBeltConveyorScrollView() {
    for (engine::GameObject* chip : _templateList) scene().Destroy(chip);
    _templateList.clear();
    BeltConveyorScrollView* belt = Belt();
    engine::RectTransform* content = belt ? belt->content() : nullptr;
    if (!content) return;
    const SaveManager::TemplateListType& templates = _ctx.save.TemplateList();
    const int n = std::min(static_cast<int>(templates.size()), Define::EDIT_TEMPLATE_MAX_NUM);
    using B = BeltConveyorScrollView;
    const float parentWidth =
        Rect(content->gameObject().parent()) ? Rect(content->gameObject().parent())->Size().x : 0.0f;
    const float width = B::MAP_CHIP_SIZE * static_cast<float>(n) + (n > 0 ? 2.0f * B::SIDE_INTERVAL : 0.0f) +
                        (n > 1 ? B::LIST_INTERVAL * static_cast<float>(n - 1) : 0.0f);
    content->SetWidth(std::max(parentWidth, width));
    for (int i = 0; i < n; ++i) {
        const float x = B::SIDE_INTERVAL + (B::MAP_CHIP_SIZE + B::LIST_INTERVAL) * static_cast<float>(i);
        engine::GameObject& chip = scene().Instantiate(_beltEntryTemplate, &content->gameObject());
        chip.SetName("BeltChip" + std::to_string(i));
        if (engine::RectTransform* rect = Rect(&chip)) {
            rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f}).SetPivot({0.0f, 0.5f});
            rect->SetAnchoredPosition({x, 0.0f});
        }
        if (auto* view = chip.GetComponent<BaseMapChipUiView>()) view->Setup(templates[static_cast<size_t>(i)]);
        _templateList.push_back(&chip);
    }
    _OnScrollValueChanged(belt->normalizedPosition());
}

void EditCanvasModel::_OnScrollValueChanged(engine::Vec2 pos) {
    BeltConveyorScrollView* belt = Belt();
    const engine::RectTransform* view = belt ? belt->viewport() : nullptr;
    const engine::RectTransform* content = belt ? belt->content() : nullptr;
    const bool scrolls = view && content && std::abs(view->Size().x - content->Size().x) > 0.5f;
    // A hair of tolerance: an elastic edge settles a fraction of a unit short of its end.
    SetActive(_arrowLImageOn, scrolls && pos.x > 0.001f);
    SetActive(_arrowRImageOn, scrolls && pos.x < 0.999f);
}

void EditCanvasModel::_EndBeltConveyorDragAction(float startPosX) {
    const int n = static_cast<int>(_templateList.size());
    const int index = BeltConveyorScrollView::TemplateIndexAt(startPosX, n);
    if (index < 0) return;
    auto* view = _templateList[static_cast<size_t>(index)]->GetComponent<BaseMapChipUiView>();
    StageController* stage = Stage(_ctx);
    if (!view || !stage) return;
    const engine::Camera* camera = scene().mainCamera();
    const engine::Vec2 screen = scene().input().pointer;
    const engine::Vec2 world = camera ? camera->ScreenToWorld(screen) : screen;
    stage->AddEditMapChip(view->GetMapData(), {world.x, world.y, 0.0f}, -1, true);
}

void EditCanvasModel::SelectedMapChip(engine::GameObject* mapChip) {
    if (DetailWindowModel* detail = Detail()) detail->SelectedMapChip(mapChip);
}

void EditCanvasModel::SetEnableButtons(bool f) {
    for (engine::GameObject* object : {_playButton, _uploadButton, _menuButton, _retryButton, _exitButton}) {
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) button->interactable = f;
    }
}

void EditCanvasModel::_ExitPage() {
    if (DetailWindowModel* detail = Detail()) {
        detail->_EnabledButton(false);
        detail->_ReleaseSelectedMapChip(true);
    }
}

void EditCanvasModel::_OnClickPlayButton() {
    _ExitPage();
    StageController* stage = Stage(_ctx);
    if (!stage) return;
    switch (stage->CheckEditStageBeforePlay()) {
        case EditStageController::STATE::NG_NUMBER: ShowMessage(_ctx, "edit_message_002", MessageMode::ONE); return;
        case EditStageController::STATE::NG_STEP: ShowMessage(_ctx, "edit_message_003", MessageMode::ONE); return;
        case EditStageController::STATE::OK_PLAY: break;
    }
    _ctx.screens.SetEnableCanvasButtons(Screens::CANVAS::EDIT, false);
    _ctx.play.GoTo(Define::STAGE_TEST_PLAY_LEVEL);
}

void EditCanvasModel::_OnClickUploadButton() {
    if (!_ctx.windows.Show(WindowId::UPLOAD)) base::Log::Info("editor: this build has no upload window");
}

void EditCanvasModel::_OnClickMenuButton() {
    engine::GameObject* window = _ctx.windows.Show(WindowId::MENU);
    if (auto* menu = window ? window->GetComponent<MenuWindowModel>() : nullptr)
        menu->Setup(MenuWindowModel::MODE::EDIT);
}

void EditCanvasModel::_OnClickRetryButton() {
    MessageWindowModel* message = ShowMessage(_ctx, "edit_message_001", MessageMode::TWO);
    if (!message) return;
    message->OkAction([this] {
        _ExitPage();
        if (StageController* stage = Stage(_ctx)) stage->ClearllEditMapChip();
    });
}

void EditCanvasModel::_OnClickExitButton() {
    _ExitPage();
    SetEnableButtons(false);
    _ctx.play.GoTo(Define::STAGE_MENU_LEVEL);
}
