// The one window for short messages and questions: one OK button, or OK and cancel.
#pragma once

#include <functional>
#include <string>

#include "session/Windows.h"
#include "ui/windows/BaseWindowModel.h"

class CommonButtonView;
namespace engine {
class Text;
}

class MessageWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    using MODE = MessageMode;
    enum class TYPE : int { OK = 1, CANCEL = 2 };
    using Action = std::function<void()>;

    // Scene references: the two button groups, the text, and their common buttons. The panel
    // grows to the text: its height is at least minAreaHeight, and the text's height more.
    struct Refs {
        engine::GameObject* oneMode = nullptr;
        engine::GameObject* twoMode = nullptr;
        engine::Text* messageText = nullptr;
        CommonButtonView* oneOkButton = nullptr;
        CommonButtonView* twoOkButton = nullptr;
        CommonButtonView* twoCancelButton = nullptr;
        float minAreaHeight = 0.0f;
        float areaChromeHeight = 0.0f;
    };
    // Before the window enters the scene; throws naming any reference left unset.
    void Bind(const Refs& refs);

    void OnCreate() override;
    // The base show, then the defaults: OK and Cancel labels, no icons, no actions, no flags.
    void Show() override;

    // TWO shows the two-button group, ONE the one-button group; the text may be rich text.
    void Setup(const std::string& text, MODE mode);
    void SetupButtonText(TYPE type, const std::string& text);
    void SetupButtonImage(TYPE type, const std::string& sprite);

    void OkAction(Action action) { _okAction = std::move(action); }
    void CancelAction(Action action) { _cancelAction = std::move(action); }
    // OK or cancel runs its action and leaves the window open once.
    void SetCloseSkip(bool isCloseSkip) { _isCloseSkip = isCloseSkip; }
    // Closing the window counts as OK.
    void SetCloseOkAction(bool isCloseOkAction) { _isCloseOkAction = isCloseOkAction; }

    MODE Mode() const { return _mode; }
    const std::string& Text() const;

protected:
    void _OnClickCloseButton() override;

private:
    void _OnClickOkButton();
    void _OnClickCancelButton();
    void _OnClickActionButton(Action& action);
    void _FitArea();

    Refs _refs;
    Action _okAction;
    Action _cancelAction;
    bool _isCloseSkip = false;
    bool _isCloseOkAction = false;
    MODE _mode = MODE::ONE;
    // Counts showings, so an action that shows this window again keeps the new showing open.
    int _showCount = 0;
};
