// One row of the leaderboard: rank, name and total, dark and light by turns, the player's own
// entry marked.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
}

class RankingListModel : public engine::Component {
public:
    explicit RankingListModel(GameContext& ctx) : _ctx(ctx) {}

    static constexpr engine::Color _LIGHT_BROWN{114 / 255.0f, 64 / 255.0f, 30 / 255.0f, 1.0f};
    static constexpr engine::Color _DARK_BROWN{91 / 255.0f, 47 / 255.0f, 17 / 255.0f, 1.0f};

    // Scene references of the row template.
    engine::GameObject* _backgroundImage = nullptr;
    engine::GameObject* _myMarkImage = nullptr;
    engine::GameObject* _rankText = nullptr;
    engine::GameObject* _nameText = nullptr;
    engine::GameObject* _scoreText = nullptr;

    void Setup(int rank, const std::string& name, int32_t score, bool isEven, const std::string& account);
    void SetRank(int rank);
    void SetName(const std::string& name);
    void SetScore(int32_t score);

private:
    GameContext& _ctx;
};
