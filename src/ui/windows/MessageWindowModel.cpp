// Message window.
#include "ui/windows/MessageWindowModel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"

namespace {

// Presents a text with one or two buttons and runs the caller's actions on a click. Show resets
// labels, images, actions and flags, so a caller shows the window first and then sets its text,
// labels and actions; anything set earlier is lost. OK and cancel share _OnClickActionButton,
// which runs the action and then closes through _OnClickCloseButton. Because an action may show
// this same window again, _showCount numbers the showings, and a handler stops when the number has
// changed under it.
CommonButtonView* ViewOf(engine::GameObject* object) {
    return object ? object->GetComponent<CommonButtonView>() : nullptr;
}

void OnClick(engine::GameObject* object, engine::GameObject* owner, std::function<void()> fn) {
    if (!object) return;
    if (auto* button = object->GetComponent<engine::Button>()) button->onClick.Add(std::move(fn), owner);
}

}  // namespace

void MessageWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    OnClick(_oneOkButton, &gameObject(), [this] { _OnClickOkButton(); });
    OnClick(_twoOkButton, &gameObject(), [this] { _OnClickOkButton(); });
    OnClick(_twoCancelButton, &gameObject(), [this] { _OnClickCancelButton(); });
}

void MessageWindowModel::Show() {
    BaseWindowModel::Show();
    ++_showCount;
    const LocalizedManager& texts = _ctx.texts;
    SetupButtonText(TYPE::OK, texts.GetText("button_001"));
    SetupButtonText(TYPE::CANCEL, texts.GetText("button_002"));
    SetupButtonImage(TYPE::OK, "");
    SetupButtonImage(TYPE::CANCEL, "");
    _okAction = nullptr;
    _cancelAction = nullptr;
    _isCloseSkip = false;
    _isCloseOkAction = false;
}

void MessageWindowModel::Setup(const std::string& text, MODE mode) {
    // A number that names no mode leaves the button groups and _mode as they were, while the text
    // below still changes.
    switch (mode) {
        case MODE::TWO:
            if (_twoMode) _twoMode->SetActive(true);
            if (_oneMode) _oneMode->SetActive(false);
            _mode = mode;
            break;
        case MODE::ONE:
            if (_twoMode) _twoMode->SetActive(false);
            if (_oneMode) _oneMode->SetActive(true);
            _mode = mode;
            break;
    }
    if (engine::Text* label = _messageText ? _messageText->GetComponent<engine::Text>() : nullptr) label->text = text;
    _FitArea();
}

const std::string& MessageWindowModel::Text() const {
    // A static empty string gives the returned reference something lasting to point to when there
    // is no label.
    static const std::string none;
    const engine::Text* label = _messageText ? _messageText->GetComponent<engine::Text>() : nullptr;
    return label ? label->text : none;
}

void MessageWindowModel::_FitArea() {
    engine::RectTransform* area = _windowArea ? _windowArea->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Text* label = _messageText ? _messageText->GetComponent<engine::Text>() : nullptr;
    // A minimum height of 0 or less turns fitting off and leaves the scene's sizes alone.
    if (!area || !label || _minAreaHeight <= 0.0f) return;
    const float textHeight = label->PreferredHeight();
    if (auto* rect = _messageText->GetComponent<engine::RectTransform>()) rect->SetHeight(textHeight);
    // The panel grows with the text but never falls below the minimum. For example, with a minimum
    // of 600 and a chrome of 400, a text 150 high gives 600 and one 300 high gives 700.
    area->SetHeight(std::max(_minAreaHeight, _areaChromeHeight + textHeight));
}

void MessageWindowModel::SetupButtonText(TYPE type, const std::string& text) {
    switch (type) {
        case TYPE::OK:
            // OK exists in both layouts, and both copies are set, so the label holds whichever
            // mode Setup picks, before or after this call.
            for (engine::GameObject* button : {_oneOkButton, _twoOkButton}) {
                if (CommonButtonView* view = ViewOf(button)) view->SetText(text);
            }
            break;
        case TYPE::CANCEL:
            if (CommonButtonView* view = ViewOf(_twoCancelButton)) view->SetText(text);
            break;
    }
}

void MessageWindowModel::SetupButtonImage(TYPE type, const std::string& sprite) {
    switch (type) {
        case TYPE::OK:
            for (engine::GameObject* button : {_oneOkButton, _twoOkButton}) {
                if (CommonButtonView* view = ViewOf(button)) view->SetImage(sprite);
            }
            break;
        case TYPE::CANCEL:
            if (CommonButtonView* view = ViewOf(_twoCancelButton)) view->SetImage(sprite);
            break;
    }
}

void MessageWindowModel::_OnClickOkButton() { _OnClickActionButton(_okAction); }

void MessageWindowModel::_OnClickCancelButton() { _OnClickActionButton(_cancelAction); }

// Takes the member itself by reference, so that clearing it below clears the stored action.
void MessageWindowModel::_OnClickActionButton(Action& action) {
    const int showing = _showCount;
    if (action) {
        // A copy: the action may replace itself.
        Action run = action;
        run();
    }
    // The action showed this window again with a new message: that one stays.
    if (showing != _showCount) return;
    // An action that sets this flag keeps the window open for one press. The flag is used up here,
    // and the action stays stored for the next press.
    if (_isCloseSkip) {
        _isCloseSkip = false;
        return;
    }
    // Cleared before closing: with _isCloseOkAction set, the close handler would otherwise run the
    // OK action a second time. After a cancel click the OK action is still stored, so in that case
    // closing does run it.
    action = nullptr;
    _OnClickCloseButton();
    // An OK action run by the close handler may have set the flag again; left on, it would swallow
    // a later press.
    _isCloseSkip = false;
}

void MessageWindowModel::_OnClickCloseButton() {
    // With this flag the close button counts as OK.
    if (_isCloseOkAction && _okAction) {
        const int showing = _showCount;
        Action run = _okAction;
        // Removed before it runs, so another close cannot repeat it, unless the skip flag asks to
        // keep it. The local copy keeps the running action alive meanwhile.
        if (!_isCloseSkip) _okAction = nullptr;
        run();
        // The action opened a new message in this window, and closing now would take that one
        // away.
        if (showing != _showCount) return;
    }
    BaseWindowModel::_OnClickCloseButton();
}
