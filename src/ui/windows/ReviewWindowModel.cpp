// Review prompt.
#include "ui/windows/ReviewWindowModel.h"

#include <string>

#include "base/Random.h"
#include "engine/GameObject.h"
#include "engine/PlatformServices.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"

// Fills the review prompt and opens the store page from its OK button. Setup puts the milestone's
// sentence, if there is one, above the common request and draws a random label for the button. A
// click turns the buttons off, and a timer turns them on again.
void ReviewWindowModel::Bind(const Refs& refs) {
    engine::RequireRefs("ReviewWindowModel", {{"messageText", refs.messageText}, {"okButton", refs.okButton}});
    _refs = refs;
}

void ReviewWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    _refs.okButton->Button().onClick.Add([this] { _OnClickOkButton(); }, &gameObject());
}

const char* ReviewWindowModel::MilestoneTextKey(MODE mode) {
    switch (mode) {
        case MODE::NORMAL: return "";
        case MODE::BASE_80: return "review_window_002";
        case MODE::WORLD_30: return "review_window_003";
        case MODE::EDIT_UPLOAD: return "review_window_004";
    }
    // Reached only by a value that names no mode, such as one cast from a number; Setup then shows
    // the request alone.
    return "";
}

void ReviewWindowModel::Setup(MODE mode) {
    _mode = mode;
    const LocalizedManager& texts = _ctx.texts;
    const std::string milestone = MilestoneTextKey(mode);
    const std::string request = texts.GetText("review_window_001");
    _refs.messageText->text = milestone.empty() ? request : texts.GetText(milestone) + "\n\n" + request;
    const int n = _ctx.random.Range(1, BUTTON_TEXT_NUM + 1);
    const std::string number = std::to_string(n);
    // Pads the number to the three digits of the text keys: 2 gives review_window_button_002. The
    // number must not exceed three digits, or the unsigned subtraction wraps round.
    _refs.okButton->SetText(texts.GetText("review_window_button_" + std::string(3 - number.size(), '0') + number));
    _refs.okButton->gameObject().SetActive(true);
}

void ReviewWindowModel::_OnClickOkButton() {
    // Turned off before the page opens, so a quick second tap does not open it twice.
    _EnabledButton(false);
    engine::PlatformServices::OpenUrl(_ctx.texts.GetText("url_android_store"));
    scene().timers().After(OK_WAIT, &gameObject(), [this] { _EnabledButton(true); });
}

void ReviewWindowModel::_EnabledButton(bool isEnabled) {
    BaseWindowModel::_EnabledButton(isEnabled);
    _refs.okButton->Button().interactable = isEnabled;
}
