// Reward window.
#include "ui/windows/AdPlayWindowModel.h"

#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "session/Windows.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"

// Asks the player to confirm an unlock and grants it when the button is pressed. Setup picks the
// texts for the mode and gives the confirm button two callbacks, one that grants the reward and
// one that closes the window. A click on that button runs them in this order, and the cancel
// button runs only the close step.
const char* AdPlayWindowModel::MessageTextKey(MODE mode) {
    switch (mode) {
        case MODE::UNLOCK_STAGE: return "ad_play_window_002";
        case MODE::UNLOCK_WORLD: return "ad_play_window_003";
        case MODE::UNLOCK_EDIT: return "ad_play_window_004";
    }
    return "";
}

const char* AdPlayWindowModel::SuccessTextKey(MODE mode) {
    switch (mode) {
        case MODE::UNLOCK_STAGE: return "ad_play_window_message_002";
        case MODE::UNLOCK_WORLD: return "ad_play_window_message_003";
        case MODE::UNLOCK_EDIT: return "ad_play_window_message_004";
    }
    return "";
}

void AdPlayWindowModel::Bind(const Refs& refs) {
    engine::RequireRefs(
        "AdPlayWindowModel",
        {{"messageText", refs.messageText}, {"cancelButton", refs.cancelButton}, {"adPlayButton", refs.adPlayButton}});
    _refs = refs;
}

void AdPlayWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    _refs.cancelButton->onClick.Add([this] { _OnClickCloseButton(); }, &gameObject());
}

void AdPlayWindowModel::Setup(MODE mode, Action rewardAction) {
    _mode = mode;
    const LocalizedManager& texts = _ctx.texts;
    _refs.messageText->text = texts.GetText(MessageTextKey(mode));
    const std::string success = SuccessTextKey(mode);
    // The reward runs before the success message appears, and an empty rewardAction is allowed:
    // the message is then shown alone. The callback holds its own copies of the action and the
    // text key, since it runs long after Setup has returned.
    _refs.adPlayButton->Setup(
        [this, rewardAction = std::move(rewardAction), success] {
            if (rewardAction) rewardAction();
            _ctx.windows.Message(_ctx.texts.GetText(success), MessageMode::ONE);
        },
        [this] { _OnClickCloseButton(); });
}

// The click handler is added once and reads the stored callbacks when clicked, so Setup can run
// for every opening without piling up handlers.
void AdPlayButtonModel::OnCreate() {
    _view.Button().onClick.Add([this] { _OnClickAdPlayButton(); }, &gameObject());
}

void AdPlayButtonModel::Setup(std::function<void()> successCb, std::function<void()> closeCb) {
    _successCb = std::move(successCb);
    _closeCb = std::move(closeCb);
    _view.SetGrayout(false);
    _view.SetImage("");
    _view.SetText(_ctx.texts.GetText("button_001"));
}

void AdPlayButtonModel::_OnClickAdPlayButton() {
    // Copies: the success action may set this button up again.
    const std::function<void()> success = _successCb;
    const std::function<void()> close = _closeCb;
    if (success) success();
    if (close) close();
}
