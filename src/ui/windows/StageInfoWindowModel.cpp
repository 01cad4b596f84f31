// The stage information window and its like icon.
#include "ui/windows/StageInfoWindowModel.h"

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "core/rules/Define.h"
#include "core/rules/StageDataModel.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/ConnectionManager.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/PlayFlow.h"
#include "session/Screens.h"
#include "session/Windows.h"
#include "texts/LocalizedManager.h"
#include "texts/TextFormat.h"
#include "ui/CommonButtonView.h"
#include "ui/ShareButtonModel.h"
#include "ui/StageAreaView.h"
#include "ui/windows/MessageWindowModel.h"
#include "ui/windows/StaminaController.h"

namespace {

void SetText(engine::GameObject* object, const std::string& text) {
    if (auto* t = object ? object->GetComponent<engine::Text>() : nullptr) t->text = text;
}

void SetShown(engine::GameObject* object, bool f) {
    if (object) object->SetActive(f);
}

void OnClick(engine::GameObject* object, engine::GameObject& owner, std::function<void()> fn) {
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
        button->onClick.Add(std::move(fn), &owner);
}

void SetColor(engine::GameObject* button, engine::Color c) {
    if (auto* view = button ? button->GetComponent<CommonButtonView>() : nullptr) view->SetImageColor(c);
}

void Interactable(engine::GameObject* object, bool f) {
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) button->interactable = f;
}

void UpdateStamina(engine::GameObject* area) {
    if (auto* meter = area ? area->GetComponent<StaminaAreaModel>() : nullptr) meter->UpdateText();
}

void SetupShare(engine::GameObject* button, const std::string& code, const std::string& stageName,
                const std::string& editorName) {
    if (auto* share = button ? button->GetComponent<ShareButtonModel>() : nullptr)
        share->SetupStageInfo(code, stageName, editorName);
}

}  // namespace

// Like icon -------------------------------------------------------------------------------------

void LikeIconView::OnCreate() {
    if (_addNumberImage) _addNumberImage->SetActive(false);
    _isEffect = false;
}

void LikeIconView::StartEffect() {
    if (_isEffect) return;
    _isEffect = true;
    engine::GameObject* icon = &gameObject();
    engine::RectTransform* rect = icon->GetComponent<engine::RectTransform>();
    engine::Tweens& tweens = scene().tweens();
    auto scaleTo = [icon, &tweens](engine::Vec3 to, float duration, engine::Ease ease) {
        const engine::Vec3 from = icon->transform().localScale;
        tweens.To(icon, 0.0f, 1.0f, duration, ease, [icon, from, to](float p) {
            icon->transform().localScale = {from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p, 1.0f};
        });
    };
    auto jump = [rect, icon, &tweens](float by, float duration, engine::Ease ease) {
        if (!rect) return;
        const float from = rect->anchoredPosition().y;
        tweens.To(icon, from, from + by, duration, ease, [rect](float y) { rect->SetAnchoredPositionY(y); });
    };
    engine::Timers& timers = scene().timers();
    scaleTo({1.4f, 0.7f, 1.0f}, 0.15f, engine::Ease::OUT_QUAD);
    timers.After(0.15, icon, [this, scaleTo, jump] {
        if (SoundController* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_002);
        scaleTo({0.7f, 1.4f, 1.0f}, 0.2f, engine::Ease::OUT_QUAD);
        jump(_JUMP_POS_Y, 0.2f, engine::Ease::OUT_QUAD);
    });
    timers.After(0.35, icon, [scaleTo, jump] {
        scaleTo({1.4f, 0.7f, 1.0f}, 0.2f, engine::Ease::IN_QUAD);
        jump(-_JUMP_POS_Y, 0.2f, engine::Ease::IN_QUAD);
    });
    timers.After(0.55, icon, [this, scaleTo] {
        _StartEffectNumber();
        scaleTo({1.0f, 1.0f, 1.0f}, 0.15f, engine::Ease::OUT_QUAD);
    });
    timers.After(0.7, icon, [this] { _isEffect = false; });
}

void LikeIconView::_StartEffectNumber() {
    engine::GameObject* number = _addNumberImage;
    if (!number) return;
    number->SetActive(true);
    engine::RectTransform* rect = number->GetComponent<engine::RectTransform>();
    engine::Graphic* graphic = number->GetComponent<engine::Graphic>();
    if (rect) rect->SetAnchoredPosition({0, 0});
    if (graphic) graphic->color.a = 0.0f;
    engine::Tweens& tweens = scene().tweens();
    if (rect) {
        tweens.To(number, 0.0f, _ADD_NUMBER_END_POS_Y, 0.5f, engine::Ease::OUT_QUAD,
                  [rect](float y) { rect->SetAnchoredPositionY(y); });
    }
    if (graphic)
        tweens.To(number, 0.0f, 1.0f, 0.25f, engine::Ease::OUT_QUAD, [graphic](float a) { graphic->color.a = a; });
    scene().timers().After(0.25, number, [number, graphic, &tweens] {
        if (!graphic) return;
        tweens.To(number, 1.0f, 0.0f, 0.35f, engine::Ease::IN_QUAD, [graphic](float a) { graphic->color.a = a; });
    });
    scene().timers().After(0.6, number, [number] { number->SetActive(false); });
}

// Window ----------------------------------------------------------------------------------------

const char* StageInfoWindowModel::ModeName(MODE mode) {
    switch (mode) {
        case MODE::MY_STAGE: return "MY_STAGE";
        case MODE::SELECT: return "SELECT";
        case MODE::CLEAR: return "CLEAR";
    }
    return "?";
}

void StageInfoWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    engine::GameObject& self = gameObject();
    OnClick(_myStageDeleteButton, self, [this] { _OnClickDeleteButton(); });
    for (engine::GameObject* play : {_myStagePlayButton, _selectPlayButton, _clearPlayButton}) {
        OnClick(play, self, [this] { _OnClickPlayButton(); });
    }
    for (engine::GameObject* mark : {_selectMarkButton, _clearMarkButton})
        OnClick(mark, self, [this] { _OnClickMarkButton(); });
    OnClick(_clearLikeButton, self, [this] { _OnClickLikeButton(); });
}

void StageInfoWindowModel::OnDestroy() { _Unregister(); }

void StageInfoWindowModel::Update() {
    if (_mode == MODE::MY_STAGE) return;
    engine::GameObject* play = _PlayButton();
    if (auto* view = play ? play->GetComponent<CommonButtonView>() : nullptr)
        view->SetGrayout(_ctx.save.StaminaScore() == 0);
}

engine::GameObject* StageInfoWindowModel::_PlayButton() const {
    switch (_mode) {
        case MODE::MY_STAGE: return _myStagePlayButton;
        case MODE::SELECT: return _selectPlayButton;
        case MODE::CLEAR: return _clearPlayButton;
    }
    return nullptr;
}

void StageInfoWindowModel::_SetMode(MODE mode) {
    _mode = mode;
    SetShown(_myStageMode, mode == MODE::MY_STAGE);
    SetShown(_selectMode, mode == MODE::SELECT);
    SetShown(_clearMode, mode == MODE::CLEAR);
    if (mode == MODE::MY_STAGE) {
        SetShown(_staminaArea, false);
        return;
    }
    SetShown(_staminaArea, true);
    _RefreshStaminaAreas(false);
}

void StageInfoWindowModel::_RefreshStaminaAreas(bool isWorldAreaShown) {
    engine::GameObject* worldArea = _ctx.screens.StaminaArea();
    SetShown(worldArea, isWorldAreaShown);
    UpdateStamina(worldArea);
    UpdateStamina(_staminaArea);
}

void StageInfoWindowModel::_SetCounts(const std::string& clearNum, const std::string& tryNum,
                                      const std::string& clearRate, const std::string& likeNum) {
    SetText(_clearNumText, clearNum);
    SetText(_tryNumText, tryNum);
    SetText(_clearRateText, clearRate);
    SetText(_likeNumText, likeNum);
}

void StageInfoWindowModel::_SetBestStep(int32_t step, bool isWorld) {
    const bool infinity = step >= 100;
    SetShown(_bestStepInfinityImage, infinity);
    SetShown(_bestStepText, !infinity);
    if (infinity) return;
    SetText(_bestStepText, isWorld && step == 0 ? _ctx.texts.GetText("stageInfo_004") : std::to_string(step));
}

void StageInfoWindowModel::_SetMakerStep(int32_t step) {
    SetShown(_makerStepText, step > 0);
    if (step > 0)
        SetText(_makerStepText,
                FormatText(_ctx.texts.GetText(step == 1 ? "stageInfo_008" : "stageInfo_007"), {std::to_string(step)}));
}

void StageInfoWindowModel::_ShowStageArea(const std::string& stageData) {
    StageDataModel stage;
    stage.Decode(stageData);
    if (auto* area = _stageArea ? _stageArea->GetComponent<StageAreaView>() : nullptr) area->Setup(stage);
}

void StageInfoWindowModel::SetupMyStageMode(int slotId) {
    _Unregister();
    _slotId = slotId;
    _objectId.clear();
    _SetMode(MODE::MY_STAGE);
    SetText(_titleText, _ctx.texts.GetText("edit_upload_001") + " " + std::to_string(slotId + 1));
    const SaveManager::SlotData* slot = _ctx.save.GetSlotData(slotId);
    if (!slot) return;
    SetText(_stageNameText, slot->stageName);
    SetText(_codeText, slot->code);
    SetText(_editorNameText, slot->editorName);
    _SetCounts("-", "-", "-", "-");
    _SetBestStep(slot->clearStep, false);
    _SetMakerStep(0);
    SetShown(_markIconOff, false);
    SetShown(_markIconOn, false);
    SetShown(_markText, false);
    _ShowStageArea(slot->stageData);
    _ctx.connection.GetEditStageBySlotId(
        slotId,
        [this, slotId](const ConnectionManager::EditStage& es) {
            // A later setup owns the window now.
            if (_mode != MODE::MY_STAGE || _slotId != slotId) return;
            _SetCounts(std::to_string(es.ClearNum()), std::to_string(es.TryNum()), es.GetClearRate(),
                       std::to_string(es.LikeNum()));
        },
        nullptr, &gameObject());
    SetupShare(_myStageShareButton, slot->code, slot->stageName, slot->editorName);
}

void StageInfoWindowModel::SetupSelectMode(const std::string& objectId, bool isForce) {
    _SetMode(MODE::SELECT);
    _SetupWorldStageInfo(objectId, isForce);
}

void StageInfoWindowModel::SetupClearMode(const std::string& objectId, bool isForce) {
    _SetMode(MODE::CLEAR);
    _SetupWorldStageInfo(objectId, isForce);
}

void StageInfoWindowModel::_SetupWorldStageInfo(const std::string& objectId, bool isForce) {
    _Unregister();
    _objectId = objectId;
    SetText(_titleText, _ctx.texts.GetText("stageInfo_001"));
    WorldStageDataManager::WorldStageData* wd = _ctx.worldStages.GetWorldStageData(objectId);
    if (!wd) return;
    wd->AddCangedCbList(this);
    _registeredId = objectId;
    wd->ReloadEditStage(isForce);
    // The reload may have answered at once (and been shown); what is cached is shown either way.
    SetText(_stageNameText, wd->StageName());
    SetText(_codeText, wd->Code());
    SetText(_editorNameText, wd->EditorName());
    _SetCounts(std::to_string(wd->ClearNum()), std::to_string(wd->TryNum()), wd->ClearRate(),
               std::to_string(wd->LikeNum()));
    _SetBestStep(wd->ClearStep(), true);
    _SetMakerStep(wd->Es().ClearStep());
    _SetLike(wd->IsLike());
    _SetMark(wd->IsMark());
    _ShowStageArea(wd->StageData());
    engine::GameObject* share = _mode == MODE::SELECT ? _selectShareButton : _clearShareButton;
    SetupShare(share, wd->Code(), wd->StageName(), wd->EditorName());
}

void StageInfoWindowModel::ChangedWorldStageData(WorldStageDataManager::WorldStageData& wd) {
    _SetCounts(std::to_string(wd.ClearNum()), std::to_string(wd.TryNum()), wd.ClearRate(),
               std::to_string(wd.LikeNum()));
}

void StageInfoWindowModel::_SetLike(bool isOn) {
    _isLikeShown = isOn;
    SetColor(_clearLikeButton, isOn ? _COLOR_ON : _COLOR_OFF);
}

void StageInfoWindowModel::_SetMark(bool isOn) {
    _isMarkShown = isOn;
    SetShown(_markIconOff, !isOn);
    SetShown(_markIconOn, isOn);
    SetShown(_markText, true);
    SetText(_markText, _ctx.texts.GetText(isOn ? "stageInfo_005" : "stageInfo_006"));
    SetColor(_selectMarkButton, isOn ? _COLOR_ON : _COLOR_OFF);
    SetColor(_clearMarkButton, isOn ? _COLOR_ON : _COLOR_OFF);
}

void StageInfoWindowModel::_OnClickCloseButton() {
    BaseWindowModel::_OnClickCloseButton();
    _OnClickCloseCb();
}

void StageInfoWindowModel::_OnClickCloseCb() {
    if (!_closeCb) return;
    std::function<void()> cb = std::move(_closeCb);
    _closeCb = nullptr;
    cb();
}

void StageInfoWindowModel::_Unregister() {
    if (_registeredId.empty()) return;
    if (auto* wd = _ctx.worldStages.GetWorldStageData(_registeredId)) wd->RemoveChangedCbList(this);
    _registeredId.clear();
}

void StageInfoWindowModel::_HideComplete() {
    BaseWindowModel::_HideComplete();
    if (_mode == MODE::MY_STAGE) return;
    _Unregister();
    _RefreshStaminaAreas(true);
}

void StageInfoWindowModel::_Message(const std::string& text) { _ctx.windows.Message(text, MessageMode::ONE); }

void StageInfoWindowModel::_OnClickDeleteButton() {
    MessageWindowModel* confirm = _ctx.windows.Message(_ctx.texts.GetText("stageInfo_message_001"), MessageMode::TWO);
    if (!confirm) return;
    const int slotId = _slotId;
    confirm->OkAction([this, slotId] {
        _ctx.connection.DeleteEditStage(
            slotId,
            [this, slotId] {
                _ctx.save.DeleteSlotData(slotId);
                MessageWindowModel* message =
                    _ctx.windows.Message(_ctx.texts.GetText("stageInfo_message_002"), MessageMode::ONE);
                if (!message) return;
                message->IsCloseOkAction(true);
                message->OkAction([this] {
                    Hide();
                    _ctx.play.GoTo(Define::STAGE_MENU_LEVEL);
                });
            },
            [this](ConnectionManager::ERROR) {
                _Message(_ctx.texts.GetText("stageInfo_message_003") + "\n\n" +
                         _ctx.texts.GetText("error_message_001"));
            },
            &gameObject());
    });
}

void StageInfoWindowModel::_OnClickPlayButton() {
    if (_mode == MODE::MY_STAGE) {
        _ctx.play.SlotId(_slotId);
        _ctx.play.GoTo(Define::STAGE_TEST_PLAY_LEVEL);
        Hide();
        return;
    }
    WorldStageDataManager::WorldStageData* wd = _ctx.worldStages.GetWorldStageData(_objectId);
    if (!wd) return;
    if (wd->IsDelete()) {
        MessageWindowModel* message =
            _ctx.windows.Message(_ctx.texts.GetText("stageInfo_message_005"), MessageMode::ONE);
        if (!message) return;
        message->IsCloseOkAction(true);
        message->OkAction([this] {
            _ctx.screens.ReloadWorldPage(true);
            _OnClickCloseCb();
            Hide();
        });
        return;
    }
    StaminaController* stamina = _ctx.controllers.Stamina();
    if (stamina && !stamina->StaminaConsumption()) return;
    _ctx.play.WorldObjectId(_objectId);
    _ctx.play.GoTo(Define::STAGE_WORLD_LEVEL);
    Hide();
}

void StageInfoWindowModel::_OnClickMarkButton() {
    WorldStageDataManager::WorldStageData* wd = _ctx.worldStages.GetWorldStageData(_objectId);
    if (!wd) return;
    const bool f = !wd->IsMark();
    if (wd->SetMarkState(f)) {
        _SetMark(f);
        return;
    }
    _Message(_ctx.texts.GetText("stageInfo_message_004"));
}

void StageInfoWindowModel::_OnClickLikeButton() {
    WorldStageDataManager::WorldStageData* wd = _ctx.worldStages.GetWorldStageData(_objectId);
    if (!wd) return;
    const bool f = !wd->IsLike();
    Interactable(_clearLikeButton, false);
    if (f) {
        if (auto* icon = _likeIconImage ? _likeIconImage->GetComponent<LikeIconView>() : nullptr) icon->StartEffect();
    }
    const std::string objectId = _objectId;
    wd->SetLikeState(f, [this, objectId] {
        Interactable(_clearLikeButton, true);
        if (auto* entry = _ctx.worldStages.GetWorldStageData(objectId); entry && objectId == _objectId)
            _SetLike(entry->IsLike());
    });
}
