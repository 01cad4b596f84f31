// The account window: the player's account id, a button that copies it, and the way to the
// deletion window.
#pragma once

#include "engine/Timers.h"
#include "ui/windows/BaseWindowModel.h"

namespace engine {
class Text;
}

class AccountWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    // Scene references; the restore button is hidden at creation and never shown.
    struct Refs {
        engine::Text* accountIdText = nullptr;
        engine::Button* copyButton = nullptr;
        engine::GameObject* copiedText = nullptr;  // a short sign that the id was copied
        engine::GameObject* restoreButton = nullptr;
        engine::Button* deleteButton = nullptr;
    };
    // Before the window enters the scene; throws naming any reference left unset.
    void Bind(const Refs& refs);

    void OnCreate() override;
    void Show() override;

private:
    static constexpr float _COPIED_SHOW_TIME = 1.5f;

    void _OnClickCopyButton();
    void _OnClickDeleteButton();

    Refs _refs;
    engine::Timers::Id _copiedHide = 0;
};
