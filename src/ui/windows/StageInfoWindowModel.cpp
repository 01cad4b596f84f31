// The stage information window and its like icon.
#include "ui/windows/StageInfoWindowModel.h"

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "core/rules/Define.h"
#include "core/rules/StageDataModel.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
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
#include "ui/WatchReplay.h"
#include "ui/windows/MessageWindowModel.h"
#include "ui/windows/StaminaController.h"

namespace {

// Drives the stage window and the like icon's animation. A Setup call picks the mode, which swaps
// the button groups, then fills the texts from a save slot or a cached world stage. For a world
// stage the window also registers with the cache entry, which later calls back with new counts,
// and it must be unregistered before the window shows something else, hides or dies. Button
// handlers act on the slot or object id that the last setup stored. Bind has to come before
// OnCreate, because the handlers are attached to the bound buttons.
std::string ShownText(const engine::Text* text) { return text->gameObject().activeSelf() ? text->text : std::string(); }

}  // namespace

// Like icon -------------------------------------------------------------------------------------

void LikeIconView::OnCreate() {
    _addNumberImage.gameObject().SetActive(false);
    _isEffect = false;
}

// Runs the icon through four steps timed from the call: squash until 0.15 s, stretch and rise
// until 0.35 s, squash and fall until 0.55 s, back to normal until 0.7 s. Each delay is the sum of
// the durations before it (0.15 + 0.2 = 0.35, + 0.2 = 0.55, + 0.15 = 0.7), so changing one
// duration means moving the later timers too.
void LikeIconView::StartEffect() {
    if (_isEffect) return;
    _isEffect = true;
    engine::GameObject* icon = &gameObject();
    engine::RectTransform* rect = icon->GetComponent<engine::RectTransform>();
    engine::Tweens& tweens = scene().tweens();
    // The starting scale is read when the lambda is called, not when it is defined, so each step
    // continues from the scale the icon has at that moment. Going from 1.0 to 1.4 in x, p = 0.5
    // gives 1.2. The z scale is held at 1.
    auto scaleTo = [icon, &tweens](engine::Vec3 to, float duration, engine::Ease ease) {
        const engine::Vec3 from = icon->transform().localScale;
        tweens.To(icon, 0.0f, 1.0f, duration, ease, [icon, from, to](float p) {
            icon->transform().localScale = {from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p, 1.0f};
        });
    };
    // The distance is relative to the icon's height at the call, so the fall of -30 undoes the
    // rise of 30 wherever the layout has placed the icon.
    auto jump = [rect, icon, &tweens](float by, float duration, engine::Ease ease) {
        const float from = rect->anchoredPosition().y;
        tweens.To(icon, from, from + by, duration, ease, [rect](float y) { rect->SetAnchoredPositionY(y); });
    };
    engine::Timers& timers = scene().timers();
    scaleTo({1.4f, 0.7f, 1.0f}, 0.15f, engine::Ease::OUT_QUAD);
    // These callbacks run after StartEffect has returned, so they hold copies of the two lambdas.
    // The tweens reference inside those copies refers to the scene's own object and not to a
    // local.
    timers.After(0.15, icon, [this, scaleTo, jump] {
        // Without a sound controller the jump simply plays silently.
        if (SoundController* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_002);
        scaleTo({0.7f, 1.4f, 1.0f}, 0.2f, engine::Ease::OUT_QUAD);
        jump(JUMP_POS_Y, 0.2f, engine::Ease::OUT_QUAD);
    });
    timers.After(0.35, icon, [scaleTo, jump] {
        scaleTo({1.4f, 0.7f, 1.0f}, 0.2f, engine::Ease::IN_QUAD);
        jump(-JUMP_POS_Y, 0.2f, engine::Ease::IN_QUAD);
    });
    timers.After(0.55, icon, [this, scaleTo] {
        _StartEffectNumber();
        scaleTo({1.0f, 1.0f, 1.0f}, 0.15f, engine::Ease::OUT_QUAD);
    });
    // The guard clears while the "+1" is still fading. A new effect started right then shows its
    // number at 0.7 + 0.55 = 1.25 s, after the old one is switched off at 0.55 + 0.6 = 1.15 s, so
    // two runs do not fight over it.
    timers.After(0.7, icon, [this] { _isEffect = false; });
}

// Floats the "+1" up by 35 over 0.5 s while it fades in for 0.25 s and out for 0.35 s. Position
// and alpha are reset first because the previous run left the number raised and transparent.
void LikeIconView::_StartEffectNumber() {
    engine::Graphic* graphic = &_addNumberImage;
    engine::GameObject* number = &graphic->gameObject();
    number->SetActive(true);
    engine::RectTransform* rect = number->GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({0, 0});
    graphic->color.a = 0.0f;
    engine::Tweens& tweens = scene().tweens();
    tweens.To(number, 0.0f, ADD_NUMBER_END_POS_Y, 0.5f, engine::Ease::OUT_QUAD,
              [rect](float y) { rect->SetAnchoredPositionY(y); });
    tweens.To(number, 0.0f, 1.0f, 0.25f, engine::Ease::OUT_QUAD, [graphic](float a) { graphic->color.a = a; });
    scene().timers().After(0.25, number, [number, graphic, &tweens] {
        tweens.To(number, 1.0f, 0.0f, 0.35f, engine::Ease::IN_QUAD, [graphic](float a) { graphic->color.a = a; });
    });
    // 0.6 s is the 0.25 s fade in plus the 0.35 s fade out, so the object goes inactive just as it
    // becomes invisible. A longer fade needs a later timer.
    scene().timers().After(0.6, number, [number] { number->SetActive(false); });
}

// Window ----------------------------------------------------------------------------------------

const char* StageInfoWindowModel::ModeName(MODE mode) {
    switch (mode) {
        case MODE::MY_STAGE: return "MY_STAGE";
        case MODE::SELECT: return "SELECT";
        case MODE::CLEAR: return "CLEAR";
    }
    // Reached for a value outside the enum, such as a number cast to MODE.
    return "?";
}

void StageInfoWindowModel::Bind(const Refs& refs) {
    // The check runs on the argument before it is stored, so a throw leaves the references held so
    // far unchanged.
    engine::RequireRefs("StageInfoWindowModel", {{"staminaArea", refs.staminaArea},
                                                 {"myStageMode", refs.myStageMode},
                                                 {"selectMode", refs.selectMode},
                                                 {"clearMode", refs.clearMode},
                                                 {"titleText", refs.titleText},
                                                 {"stageNameText", refs.stageNameText},
                                                 {"codeText", refs.codeText},
                                                 {"clearNumText", refs.clearNumText},
                                                 {"tryNumText", refs.tryNumText},
                                                 {"clearRateText", refs.clearRateText},
                                                 {"editorNameText", refs.editorNameText},
                                                 {"likeNumText", refs.likeNumText},
                                                 {"bestStepText", refs.bestStepText},
                                                 {"bestStepInfinityImage", refs.bestStepInfinityImage},
                                                 {"makerStepText", refs.makerStepText},
                                                 {"parText", refs.parText},
                                                 {"crownImage", refs.crownImage},
                                                 {"likeIconImage", refs.likeIconImage},
                                                 {"markIconOff", refs.markIconOff},
                                                 {"markIconOn", refs.markIconOn},
                                                 {"markText", refs.markText},
                                                 {"stageArea", refs.stageArea},
                                                 {"myStageShareButton", refs.myStageShareButton},
                                                 {"myStageDeleteButton", refs.myStageDeleteButton},
                                                 {"myStagePlayButton", refs.myStagePlayButton},
                                                 {"selectShareButton", refs.selectShareButton},
                                                 {"selectMarkButton", refs.selectMarkButton},
                                                 {"selectPlayButton", refs.selectPlayButton},
                                                 {"clearShareButton", refs.clearShareButton},
                                                 {"clearMarkButton", refs.clearMarkButton},
                                                 {"clearLikeButton", refs.clearLikeButton},
                                                 {"clearPlayButton", refs.clearPlayButton},
                                                 {"watchButton", refs.watchButton},
                                                 {"reportButton", refs.reportButton}});
    _refs = refs;
}

void StageInfoWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    engine::GameObject* self = &gameObject();
    _refs.myStageDeleteButton->onClick.Add([this] { _OnClickDeleteButton(); }, self);
    // The three play buttons share one handler, which tells them apart by the current mode. The
    // share buttons get no handler here; the setup methods hand them the stage's details instead.
    for (CommonButtonView* play : {_refs.myStagePlayButton, _refs.selectPlayButton, _refs.clearPlayButton})
        play->Button().onClick.Add([this] { _OnClickPlayButton(); }, self);
    for (CommonButtonView* mark : {_refs.selectMarkButton, _refs.clearMarkButton})
        mark->Button().onClick.Add([this] { _OnClickMarkButton(); }, self);
    _refs.clearLikeButton->Button().onClick.Add([this] { _OnClickLikeButton(); }, self);
    _refs.watchButton->onClick.Add([this] { _OnClickWatchButton(); }, self);
    _refs.reportButton->onClick.Add([this] { _OnClickReportButton(); }, self);
}

StageInfoWindowModel::Shown StageInfoWindowModel::GetShown() const {
    // Filled by position, so the order must follow the fields of Shown: tries come before clears
    // here, while _SetCounts takes clears first. The best step reads "" while the infinity image
    // stands in for it, and the maker's step reads "" when there is none.
    return {ShownText(_refs.titleText),      ShownText(_refs.stageNameText), ShownText(_refs.codeText),
            ShownText(_refs.editorNameText), ShownText(_refs.tryNumText),    ShownText(_refs.clearNumText),
            ShownText(_refs.clearRateText),  ShownText(_refs.likeNumText),   ShownText(_refs.bestStepText),
            ShownText(_refs.makerStepText),  ShownText(_refs.parText)};
}

bool StageInfoWindowModel::IsCrownShown() const { return _refs.crownImage->activeSelf(); }

bool StageInfoWindowModel::IsReportShown() const { return _refs.reportButton->gameObject().activeSelf(); }

void StageInfoWindowModel::OnDestroy() { _Unregister(); }

// Checked every frame, so the button follows the saved score without being told of a change. The
// player's own stage is left out because its test play costs no stamina.
void StageInfoWindowModel::Update() {
    if (_mode == MODE::MY_STAGE) return;
    _PlayButton().SetGrayout(_ctx.save.StaminaScore() == 0);
}

CommonButtonView& StageInfoWindowModel::_PlayButton() const {
    switch (_mode) {
        case MODE::MY_STAGE: return *_refs.myStagePlayButton;
        case MODE::SELECT: return *_refs.selectPlayButton;
        case MODE::CLEAR: return *_refs.clearPlayButton;
    }
    return *_refs.myStagePlayButton;
}

// Switches what is visible for the mode and stores it for the handlers. The setups call it before
// filling in the stage, since the later steps read the mode and may show the report button that is
// hidden here.
void StageInfoWindowModel::_SetMode(MODE mode) {
    _mode = mode;
    _refs.myStageMode->SetActive(mode == MODE::MY_STAGE);
    _refs.selectMode->SetActive(mode == MODE::SELECT);
    _refs.clearMode->SetActive(mode == MODE::CLEAR);
    _refs.staminaArea->gameObject().SetActive(mode != MODE::MY_STAGE);
    _refs.watchButton->gameObject().SetActive(mode != MODE::MY_STAGE);
    // Shown once the stage is known to be another player's.
    _refs.reportButton->gameObject().SetActive(false);
    // The player's own stage leaves the world page's meter alone, and _HideComplete skips the same
    // mode, so hiding and restoring that meter stay paired.
    if (mode == MODE::MY_STAGE) return;
    _RefreshStaminaAreas(false);
}

// The flag affects just the world page's meter, which gives way to the window's own while a world
// stage is open. Both texts are refreshed either way.
void StageInfoWindowModel::_RefreshStaminaAreas(bool isWorldAreaShown) {
    // The world page's meter, when the scene has a world page.
    if (engine::GameObject* worldArea = _ctx.screens.StaminaArea()) {
        worldArea->SetActive(isWorldAreaShown);
        worldArea->GetComponent<StaminaAreaModel>()->UpdateText();
    }
    _refs.staminaArea->UpdateText();
}

// All four are strings so that "-" can stand for a count not yet known. The compiler cannot notice
// swapped arguments; the order is clears, tries, rate, likes.
void StageInfoWindowModel::_SetCounts(const std::string& clearNum, const std::string& tryNum,
                                      const std::string& clearRate, const std::string& likeNum) {
    _refs.clearNumText->text = clearNum;
    _refs.tryNumText->text = tryNum;
    _refs.clearRateText->text = clearRate;
    _refs.likeNumText->text = likeNum;
}

// From 100 upwards the infinity image replaces the number: 99 shows "99", 100 shows the image. A
// zero on a world stage becomes a localized text, while a zero on the player's own slot is shown
// as "0".
void StageInfoWindowModel::_SetBestStep(int32_t step, bool isWorld) {
    const bool infinity = step >= 100;
    _refs.bestStepInfinityImage->SetActive(infinity);
    _refs.bestStepText->gameObject().SetActive(!infinity);
    if (infinity) return;
    _refs.bestStepText->text = isWorld && step == 0 ? _ctx.texts.GetText("stageInfo_004") : std::to_string(step);
}

// Zero or less hides the line. One step has its own text key, so that singular and plural can be
// worded differently.
void StageInfoWindowModel::_SetMakerStep(int32_t step) {
    _refs.makerStepText->gameObject().SetActive(step > 0);
    if (step > 0)
        _refs.makerStepText->text =
            FormatText(_ctx.texts.GetText(step == 1 ? "stageInfo_008" : "stageInfo_007"), {std::to_string(step)});
}

// A par of zero or less counts as unknown: it shows "-" and keeps the crown away even when the
// best is also 0. With a par of 12, a best of 12 earns the crown and 13 does not.
void StageInfoWindowModel::_SetPar(int32_t par, int32_t best) {
    _refs.parText->text = par > 0 ? std::to_string(par) : "-";
    _refs.crownImage->SetActive(par > 0 && best == par);
}

// The decoded stage is a local that ends with this call, so the picture must not hold on to a
// reference to it.
void StageInfoWindowModel::_ShowStageArea(const std::string& stageData) {
    StageDataModel stage;
    stage.Decode(stageData);
    _refs.stageArea->Setup(stage);
}

// The cache is checked before the window is opened, so an unknown id does not leave an empty
// window on screen. A clear step other than 0 means the player has cleared the stage.
StageInfoWindowModel* StageInfoWindowModel::ShowWorldStage(GameContext& ctx, const std::string& objectId) {
    WorldStageDataManager::WorldStageData* wd = ctx.worldStages.GetWorldStageData(objectId);
    auto* info = wd ? ctx.windows.ShowModel<StageInfoWindowModel>(WindowId::STAGE_INFO) : nullptr;
    if (!info) return nullptr;
    if (wd->ClearStep() != 0) {
        info->SetupClearMode(objectId, false);
    } else {
        info->SetupSelectMode(objectId, false);
    }
    return info;
}

void StageInfoWindowModel::SetupMyStageMode(int slotId) {
    // Drops the registration from an earlier world stage first; otherwise that entry could still
    // write its counts over the slot's.
    _Unregister();
    _slotId = slotId;
    _objectId.clear();
    _SetMode(MODE::MY_STAGE);
    // Slot ids count from 0 but the title counts from 1, so slot 0 is titled with a 1.
    _refs.titleText->text = _ctx.texts.GetText("edit_upload_001") + " " + std::to_string(slotId + 1);
    const SaveManager::SlotData* slot = _ctx.save.GetSlotData(slotId);
    if (!slot) return;
    _refs.stageNameText->text = slot->stageName;
    _refs.codeText->text = slot->code;
    _refs.editorNameText->text = slot->editorName;
    // The save holds no counts for the window to show, so dashes stand in until the connection
    // answers. The par is likewise passed as 0, meaning unknown.
    _SetCounts("-", "-", "-", "-");
    _SetBestStep(slot->clearStep, false);
    _SetMakerStep(0);
    _SetPar(0, slot->clearStep);
    _refs.markIconOff->SetActive(false);
    _refs.markIconOn->SetActive(false);
    _refs.markText->gameObject().SetActive(false);
    _ShowStageArea(slot->stageData);
    _ctx.connection.GetEditStageBySlotId(
        slotId,
        [this, slotId](const ConnectionManager::EditStage& es) {
            // A later setup owns the window now.
            if (_mode != MODE::MY_STAGE || _slotId != slotId) return;
            _SetCounts(std::to_string(es.ClearNum()), std::to_string(es.TryNum()), es.GetClearRate(),
                       std::to_string(es.LikeNum()));
            // The slot is looked up again when the answer arrives, because it may have been
            // removed since the request and the earlier pointer cannot be relied on by then.
            if (const SaveManager::SlotData* shown = _ctx.save.GetSlotData(slotId)) _SetPar(es.Par(), shown->clearStep);
        },
        nullptr, &gameObject());
    _refs.myStageShareButton->SetupStageInfo(slot->code, slot->stageName, slot->editorName);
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
    // Must come before the new registration, since _registeredId remembers a single entry and
    // overwriting it would lose the old one.
    _Unregister();
    _objectId = objectId;
    _refs.titleText->text = _ctx.texts.GetText("stageInfo_001");
    WorldStageDataManager::WorldStageData* wd = _ctx.worldStages.GetWorldStageData(objectId);
    if (!wd) return;
    // Registered before the reload so that an immediate answer reaches this window too. The id is
    // kept apart from _objectId, which is set even when the stage is not cached and nothing was
    // registered.
    wd->AddChangedCbList(this);
    _registeredId = objectId;
    wd->ReloadEditStage(isForce);
    // The reload may have answered at once (and been shown); what is cached is shown either way.
    _refs.stageNameText->text = wd->StageName();
    _refs.codeText->text = wd->Code();
    _refs.editorNameText->text = wd->EditorName();
    _SetCounts(std::to_string(wd->ClearNum()), std::to_string(wd->TryNum()), wd->ClearRate(),
               std::to_string(wd->LikeNum()));
    _SetBestStep(wd->ClearStep(), true);
    _SetMakerStep(wd->Es().ClearStep());
    _SetPar(wd->Es().Par(), wd->ClearStep());
    // The button appears when the stage's account differs from the player's. If the stage was not
    // cached, this point is not reached and the button stays hidden as _SetMode left it.
    _refs.reportButton->gameObject().SetActive(wd->Es().Account() != _ctx.save.AccountObjectId());
    _SetLike(wd->IsLike());
    _SetMark(wd->IsMark());
    _ShowStageArea(wd->StageData());
    ShareButtonModel* share = _mode == MODE::SELECT ? _refs.selectShareButton : _refs.clearShareButton;
    share->SetupStageInfo(wd->Code(), wd->StageName(), wd->EditorName());
}

// Called by the cache entry while the window is registered. It refreshes the counts, the par and
// the crown; names, best step, like and mark keep what the setup or a click last put there.
void StageInfoWindowModel::ChangedWorldStageData(WorldStageDataManager::WorldStageData& wd) {
    _SetCounts(std::to_string(wd.ClearNum()), std::to_string(wd.TryNum()), wd.ClearRate(),
               std::to_string(wd.LikeNum()));
    _SetPar(wd.Es().Par(), wd.ClearStep());
}

void StageInfoWindowModel::_SetLike(bool isOn) {
    _isLikeShown = isOn;
    _refs.clearLikeButton->SetImageColor(isOn ? COLOR_ON : COLOR_OFF);
}

// Sets both modes' mark buttons, so the colour is right whichever group is visible. The text is
// switched on again because SetupMyStageMode hides it.
void StageInfoWindowModel::_SetMark(bool isOn) {
    _isMarkShown = isOn;
    _refs.markIconOff->SetActive(!isOn);
    _refs.markIconOn->SetActive(isOn);
    _refs.markText->gameObject().SetActive(true);
    _refs.markText->text = _ctx.texts.GetText(isOn ? "stageInfo_005" : "stageInfo_006");
    _refs.selectMarkButton->SetImageColor(isOn ? COLOR_ON : COLOR_OFF);
    _refs.clearMarkButton->SetImageColor(isOn ? COLOR_ON : COLOR_OFF);
}

void StageInfoWindowModel::_OnClickCloseButton() {
    BaseWindowModel::_OnClickCloseButton();
    _OnClickCloseCb();
}

void StageInfoWindowModel::_OnClickCloseCb() {
    if (!_closeCb) return;
    // The callback is taken out and the member emptied before the call. That makes it run once,
    // and lets it store a new callback through CloseCb without that one being wiped afterwards.
    std::function<void()> cb = std::move(_closeCb);
    _closeCb = nullptr;
    cb();
}

// Can be called repeatedly: an empty id means nothing is registered. The entry is looked up by id
// rather than kept as a pointer, because it may have left the cache meanwhile.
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
    // The slot is copied now, so confirming deletes the slot that was asked about even if the
    // window is set up for another one later.
    const int slotId = _slotId;
    confirm->OkAction([this, slotId] {
        _ctx.connection.DeleteEditStage(
            slotId,
            [this, slotId] {
                // The local slot is removed after the connection reports success. On failure just
                // the message appears and the save keeps the slot.
                _ctx.save.DeleteSlotData(slotId);
                MessageWindowModel* message =
                    _ctx.windows.Message(_ctx.texts.GetText("stageInfo_message_002"), MessageMode::ONE);
                if (!message) return;
                message->SetCloseOkAction(true);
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

// Starts the shown stage by mode. The id is stored in the play flow before GoTo, so it is in place
// when the level change is requested. Starting a stage hides the window without running the close
// callback.
void StageInfoWindowModel::_OnClickPlayButton() {
    if (_mode == MODE::MY_STAGE) {
        _ctx.play.SetSlotId(_slotId);
        _ctx.play.GoTo(Define::STAGE_TEST_PLAY_LEVEL);
        Hide();
        return;
    }
    WorldStageDataManager::WorldStageData* wd = _ctx.worldStages.GetWorldStageData(_objectId);
    if (!wd) return;
    // A withdrawn stage is refused before stamina is asked for. Confirming the message reloads the
    // world page, runs the close callback and hides the window.
    if (wd->IsDelete()) {
        MessageWindowModel* message =
            _ctx.windows.Message(_ctx.texts.GetText("stageInfo_message_005"), MessageMode::ONE);
        if (!message) return;
        message->SetCloseOkAction(true);
        message->OkAction([this] {
            _ctx.screens.ReloadWorldPage(true);
            _OnClickCloseCb();
            Hide();
        });
        return;
    }
    StaminaController* stamina = _ctx.controllers.Stamina();
    // A missing stamina controller does not block play; just a refusal from an existing one does.
    if (stamina && !stamina->StaminaConsumption()) return;
    _ctx.play.SetWorldObjectId(_objectId);
    _ctx.play.GoTo(Define::STAGE_WORLD_LEVEL);
    Hide();
}

void StageInfoWindowModel::_OnClickMarkButton() {
    WorldStageDataManager::WorldStageData* wd = _ctx.worldStages.GetWorldStageData(_objectId);
    if (!wd) return;
    const bool f = !wd->IsMark();
    // The icons change once the entry accepts the new state. If it refuses, they stay as they were
    // and a message says so.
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
    // Disabled until the answer comes, so a second tap cannot send the opposite state while the
    // first is pending. The jump starts at once, and just when the like is being switched on.
    _refs.clearLikeButton->Button().interactable = false;
    if (f) _refs.likeIconImage->StartEffect();
    const std::string objectId = _objectId;
    wd->SetLikeState(f, [this, objectId] {
        _refs.clearLikeButton->Button().interactable = true;
        // The button shows what the entry holds now rather than the requested value, and is left
        // alone if the window has moved on to another stage. Enabling the button above does not
        // depend on that.
        if (auto* entry = _ctx.worldStages.GetWorldStageData(objectId); entry && objectId == _objectId)
            _SetLike(entry->IsLike());
    });
}

// The backend decides who may watch (the maker, and a player who cleared the stage or tried it
// five times) and the window says why not.
void StageInfoWindowModel::_OnClickWatchButton() {
    watch_replay::MakerClear(_ctx, _objectId, &gameObject(), [this] { Hide(); });
}

void StageInfoWindowModel::_OnClickReportButton() {
    MessageWindowModel* confirm = _ctx.windows.Message(_ctx.texts.GetText("stageInfo_report_001"), MessageMode::TWO);
    if (!confirm) return;
    // Copied so that the report names the stage shown when the question was asked. Either outcome
    // ends in a message and changes nothing else in the window.
    const std::string objectId = _objectId;
    confirm->OkAction([this, objectId] {
        _ctx.connection.ReportWorldStage(
            objectId, [this] { _Message(_ctx.texts.GetText("stageInfo_report_002")); },
            [this] {
                _Message(_ctx.texts.GetText("stageInfo_report_003") + "\n\n" + _ctx.texts.GetText("error_message_001"));
            },
            &gameObject());
    });
}
