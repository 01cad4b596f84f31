// The reward window: confirms the unlock of a locked stage or menu page, then grants it at once.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "session/GameContext.h"
#include "ui/windows/BaseWindowModel.h"

class AdPlayButtonModel;
class CommonButtonView;
namespace engine {
class Text;
}

class AdPlayButtonModel;
class CommonButtonView;
namespace engine {
class Text;
}

class AdPlayWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    enum class MODE : int { UNLOCK_STAGE = 2, UNLOCK_WORLD = 3, UNLOCK_EDIT = 4 };
    using Action = std::function<void()>;

    // Scene references: the explanation, the cancel button, and the confirm button.
    struct Refs {
        engine::Text* messageText = nullptr;
        engine::Button* cancelButton = nullptr;
        AdPlayButtonModel* adPlayButton = nullptr;
    };
    // Before the window enters the scene; throws naming any reference left unset.
    void Bind(const Refs& refs);

    void OnCreate() override;
    // Called by the opener right after the window is shown. Confirming runs rewardAction (which
    // grants the unlock and refreshes the opener's buttons), shows the success message and closes
    // this window; cancelling, the close button and the escape key grant nothing.
    void Setup(MODE mode, Action rewardAction);
    MODE Mode() const { return _mode; }

    // The localized keys of a mode; "" for a number that names no mode.
    static const char* MessageTextKey(MODE mode);
    static const char* SuccessTextKey(MODE mode);

private:
    Refs _refs;
    MODE _mode = MODE::UNLOCK_STAGE;
};

class AdPlayButtonModel : public engine::Component {
public:
    // The button's common view, on the same object.
    AdPlayButtonModel(GameContext& ctx, CommonButtonView& view) : _view(view), _ctx(ctx) {}

    void OnCreate() override;
    // Shows the button in its normal look, labelled OK.
    void Setup(std::function<void()> successCb, std::function<void()> closeCb);

private:
    void _OnClickAdPlayButton();

    CommonButtonView& _view;
    std::function<void()> _successCb;
    std::function<void()> _closeCb;
    GameContext& _ctx;
};
