// Sponsor area.
#include "social/SponsorAreaModel.h"

#include <algorithm>
#include <cctype>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/ConnectionManager.h"
#include "save/SaveManager.h"
#include "session/Windows.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"
#include "ui/windows/MessageWindowModel.h"

namespace {

engine::InputField* FieldOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::InputField>() : nullptr;
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void OnClick(engine::GameObject* object, engine::GameObject* owner, std::function<void()> fn) {
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
        button->onClick.Add(std::move(fn), owner);
}

}  // namespace

void SponsorAreaModel::OnCreate() {
    _SetupMode();
    engine::GameObject* owner = &gameObject();
    if (engine::InputField* field = FieldOf(_sponsorNameInputField)) {
        field->onValueChanged.Add([this](const std::string& text) { _OnValueChangedSponsorName(text); }, owner);
        field->onEndEdit.Add([this](const std::string& text) { _OnEndEditSponsorName(text); }, owner);
    }
    OnClick(_sponsorButton, owner, [this] { _OnClickSponsorButton(); });
    OnClick(_sponsorHelpButton, owner, [this] { _OnClickSponsorHelpButton(); });
    OnClick(_editButton, owner, [this] { _OnClickEditButton(); });
}

SponsorAreaModel::MODE SponsorAreaModel::Mode() const {
    return _ctx.save.SponsorObjectId().empty() ? MODE::BEFORE : MODE::AFTER;
}

void SponsorAreaModel::Setup() {
    if (!_ctx.save.SponsorObjectId().empty()) {
        _SetupMode();
        if (_reloadCb) _reloadCb();
        return;
    }
    if (_isCreatingSponsor) return;
    _isCreatingSponsor = true;
    _ctx.windows.Show(WindowId::LOADING);
    _ctx.connection.CreateSponsor(
        [this] {
            _ctx.windows.Hide(WindowId::LOADING);
            _SetupMode();
            if (_reloadCb) _reloadCb();
            _isCreatingSponsor = false;
        },
        [this] {
            _ctx.windows.Hide(WindowId::LOADING);
            ShowFailMessage(_ctx);
            _isCreatingSponsor = false;
        },
        &gameObject());
}

void SponsorAreaModel::_SetupMode() {
    const bool after = Mode() == MODE::AFTER;
    if (_beforeArea) _beforeArea->SetActive(!after);
    if (_afterArea) _afterArea->SetActive(after);
    if (!after) return;
    const std::string& name = _ctx.save.SponsorName();
    if (engine::InputField* field = FieldOf(_sponsorNameInputField)) field->SetTextWithoutNotify(name);
    _OnValueChangedSponsorName(name);
    auto* title = _sponsorTitleText ? _sponsorTitleText->GetComponent<engine::Text>() : nullptr;
    auto* help = _sponsorHelpButton ? _sponsorHelpButton->GetComponent<engine::RectTransform>() : nullptr;
    if (title && help) help->SetAnchoredPositionX(title->PreferredWidth() + _MINI_HELP_BUTTON_BASE_X);
}

void SponsorAreaModel::_OnValueChangedSponsorName(const std::string& text) {
    const bool grey = IsBlank(text) || text == _ctx.save.SponsorName();
    if (auto* view = _editButton ? _editButton->GetComponent<CommonButtonView>() : nullptr) view->SetGrayout(grey);
}

void SponsorAreaModel::_OnEndEditSponsorName(const std::string& text) {
    if (!IsBlank(text)) return;
    if (engine::InputField* field = FieldOf(_sponsorNameInputField))
        field->SetTextWithoutNotify(_ctx.save.SponsorName());
    _OnValueChangedSponsorName(_ctx.save.SponsorName());
}

void SponsorAreaModel::_OnClickSponsorButton() { Setup(); }

MessageWindowModel* SponsorAreaModel::ShowFailMessage(GameContext& ctx) {
    return ctx.windows.Message(ctx.texts.GetText("error_message_002") + "\n\n" + ctx.texts.GetText("error_message_001"),
                               MessageMode::ONE, nullptr, WindowId::MESSAGE2);
}

void SponsorAreaModel::_ShowMessage(const std::string& key) {
    _ctx.windows.Message(_ctx.texts.GetText(key), MessageMode::ONE);
}

void SponsorAreaModel::_OnClickSponsorHelpButton() { _ShowMessage("help_upload_003"); }

void SponsorAreaModel::_OnClickEditButton() {
    const auto* view = _editButton ? _editButton->GetComponent<CommonButtonView>() : nullptr;
    if (view && view->IsGrayout()) {
        _ShowMessage("credit_002");
        return;
    }
    auto* button = _editButton ? _editButton->GetComponent<engine::Button>() : nullptr;
    if (button) button->interactable = false;
    const engine::InputField* field = FieldOf(_sponsorNameInputField);
    _ctx.connection.UpdateSponsorName(
        field ? field->text() : "",
        [this] {
            _SetupMode();
            if (_reloadCb) _reloadCb();
            if (auto* b = _editButton ? _editButton->GetComponent<engine::Button>() : nullptr) b->interactable = true;
        },
        [this] {
            if (auto* b = _editButton ? _editButton->GetComponent<engine::Button>() : nullptr) b->interactable = true;
        },
        &gameObject());
}
