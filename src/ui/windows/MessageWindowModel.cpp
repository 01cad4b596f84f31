// Message window.
#include "ui/windows/MessageWindowModel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"

// Runs the shared message window, from filling it to running the chosen action and closing. Show
// resets labels, actions and flags, so an opener calls it first and only then Setup, OkAction and
// the other setters. OK and cancel clicks meet in _OnClickActionButton, which runs the stored
// action and normally goes on to _OnClickCloseButton. _showCount lets both notice that an action
// has shown the window again.
void MessageWindowModel::Bind(const Refs& refs) {
    // The two heights are not checked: left at 0, they make the panel exactly as tall as the text.
    engine::RequireRefs("MessageWindowModel", {{"oneMode", refs.oneMode},
                                               {"twoMode", refs.twoMode},
                                               {"messageText", refs.messageText},
                                               {"oneOkButton", refs.oneOkButton},
                                               {"twoOkButton", refs.twoOkButton},
                                               {"twoCancelButton", refs.twoCancelButton}});
    _refs = refs;
}

void MessageWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    for (CommonButtonView* ok : {_refs.oneOkButton, _refs.twoOkButton}) {
        ok->Button().onClick.Add([this] { _OnClickOkButton(); }, &gameObject());
    }
    _refs.twoCancelButton->Button().onClick.Add([this] { _OnClickCancelButton(); }, &gameObject());
}

void MessageWindowModel::Show() {
    BaseWindowModel::Show();
    // Has to change on each showing, because the click handlers compare it before and after
    // running an action.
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
    // A mode outside the two values leaves the groups and _mode as they were, while the text below
    // still changes.
    switch (mode) {
        case MODE::TWO:
        case MODE::ONE:
            _refs.twoMode->SetActive(mode == MODE::TWO);
            _refs.oneMode->SetActive(mode == MODE::ONE);
            _mode = mode;
            break;
    }
    _refs.messageText->text = text;
    _FitArea();
}

const std::string& MessageWindowModel::Text() const { return _refs.messageText->text; }

// Must run after the text is set, since it measures it. With minAreaHeight 300 and
// areaChromeHeight 200, a text 60 high keeps the panel at 300 and one 180 high makes it 380.
void MessageWindowModel::_FitArea() {
    engine::Text& label = *_refs.messageText;
    const float textHeight = label.PreferredHeight();
    label.gameObject().GetComponent<engine::RectTransform>()->SetHeight(textHeight);
    WindowArea().SetHeight(std::max(_refs.minAreaHeight, _refs.areaChromeHeight + textHeight));
}

void MessageWindowModel::SetupButtonText(TYPE type, const std::string& text) {
    switch (type) {
        case TYPE::OK:
            // Both OK buttons get the label, so it holds whichever mode Setup picks, before or
            // after this call.
            for (CommonButtonView* view : {_refs.oneOkButton, _refs.twoOkButton}) view->SetText(text);
            break;
        case TYPE::CANCEL: _refs.twoCancelButton->SetText(text); break;
    }
}

void MessageWindowModel::SetupButtonImage(TYPE type, const std::string& sprite) {
    switch (type) {
        case TYPE::OK:
            for (CommonButtonView* view : {_refs.oneOkButton, _refs.twoOkButton}) view->SetImage(sprite);
            break;
        case TYPE::CANCEL: _refs.twoCancelButton->SetImage(sprite); break;
    }
}

void MessageWindowModel::_OnClickOkButton() { _OnClickActionButton(_okAction); }

void MessageWindowModel::_OnClickCancelButton() { _OnClickActionButton(_cancelAction); }

void MessageWindowModel::_OnClickActionButton(Action& action) {
    const int showing = _showCount;
    if (action) {
        // A copy: the action may replace itself.
        Action run = action;
        run();
    }
    // The action showed this window again with a new message: that one stays.
    if (showing != _showCount) return;
    if (_isCloseSkip) {
        // The skip counts for one click only. The action is kept, so the next click runs it again
        // and then closes.
        _isCloseSkip = false;
        return;
    }
    // The parameter refers to the member itself, so this empties _okAction after an OK click.
    // Otherwise a window with _isCloseOkAction set would run it a second time in
    // _OnClickCloseButton.
    action = nullptr;
    _OnClickCloseButton();
    _isCloseSkip = false;
}

void MessageWindowModel::_OnClickCloseButton() {
    if (_isCloseOkAction && _okAction) {
        const int showing = _showCount;
        // Copied because the member may be emptied before the call.
        Action run = _okAction;
        if (!_isCloseSkip) _okAction = nullptr;
        run();
        if (showing != _showCount) return;
    }
    BaseWindowModel::_OnClickCloseButton();
}
