// The search form of the world page's search tab: a code, stage name or editor name field by
// tab, and the search button that hands the mode and the word to the page.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "online/ConnectionManager.h"
#include "session/GameContext.h"

namespace engine {
class InputField;
}
class CommonButtonView;
class ToggleButtonModel;

class SearchWindowModel : public engine::Component {
public:
    using MODE = WorldSearchMode;
    using Action = std::function<void(MODE, const std::string&)>;

    explicit SearchWindowModel(GameContext& ctx) : _ctx(ctx) {}

    // By mode: its tab and its field.
    struct Refs {
        ToggleButtonModel* codeTabButton = nullptr;
        ToggleButtonModel* stageNameTabButton = nullptr;
        ToggleButtonModel* editorNameTabButton = nullptr;
        engine::InputField* codeInputField = nullptr;
        engine::InputField* stageNameInputField = nullptr;
        engine::InputField* editorNameInputField = nullptr;
        CommonButtonView* searchButton = nullptr;
    };

    // Before the form enters the scene.
    void Bind(const Refs& refs) { _refs = refs; }

    void OnCreate() override;
    void SearchAction(Action action) { _searchAction = std::move(action); }
    // The three tabs and the search button take clicks or not.
    void EnableButton(bool isEnabled);
    MODE Mode() const { return _mode; }
    // The text of the current mode's field.
    std::string Word() const;

private:
    void _SetMode(MODE mode);
    void _CheckButtonState();
    void _OnClickSearchButton();
    engine::InputField* _Field(MODE mode) const;
    ToggleButtonModel* _Tab(MODE mode) const;

    Refs _refs;

    MODE _mode = MODE::CODE;
    Action _searchAction;
    GameContext& _ctx;
};
