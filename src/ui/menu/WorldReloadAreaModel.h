// The end of the recommended and new lists: the "uncleared only" filter and the reload button.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "online/ConnectionManager.h"
#include "session/GameContext.h"

namespace engine {
class Button;
}
class ToggleButtonModel;
class WorldPageModel;

class WorldReloadAreaModel : public engine::Component {
public:
    struct Refs {
        ToggleButtonModel* notCompletedToggleButton = nullptr;
        engine::Button* reloadButton = nullptr;
    };

    WorldReloadAreaModel(GameContext& ctx, const Refs& refs);

    void OnCreate() override;
    void Setup(WorldPageModel* wpm, WorldPage page, std::vector<std::string> list);
    // The ids of its tab's last fetch.
    const std::vector<std::string>& List() const { return _list; }

private:
    void _OnClickNotCompletedToggleButton();
    void _OnClickReloadButton();
    void _SetNotCompletedState(bool isNotCompleted);

    Refs _refs;
    WorldPageModel* _wpm = nullptr;
    WorldPage _page = WorldPage::RECOMMEND;
    std::vector<std::string> _list;
    GameContext& _ctx;
};
