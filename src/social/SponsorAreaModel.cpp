// Sponsor area.
#include "social/SponsorAreaModel.h"

#include <algorithm>
#include <cctype>

#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/ConnectionManager.h"
#include "save/SaveManager.h"
#include "session/Windows.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"
#include "ui/FieldRefusalNote.h"
#include "ui/windows/MessageWindowModel.h"

namespace {

// Empty text counts as blank too, because all_of is true for an empty range.
bool IsBlank(const std::string& text) {
    // The unsigned char parameter matters: isspace is undefined for negative values, which the
    // bytes of a non-ASCII name can be where char is signed.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// Must run before OnCreate, which uses the refs without null tests, as do the later handlers.
void SponsorAreaModel::Bind(const Refs& refs) {
    engine::RequireRefs("SponsorAreaModel", {{"beforeArea", refs.beforeArea},
                                             {"sponsorButton", refs.sponsorButton},
                                             {"afterArea", refs.afterArea},
                                             {"sponsorTitleText", refs.sponsorTitleText},
                                             {"sponsorHelpButton", refs.sponsorHelpButton},
                                             {"sponsorNameInputField", refs.sponsorNameInputField},
                                             {"sponsorNameNote", refs.sponsorNameNote},
                                             {"editButton", refs.editButton},
                                             {"editButtonView", refs.editButtonView}});
    _refs = refs;
}

void SponsorAreaModel::OnCreate() {
    _SetupMode();
    engine::GameObject* owner = &gameObject();
    engine::InputField& field = *_refs.sponsorNameInputField;
    field.onValueChanged.Add([this](const std::string& text) { _OnValueChangedSponsorName(text); }, owner);
    field.onEndEdit.Add([this](const std::string& text) { _OnEndEditSponsorName(text); }, owner);
    _refs.sponsorButton->onClick.Add([this] { _OnClickSponsorButton(); }, owner);
    _refs.sponsorHelpButton->onClick.Add([this] { _OnClickSponsorHelpButton(); }, owner);
    _refs.editButton->onClick.Add([this] { _OnClickEditButton(); }, owner);
}

// Read from the save on each call and never stored, so the mode changes as soon as the save holds
// an id.
SponsorAreaModel::MODE SponsorAreaModel::Mode() const {
    return _ctx.save.SponsorObjectId().empty() ? MODE::BEFORE : MODE::AFTER;
}

void SponsorAreaModel::Setup() {
    // With an entry present no request is made. The refresh puts the saved name back into the
    // field, so an edit not yet sent is dropped.
    if (!_ctx.save.SponsorObjectId().empty()) {
        _SetupMode();
        if (_reloadCb) _reloadCb();
        return;
    }
    // A second click while the request is pending ends here. Both callbacks clear the flag, or the
    // button would stay dead after one failure.
    if (_isCreatingSponsor) return;
    _isCreatingSponsor = true;
    _ctx.windows.Show(WindowId::LOADING);
    _ctx.connection.CreateSponsor(
        [this] {
            _ctx.windows.Hide(WindowId::LOADING);
            _SetupMode();
            if (_reloadCb) _reloadCb();
            // Cleared last, so a Setup call made from inside the reload callback cannot start
            // another request.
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
    _refs.beforeArea->SetActive(!after);
    _refs.afterArea->SetActive(after);
    if (!after) return;
    const std::string& name = _ctx.save.SponsorName();
    // Setting the text without notifying skips the change handler, so it is called by hand below
    // to bring the edit button's grey state in line.
    _refs.sponsorNameInputField->SetTextWithoutNotify(name);
    _OnValueChangedSponsorName(name);
    auto* help = _refs.sponsorHelpButton->gameObject().GetComponent<engine::RectTransform>();
    // Places the help button relative to the end of the title, whose width depends on its text: a
    // preferred width of 150 gives x = 150 + 220 = 370.
    help->SetAnchoredPositionX(_refs.sponsorTitleText->PreferredWidth() + _MINI_HELP_BUTTON_BASE_X);
}

void SponsorAreaModel::_OnValueChangedSponsorName(const std::string& text) {
    // The comparison is exact: with "Ann" saved, "Ann " with a trailing space counts as a change
    // and leaves the button active.
    const bool grey = IsBlank(text) || text == _ctx.save.SponsorName();
    _refs.editButtonView->SetGrayout(grey);
}

void SponsorAreaModel::_OnEndEditSponsorName(const std::string& text) {
    // Blank text is tested first, so the note is not consulted for it. Accepted text stays in the
    // field, but nothing is sent until the edit button is clicked.
    if (!IsBlank(text) && _refs.sponsorNameNote->Accepts(text)) return;
    _refs.sponsorNameInputField->SetTextWithoutNotify(_ctx.save.SponsorName());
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
    // A greyed button still receives clicks; they lead to an explanation instead of a request.
    if (_refs.editButtonView->IsGrayout()) {
        _ShowMessage("credit_002");
        return;
    }
    // Blocks a second rename while this one is pending. Both callbacks lift it; the failure one
    // does nothing else, so the typed name stays in the field for another try.
    _refs.editButton->interactable = false;
    _ctx.connection.UpdateSponsorName(
        _refs.sponsorNameInputField->text(),
        [this] {
            _SetupMode();
            if (_reloadCb) _reloadCb();
            _refs.editButton->interactable = true;
        },
        [this] { _refs.editButton->interactable = true; }, &gameObject());
}
