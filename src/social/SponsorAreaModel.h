// The sponsor area above the credits: before the player's sponsor entry exists, a button that
// makes it; afterwards the entry's name in a field with an edit button that renames it.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
}

class MessageWindowModel;
class SponsorAreaModel : public engine::Component {
public:
    explicit SponsorAreaModel(GameContext& ctx) : _ctx(ctx) {}

    enum class MODE : int { BEFORE = 1, AFTER = 2 };
    static constexpr float _MINI_HELP_BUTTON_BASE_X = 220.0f;

    // Scene references.
    engine::GameObject* _beforeArea = nullptr;
    engine::GameObject* _sponsorButton = nullptr;
    engine::GameObject* _afterArea = nullptr;
    engine::GameObject* _sponsorTitleText = nullptr;
    engine::GameObject* _sponsorHelpButton = nullptr;
    engine::GameObject* _sponsorNameInputField = nullptr;
    engine::GameObject* _editButton = nullptr;

    // The owner's action that rebuilds the credit list; may be empty.
    std::function<void()>& ReloadCb() { return _reloadCb; }
    void ReloadCb(std::function<void()> cb) { _reloadCb = std::move(cb); }

    void OnCreate() override;
    // Makes the player's sponsor entry when the save holds none, else shows it; then reloads.
    void Setup();
    MODE Mode() const;
    // The sponsor entry could not be made: a message over whatever is open.
    static MessageWindowModel* ShowFailMessage(GameContext& ctx);

private:
    void _SetupMode();
    void _OnValueChangedSponsorName(const std::string& text);
    void _OnEndEditSponsorName(const std::string& text);
    void _OnClickSponsorButton();
    void _OnClickSponsorHelpButton();
    void _OnClickEditButton();
    void _ShowMessage(const std::string& key);

    std::function<void()> _reloadCb;
    bool _isCreatingSponsor = false;
    GameContext& _ctx;
};
