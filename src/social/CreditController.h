// Builds the credits into a scroll view: the developer, every sponsor (the player's own line
// highlighted) and, on the clear screen, the cast and a closing line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "online/ConnectionManager.h"
#include "session/GameContext.h"
#include "social/CreditListView.h"

class CreditController : public engine::Component {
public:
    explicit CreditController(GameContext& ctx) : _ctx(ctx) {}

    enum class MODE : int { MENU = 1, CLEAR = 2 };

    static constexpr float CREDIT_LIST_HEIGHT = 80.0f;
    static constexpr const char* DEVELOPER_NAME = "VANTILE TEAM";

    // What the builder hands in: one credit line (carries CreditListView). Bind names it if empty.
    struct Refs {
        engine::Template creditListTemplate;
    };
    void Bind(const Refs& refs);

    // Registers as the registry's Credit.
    void OnCreate() override;
    // Asks for every sponsor and builds the list into sr's content (an empty sponsor list when
    // the request fails); cb runs once the list is built.
    void StartCreateCredit(engine::GameObject* sr, MODE mode, std::function<void()> cb);
    // Empties sr's list and builds it again, the loading icon shown meanwhile.
    void RebuildCredit(engine::GameObject* sr, engine::GameObject* loadingIcon, MODE mode);
    // The texts of the last build, in order, for scripts.
    const std::vector<std::string>& Lines() const { return _lines; }
    const std::vector<std::string>& SponsorNames() const { return _sponsorNames; }

private:
    static constexpr float _CREDIT_LIST_INTERVAL = 40.0f;
    static constexpr float _CREDIT_LIST_PADDING = 20.0f;

    void _CreateCreditList(const std::vector<ConnectionManager::Sponsor>& list);
    void _AddList(engine::GameObject& parent, float posY, const std::string& text, CreditListView::TYPE type, bool isMy,
                  CreditListView::ICON icon, bool isEven);

    Refs _refs;
    engine::ObjectHandle _sr;
    MODE _mode = MODE::MENU;
    std::function<void()> _cb;
    std::vector<std::string> _lines;
    std::vector<std::string> _sponsorNames;
    GameContext& _ctx;
};
