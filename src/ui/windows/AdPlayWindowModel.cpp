// Reward window.
#include "ui/windows/AdPlayWindowModel.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "session/Windows.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"

const char* AdPlayWindowModel::_GetMessageText(MODE mode) {
    switch (mode) {
        case MODE::UNLOCK_STAGE: return "ad_play_window_002";
        case MODE::UNLOCK_WORLD: return "ad_play_window_003";
        case MODE::UNLOCK_EDIT: return "ad_play_window_004";
    }
    return "";
}

const char* AdPlayWindowModel::_GetSuccessText(MODE mode) {
    switch (mode) {
        case MODE::UNLOCK_STAGE: return "ad_play_window_message_002";
        case MODE::UNLOCK_WORLD: return "ad_play_window_message_003";
        case MODE::UNLOCK_EDIT: return "ad_play_window_message_004";
    }
    return "";
}

void AdPlayWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    if (!_cancelButton) return;
    if (auto* button = _cancelButton->GetComponent<engine::Button>()) {
        button->onClick.Add([this] { _OnClickCancelButton(); }, &gameObject());
    }
}

void AdPlayWindowModel::Setup(MODE mode, Action rewardAction) {
    _mode = mode;
    const LocalizedManager& texts = _ctx.texts;
    if (engine::Text* text = _messageText ? _messageText->GetComponent<engine::Text>() : nullptr) {
        text->text = texts.GetText(_GetMessageText(mode));
    }
    AdPlayButtonModel* confirm = _adPlayButton ? _adPlayButton->GetComponent<AdPlayButtonModel>() : nullptr;
    if (!confirm) return;
    const std::string success = _GetSuccessText(mode);
    confirm->Setup(
        [this, rewardAction = std::move(rewardAction), success] {
            if (rewardAction) rewardAction();
            _ctx.windows.Message(_ctx.texts.GetText(success), MessageMode::ONE);
        },
        [this] { _OnClickCloseButton(); });
}

void AdPlayWindowModel::_OnClickCancelButton() { _OnClickCloseButton(); }

void AdPlayButtonModel::OnCreate() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        button->onClick.Add([this] { _OnClickAdPlayButton(); }, &gameObject());
    }
}

void AdPlayButtonModel::Setup(std::function<void()> successCb, std::function<void()> closeCb) {
    _successCb = std::move(successCb);
    _closeCb = std::move(closeCb);
    if (auto* view = gameObject().GetComponent<CommonButtonView>()) {
        view->SetGrayout(false);
        view->SetImage("");
        view->SetText(_ctx.texts.GetText("button_001"));
    }
}

void AdPlayButtonModel::_OnClickAdPlayButton() {
    // Copies: the success action may set this button up again.
    const std::function<void()> success = _successCb;
    const std::function<void()> close = _closeCb;
    if (success) success();
    if (close) close();
}
