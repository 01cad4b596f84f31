// Upload and upload-success windows.
#include "editor/UploadWindowModel.h"

#include "core/EditStageController.h"
#include "core/StageController.h"
#include "core/rules/Define.h"
#include "editor/StageInfoText.h"
#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/PlayFlow.h"
#include "session/Screens.h"
#include "session/Windows.h"
#include "text_rules/TextRules.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"
#include "ui/FieldRefusalNote.h"
#include "ui/ShareButtonModel.h"

namespace {

// An empty string counts as blank too, because the search then finds nothing and gives npos. A
// text of two spaces and a tab is blank, while " a " is not.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

std::string StageInfo(GameContext& ctx, const SaveManager::SlotData& sd) {
    return Proc::GetStageInfo(ctx.texts, sd, ctx.save.PlayerName());
}

}  // namespace

// Upload window ---------------------------------------------------------------------------------

void UploadWindowModel::Bind(const Refs& refs) {
    // The references are checked before they are stored, as the methods below use them without
    // null tests. Bind therefore has to come before OnCreate, which dereferences them at once.
    engine::RequireRefs("UploadWindowModel", {{"titleText", refs.titleText},
                                              {"codeTitleText", refs.codeTitleText},
                                              {"codeHelpButton", refs.codeHelpButton},
                                              {"codeInputField", refs.codeInputField},
                                              {"stageNameTitleText", refs.stageNameTitleText},
                                              {"stageNameHelpButton", refs.stageNameHelpButton},
                                              {"stageNameInputField", refs.stageNameInputField},
                                              {"stageNameNote", refs.stageNameNote},
                                              {"editorNameTitleText", refs.editorNameTitleText},
                                              {"editorNameHelpButton", refs.editorNameHelpButton},
                                              {"editorNameInputField", refs.editorNameInputField},
                                              {"editorNameNote", refs.editorNameNote},
                                              {"discText", refs.discText},
                                              {"uploadButton", refs.uploadButton}});
    _refs = refs;
}

void UploadWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    engine::GameObject& self = gameObject();
    _refs.codeInputField->onEndEdit.Add([this](const std::string& text) { _CodeInputEndEdit(text); }, &self);
    _refs.stageNameInputField->onEndEdit.Add([this](const std::string& text) { _StageNameInputEndEdit(text); }, &self);
    _refs.editorNameInputField->onEndEdit.Add([this](const std::string& text) { _EditorNameInputEndEdit(text); },
                                              &self);
    _refs.codeHelpButton->onClick.Add([this] { _OnClickMiniHelpButton(TYPE::CODE); }, &self);
    _refs.stageNameHelpButton->onClick.Add([this] { _OnClickMiniHelpButton(TYPE::STAGE_NAME); }, &self);
    _refs.editorNameHelpButton->onClick.Add([this] { _OnClickMiniHelpButton(TYPE::EDITOR_NAME); }, &self);
    // The stored reference is the button's view, and the click event belongs to the Button
    // component on the same object, so that object must carry both.
    _refs.uploadButton->gameObject().GetComponent<engine::Button>()->onClick.Add([this] { _OnClickUploadButton(); },
                                                                                 &self);
}

// The slot number is asked for on each call and not cached, so the window follows whatever slot
// the play flow currently has.
int UploadWindowModel::_SlotId() const { return _ctx.play.SlotId(); }

bool UploadWindowModel::_IsCleared() const {
    const SaveManager::SlotData* slot = _ctx.save.GetSlotData(_SlotId());
    // A missing slot counts as not cleared, and so does a clearStep of 12 with an empty
    // clearMoves. Upload and the button's gray state both rest on this test.
    return slot && slot->clearStep > 0 && !slot->clearMoves.empty();
}

void UploadWindowModel::_FillFields() {
    const SaveManager::SlotData* slot = _ctx.save.GetSlotData(_SlotId());
    if (!slot) return;
    _refs.codeInputField->SetTextWithoutNotify(slot->code);
    _refs.stageNameInputField->SetTextWithoutNotify(slot->stageName);
    // The conversion affects only what is displayed here. The slot keeps its stored editor name
    // until an edit of the field is accepted.
    _refs.editorNameInputField->SetTextWithoutNotify(Proc::ConvertEditorName(slot->editorName, _ctx.save.PlayerName()));
}

void UploadWindowModel::Show() {
    BaseWindowModel::Show();
    const LocalizedManager& texts = _ctx.texts;
    // Slot numbers start at zero but the title counts from one, so slot 0 is shown as 1.
    _refs.titleText->text = texts.GetText("edit_upload_001") + " " + std::to_string(_SlotId() + 1);
    _FillFields();
    // These arrays and the helps array run in parallel: index i must mean the same field in all
    // four. Another field needs an entry in each and a higher loop bound.
    engine::Text* titles[] = {_refs.codeTitleText, _refs.stageNameTitleText, _refs.editorNameTitleText};
    const char* heads[] = {"edit_upload_002", "edit_upload_003", "edit_upload_004"};
    const char* notes[] = {"edit_upload_005", "edit_upload_006", "edit_upload_007"};
    engine::Button* helps[] = {_refs.codeHelpButton, _refs.stageNameHelpButton, _refs.editorNameHelpButton};
    for (size_t i = 0; i < 3; ++i) {
        engine::Text& title = *titles[i];
        title.text = texts.GetText(heads[i]) + "<size=70%> - " + texts.GetText(notes[i]) + "</size>";
        // The title must have its final text before this line, since the help button is placed
        // from the measured width. A width of 400 gives an x of 400 - 320 = 80, so longer
        // translations push the button to the right.
        helps[i]->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPositionX(title.PreferredWidth() +
                                                                                           _MINI_HELP_BUTTON_BASE_X);
    }
    _refs.discText->text = texts.GetText("edit_note_001") + "\n" + texts.GetText("edit_note_002");
    // Gray marks a stage that is not cleared yet. The click handler tests the same condition again
    // and has its own path for it.
    _refs.uploadButton->SetGrayout(!_IsCleared());
}

void UploadWindowModel::_CodeInputEndEdit(const std::string& text) {
    SaveManager::SlotData* slot = _ctx.save.GetSlotData(_SlotId());
    if (!slot) return;
    // Blank input saves nothing and brings the stored code back into the field.
    if (IsBlank(text)) {
        _refs.codeInputField->SetTextWithoutNotify(slot->code);
        return;
    }
    // The edit is made on a copy and handed over as a whole record, so the new code reaches the
    // slot only through SetSlotData, where it can be repaired.
    SaveManager::SlotData sd = *slot;
    sd.code = text;
    _ctx.save.SetSlotData(_SlotId(), sd);
    // The store's repair (a new code for an unusable one) is what the field shows.
    _refs.codeInputField->SetTextWithoutNotify(_ctx.save.GetSlotData(_SlotId())->code);
}

void UploadWindowModel::_StageNameInputEndEdit(const std::string& text) {
    SaveManager::SlotData* slot = _ctx.save.GetSlotData(_SlotId());
    if (!slot) return;
    // Blank text short-circuits the test, so the note is only asked about text with something in
    // it. Either way the stored name returns and nothing is saved.
    if (IsBlank(text) || !_refs.stageNameNote->Accepts(text)) {
        _refs.stageNameInputField->SetTextWithoutNotify(slot->stageName);
        return;
    }
    SaveManager::SlotData sd = *slot;
    sd.stageName = text;
    _ctx.save.SetSlotData(_SlotId(), sd);
    // The name is read back from the store, so the field shows what was kept even if that differs
    // from what was typed.
    _refs.stageNameInputField->SetTextWithoutNotify(_ctx.save.GetSlotData(_SlotId())->stageName);
}

void UploadWindowModel::_EditorNameInputEndEdit(const std::string& text) {
    SaveManager::SlotData* slot = _ctx.save.GetSlotData(_SlotId());
    if (!slot) return;
    engine::InputField& field = *_refs.editorNameInputField;
    // Only an empty field takes the player's name; an unusable one keeps the name it had.
    if (IsBlank(text) || !_refs.editorNameNote->Accepts(text)) {
        field.SetTextWithoutNotify(Proc::ConvertEditorName(slot->editorName, _ctx.save.PlayerName()));
        return;
    }
    SaveManager::SlotData sd = *slot;
    // The name is converted before it is saved, and the field then shows this converted value. The
    // code and stage name handlers instead read their result back from the store.
    sd.editorName = Proc::ConvertEditorName(text, _ctx.save.PlayerName());
    _ctx.save.SetSlotData(_SlotId(), sd);
    field.SetTextWithoutNotify(sd.editorName);
}

void UploadWindowModel::_Message(const std::string& text) { _ctx.windows.Message(text, MessageMode::ONE); }

void UploadWindowModel::_OnClickMiniHelpButton(TYPE type) {
    switch (type) {
        case TYPE::CODE: _Message(_ctx.texts.GetText("help_upload_001")); break;
        case TYPE::STAGE_NAME: _Message(_ctx.texts.GetText("help_upload_002")); break;
        case TYPE::EDITOR_NAME: _Message(_ctx.texts.GetText("help_upload_003")); break;
    }
}

void UploadWindowModel::_OnClickUploadButton() {
    const int slotId = _SlotId();
    const SaveManager::SlotData* slot = _ctx.save.GetSlotData(slotId);
    if (!slot) return;
    // This branch always returns, so an uncleared stage never reaches the upload question below.
    if (!_IsCleared()) {
        StageController* stage = _ctx.controllers.Stage();
        if (!stage) return;
        // The stage must pass the edit check before a test play is offered. Each failed check
        // shows its own message and stops here; only OK_PLAY goes on to the question.
        switch (stage->CheckEditStageBeforePlay()) {
            case EditStageController::STATE::NG_NUMBER: _Message(_ctx.texts.GetText("edit_message_002")); return;
            case EditStageController::STATE::NG_STEP: _Message(_ctx.texts.GetText("edit_message_003")); return;
            case EditStageController::STATE::OK_PLAY: break;
        }
        // The window stays open and the level unchanged until the callback runs. It then closes
        // the window and disables the edit canvas buttons before moving to the test play.
        _ctx.windows.Message(_ctx.texts.GetText("edit_message_004"), MessageMode::TWO, [this] {
            _OnClickCloseButton();
            _ctx.screens.SetEnableCanvasButtons(Screens::CANVAS::EDIT, false);
            _ctx.play.GoTo(Define::STAGE_TEST_PLAY_LEVEL);
        });
        return;
    }
    // The question's text is built now from the slot, but the callback captures the slot number
    // and not the pointer, so it doesn't depend on the slot's record staying at the same address.
    _ctx.windows.Message(_ctx.texts.GetText("edit_message_005") + "\n\n" + StageInfo(_ctx, *slot) + "\n<size=87.25%>" +
                             _ctx.texts.GetText("edit_note_003") + "</size>",
                         MessageMode::TWO, [this, slotId] {
                             _ctx.connection.UploadEditStage(
                                 slotId, [this] { _SuccessUpload(); },
                                 [this](ConnectionManager::ERROR e) { _ErrorUpload(e); }, &gameObject());
                         });
}

void UploadWindowModel::_SuccessUpload() {
    // When no success window is obtained, only its setup is skipped; the progress flag below is
    // still handled.
    if (auto* success = _ctx.windows.ShowModel<UpdateSuccessWindowModel>(WindowId::UPLOAD_SUCCESS)) {
        success->Setup(_SlotId(), [this] { _OnClickCloseButton(); });
    }
    if (!_ctx.save.IsProgressFlag(SaveManager::PROGRESS_REVIEW_EDIT))
        _ctx.save.DoneProgressFlag(SaveManager::PROGRESS_REVIEW_EDIT);
}

// The general failure text comes first, and IS_SAME or UNKNOWN adds its reason after an empty
// line. NOTHING leaves the general text alone.
void UploadWindowModel::_ErrorUpload(ConnectionManager::ERROR e) {
    std::string text = _ctx.texts.GetText("edit_message_007");
    switch (e) {
        case ConnectionManager::ERROR::IS_SAME: text += "\n\n" + _ctx.texts.GetText("edit_message_008"); break;
        case ConnectionManager::ERROR::UNKNOWN: text += "\n\n" + _ctx.texts.GetText("error_message_001"); break;
        case ConnectionManager::ERROR::NOTHING: break;
    }
    _Message(text);
}

// Success window --------------------------------------------------------------------------------

void UpdateSuccessWindowModel::Bind(const Refs& refs) {
    engine::RequireRefs(
        "UpdateSuccessWindowModel",
        {{"messageText", refs.messageText}, {"exitButton", refs.exitButton}, {"shareButton", refs.shareButton}});
    _refs = refs;
}

void UpdateSuccessWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    // The call is virtual and reaches the override below, so the exit button also returns to the
    // menu and runs the stored callback.
    _refs.exitButton->onClick.Add([this] { _OnClickCloseButton(); }, &gameObject());
}

void UpdateSuccessWindowModel::Setup(int slotId, std::function<void()> cb) {
    // The callback is stored before the slot is looked up, so closing this window still closes the
    // upload window when the slot is missing.
    _cb = std::move(cb);
    const SaveManager::SlotData* slot = _ctx.save.GetSlotData(slotId);
    if (!slot) return;
    _refs.messageText->text = _ctx.texts.GetText("edit_message_006") + "\n\n" + StageInfo(_ctx, *slot);
    _refs.shareButton->SetupStageInfo(slot->code, slot->stageName, slot->editorName);
}

void UpdateSuccessWindowModel::_OnClickCloseButton() {
    BaseWindowModel::_OnClickCloseButton();
    _ctx.play.GoTo(Define::STAGE_MENU_LEVEL);
    if (!_cb) return;
    // The callback is moved to a local and the member cleared before the call, so a second close
    // cannot run it again. The explicit null is needed because a moved-from std::function has an
    // unspecified state.
    std::function<void()> cb = std::move(_cb);
    _cb = nullptr;
    cb();
}
