// Upload and upload-success windows.
#include "editor/UploadWindowModel.h"

#include "core/EditStageController.h"
#include "core/StageController.h"
#include "core/rules/Define.h"
#include "editor/StageInfoText.h"
#include "engine/GameObject.h"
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
#include "ui/ShareButtonModel.h"

namespace {

engine::InputField* FieldOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::InputField>() : nullptr;
}

void SetText(engine::GameObject* object, const std::string& text) {
    if (auto* t = object ? object->GetComponent<engine::Text>() : nullptr) t->text = text;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

void OnClick(engine::GameObject* object, engine::GameObject& owner, std::function<void()> fn) {
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
        button->onClick.Add(std::move(fn), &owner);
}

std::string StageInfo(GameContext& ctx, const SaveManager::SlotData& sd) {
    return Proc::GetStageInfo(ctx.texts, sd, ctx.save.PlayerName());
}

}  // namespace

// Upload window ---------------------------------------------------------------------------------

void UploadWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    engine::GameObject& self = gameObject();
    if (engine::InputField* code = FieldOf(_codeInputField)) {
        code->onEndEdit.Add([this](const std::string& text) { _CodeInputEndEdit(text); }, &self);
    }
    if (engine::InputField* name = FieldOf(_stageNameInputField)) {
        name->onValidateInput = [](const std::string&, size_t, char32_t c) { return Proc::StageNameValidate(c); };
        name->onEndEdit.Add([this](const std::string& text) { _StageNameInputEndEdit(text); }, &self);
    }
    if (engine::InputField* editor = FieldOf(_editorNameInputField)) {
        editor->onEndEdit.Add([this](const std::string& text) { _EditorNameInputEndEdit(text); }, &self);
    }
    OnClick(_codeHelpButton, self, [this] { _OnClickMiniHelpButton(TYPE::CODE); });
    OnClick(_stageNameHelpButton, self, [this] { _OnClickMiniHelpButton(TYPE::STAGE_NAME); });
    OnClick(_editorNameHelpButton, self, [this] { _OnClickMiniHelpButton(TYPE::EDITOR_NAME); });
    OnClick(_uploadButton, self, [this] { _OnClickUploadButton(); });
}

int UploadWindowModel::_SlotId() const { return _ctx.play.SlotId(); }

bool UploadWindowModel::_IsCleared() const {
    const SaveManager::SlotData* slot = _ctx.save.GetSlotData(_SlotId());
    return slot && slot->clearStep > 0 && !slot->clearMoves.empty();
}

void UploadWindowModel::_FillFields() {
    const SaveManager::SlotData* slot = _ctx.save.GetSlotData(_SlotId());
    if (!slot) return;
    if (engine::InputField* f = FieldOf(_codeInputField)) f->SetTextWithoutNotify(slot->code);
    if (engine::InputField* f = FieldOf(_stageNameInputField)) f->SetTextWithoutNotify(slot->stageName);
    if (engine::InputField* f = FieldOf(_editorNameInputField)) {
        f->SetTextWithoutNotify(Proc::ConvertEditorName(slot->editorName, _ctx.save.PlayerName()));
    }
}

void UploadWindowModel::Show() {
    BaseWindowModel::Show();
    const LocalizedManager& texts = _ctx.texts;
    SetText(_titleText, texts.GetText("edit_upload_001") + " " + std::to_string(_SlotId() + 1));
    _FillFields();
    engine::GameObject* titles[] = {_codeTitleText, _stageNameTitleText, _editorNameTitleText};
    const char* heads[] = {"edit_upload_002", "edit_upload_003", "edit_upload_004"};
    const char* notes[] = {"edit_upload_005", "edit_upload_006", "edit_upload_007"};
    engine::GameObject* helps[] = {_codeHelpButton, _stageNameHelpButton, _editorNameHelpButton};
    for (size_t i = 0; i < 3; ++i) {
        engine::GameObject* title = titles[i];
        SetText(title, texts.GetText(heads[i]) + "<size=70%> - " + texts.GetText(notes[i]) + "</size>");
        auto* text = title ? title->GetComponent<engine::Text>() : nullptr;
        auto* help = helps[i] ? helps[i]->GetComponent<engine::RectTransform>() : nullptr;
        if (text && help) help->SetAnchoredPositionX(text->PreferredWidth() + _MINI_HELP_BUTTON_BASE_X);
    }
    SetText(_discText, texts.GetText("edit_note_001") + "\n" + texts.GetText("edit_note_002"));
    if (auto* view = _uploadButton ? _uploadButton->GetComponent<CommonButtonView>() : nullptr)
        view->SetGrayout(!_IsCleared());
}

void UploadWindowModel::_CodeInputEndEdit(const std::string& text) {
    SaveManager::SlotData* slot = _ctx.save.GetSlotData(_SlotId());
    if (!slot) return;
    if (IsBlank(text)) {
        if (engine::InputField* f = FieldOf(_codeInputField)) f->SetTextWithoutNotify(slot->code);
        return;
    }
    SaveManager::SlotData sd = *slot;
    sd.code = text;
    _ctx.save.SetSlotData(_SlotId(), sd);
    // The store's repair (a new code for an unusable one) is what the field shows.
    if (engine::InputField* f = FieldOf(_codeInputField))
        f->SetTextWithoutNotify(_ctx.save.GetSlotData(_SlotId())->code);
}

void UploadWindowModel::_StageNameInputEndEdit(const std::string& text) {
    SaveManager::SlotData* slot = _ctx.save.GetSlotData(_SlotId());
    if (!slot) return;
    if (IsBlank(text)) {
        if (engine::InputField* f = FieldOf(_stageNameInputField)) f->SetTextWithoutNotify(slot->stageName);
        return;
    }
    SaveManager::SlotData sd = *slot;
    sd.stageName = text;
    _ctx.save.SetSlotData(_SlotId(), sd);
    if (engine::InputField* f = FieldOf(_stageNameInputField))
        f->SetTextWithoutNotify(_ctx.save.GetSlotData(_SlotId())->stageName);
}

void UploadWindowModel::_EditorNameInputEndEdit(const std::string& text) {
    SaveManager::SlotData* slot = _ctx.save.GetSlotData(_SlotId());
    if (!slot) return;
    engine::InputField* field = FieldOf(_editorNameInputField);
    if (IsBlank(text)) {
        if (field) field->SetTextWithoutNotify(Proc::ConvertEditorName(slot->editorName, _ctx.save.PlayerName()));
        return;
    }
    SaveManager::SlotData sd = *slot;
    sd.editorName = Proc::ConvertEditorName(text, _ctx.save.PlayerName());
    _ctx.save.SetSlotData(_SlotId(), sd);
    if (field) field->SetTextWithoutNotify(sd.editorName);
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
    if (!_IsCleared()) {
        StageController* stage = _ctx.controllers.Stage();
        if (!stage) return;
        switch (stage->CheckEditStageBeforePlay()) {
            case EditStageController::STATE::NG_NUMBER: _Message(_ctx.texts.GetText("edit_message_002")); return;
            case EditStageController::STATE::NG_STEP: _Message(_ctx.texts.GetText("edit_message_003")); return;
            case EditStageController::STATE::OK_PLAY: break;
        }
        _ctx.windows.Message(_ctx.texts.GetText("edit_message_004"), MessageMode::TWO, [this] {
            _OnClickCloseButton();
            _ctx.screens.SetEnableCanvasButtons(Screens::CANVAS::EDIT, false);
            _ctx.play.GoTo(Define::STAGE_TEST_PLAY_LEVEL);
        });
        return;
    }
    _ctx.windows.Message(_ctx.texts.GetText("edit_message_005") + "\n\n" + StageInfo(_ctx, *slot) + "\n<size=87.25%>" +
                             _ctx.texts.GetText("edit_note_003") + "</size>",
                         MessageMode::TWO, [this, slotId] {
                             _ctx.connection.UploadEditStage(
                                 slotId, [this] { _SuccessUpload(); },
                                 [this](ConnectionManager::ERROR e) { _ErrorUpload(e); });
                         });
}

void UploadWindowModel::_SuccessUpload() {
    engine::GameObject* window = _ctx.windows.Show(WindowId::UPLOAD_SUCCESS);
    if (auto* success = window ? window->GetComponent<UpdateSuccessWindowModel>() : nullptr) {
        success->Setup(_SlotId(), [this] { _OnClickCloseButton(); });
    }
    if (!_ctx.save.IsProgressFlag(SaveManager::PROGRESS_REVIEW_EDIT))
        _ctx.save.DoneProgressFlag(SaveManager::PROGRESS_REVIEW_EDIT);
}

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

void UpdateSuccessWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    OnClick(_exitButton, gameObject(), [this] { _OnClickExitButton(); });
}

void UpdateSuccessWindowModel::Setup(int slotId, std::function<void()> cb) {
    _cb = std::move(cb);
    const SaveManager::SlotData* slot = _ctx.save.GetSlotData(slotId);
    if (!slot) return;
    SetText(_messageText, _ctx.texts.GetText("edit_message_006") + "\n\n" + StageInfo(_ctx, *slot));
    if (auto* share = _shareButton ? _shareButton->GetComponent<ShareButtonModel>() : nullptr) {
        share->SetupStageInfo(slot->code, slot->stageName, slot->editorName);
    }
}

void UpdateSuccessWindowModel::_OnClickCloseButton() {
    BaseWindowModel::_OnClickCloseButton();
    _ctx.play.GoTo(Define::STAGE_MENU_LEVEL);
    if (!_cb) return;
    std::function<void()> cb = std::move(_cb);
    _cb = nullptr;
    cb();
}

void UpdateSuccessWindowModel::_OnClickExitButton() { _OnClickCloseButton(); }
