// The end of the recommended and new lists: the "uncleared only" filter and the reload button.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "online/ConnectionManager.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
}
class WorldPageModel;

class WorldReloadAreaModel : public engine::Component {
public:
    explicit WorldReloadAreaModel(GameContext& ctx) : _ctx(ctx) {}

    // Scene references.
    engine::GameObject* _notCompletedToggleButton = nullptr;
    engine::GameObject* _reloadButton = nullptr;

    void OnCreate() override;
    void Setup(WorldPageModel* wpm, WorldPage page, std::vector<std::string> list);
    // The ids of its tab's last fetch.
    const std::vector<std::string>& List() const { return _list; }

    void _OnClickNotCompletedToggleButton();
    void _OnClickReloadButton();

private:
    void _SetNotCompletedState(bool f);

    WorldPageModel* _wpm = nullptr;
    WorldPage _page = WorldPage::RECOMMEND;
    std::vector<std::string> _list;
    GameContext& _ctx;
};
