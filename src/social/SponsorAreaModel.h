// The sponsor area above the credits: before the player's sponsor entry exists, a button that
// makes it; afterwards the entry's name in a field with an edit button that renames it.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "session/GameContext.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}

class CommonButtonView;
class FieldRefusalNote;
class MessageWindowModel;
class SponsorAreaModel : public engine::Component {
public:
    explicit SponsorAreaModel(GameContext& ctx) : _ctx(ctx) {}

    enum class MODE : int { BEFORE = 1, AFTER = 2 };

    // What the builder hands in; Bind names any part left empty.
    struct Refs {
        engine::GameObject* beforeArea = nullptr;
        engine::Button* sponsorButton = nullptr;
        engine::GameObject* afterArea = nullptr;
        engine::Text* sponsorTitleText = nullptr;
        engine::Button* sponsorHelpButton = nullptr;
        engine::InputField* sponsorNameInputField = nullptr;
        FieldRefusalNote* sponsorNameNote = nullptr;  // refuses what the name cannot keep, says why
        engine::Button* editButton = nullptr;
        CommonButtonView* editButtonView = nullptr;  // greyed while the name is unchanged or blank
    };
    void Bind(const Refs& refs);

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
    static constexpr float _MINI_HELP_BUTTON_BASE_X = 220.0f;

    void _SetupMode();
    void _OnValueChangedSponsorName(const std::string& text);
    void _OnEndEditSponsorName(const std::string& text);
    void _OnClickSponsorButton();
    void _OnClickSponsorHelpButton();
    void _OnClickEditButton();
    void _ShowMessage(const std::string& key);

    Refs _refs;
    std::function<void()> _reloadCb;
    bool _isCreatingSponsor = false;
    GameContext& _ctx;
};
