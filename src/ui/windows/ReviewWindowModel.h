// The review prompt: asks the player to rate the game and opens its store page on OK. Shown from
// the settings and once at each milestone, with a sentence of the milestone's own above the request.
#pragma once

#include "ui/windows/BaseWindowModel.h"

class CommonButtonView;
namespace engine {
class Text;
}

class ReviewWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    enum class MODE : int { NORMAL = 0, BASE_80 = 1, WORLD_30 = 2, EDIT_UPLOAD = 3 };

    // OK stays disabled this long after it opened the store page.
    static constexpr float OK_WAIT = 1.0f;
    static constexpr int BUTTON_TEXT_NUM = 3;

    // Scene references: the message and the OK button.
    struct Refs {
        engine::Text* messageText = nullptr;
        CommonButtonView* okButton = nullptr;
    };
    // Before the window enters the scene; throws naming any reference left unset.
    void Bind(const Refs& refs);

    void OnCreate() override;
    // Called by the opener right after the window is shown: the message of the mode and one of
    // the three button labels, drawn anew each time.
    void Setup(MODE mode);
    MODE Mode() const { return _mode; }

    // The milestone's sentence key, "" for NORMAL and any number that names no mode.
    static const char* MilestoneTextKey(MODE mode);

protected:
    // The close and the OK button together.
    void _EnabledButton(bool isEnabled) override;

private:
    void _OnClickOkButton();

    Refs _refs;
    MODE _mode = MODE::NORMAL;
};
