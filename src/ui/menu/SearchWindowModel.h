// The search form of the world page's search tab: a code, stage name or editor name field by
// tab, and the search button that hands the mode and the word to the page.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "online/ConnectionManager.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
}

class SearchWindowModel : public engine::Component {
public:
    using MODE = WorldSearchMode;
    using Action = std::function<void(MODE, const std::string&)>;

    explicit SearchWindowModel(GameContext& ctx) : _ctx(ctx) {}

    // Scene references.
    engine::GameObject* _codeTabButton = nullptr;
    engine::GameObject* _stageNameTabButton = nullptr;
    engine::GameObject* _editorNameTabButton = nullptr;
    engine::GameObject* _codeInputField = nullptr;
    engine::GameObject* _stageNameInputField = nullptr;
    engine::GameObject* _editorNameInputField = nullptr;
    engine::GameObject* _searchButton = nullptr;

    void OnCreate() override;
    void SearchAction(Action action) { _searchAction = std::move(action); }
    // The three tabs and the search button take clicks or not.
    void EnableButton(bool f);
    MODE Mode() const { return _mode; }
    // The text of the current mode's field.
    std::string Word() const;

    void _SetMode(MODE mode);
    void _CheckButtonState();
    void _OnClickSearchButton();

private:
    engine::GameObject* _Field(MODE mode) const;
    engine::GameObject* _Tab(MODE mode) const;

    MODE _mode = MODE::CODE;
    Action _searchAction;
    GameContext& _ctx;
};
