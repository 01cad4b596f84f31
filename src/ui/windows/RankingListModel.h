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
class Image;
class Text;
}  // namespace engine

class RankingListModel : public engine::Component {
public:
    explicit RankingListModel(GameContext& ctx) : _ctx(ctx) {}

    static constexpr engine::Color LIGHT_BROWN{114 / 255.0f, 64 / 255.0f, 30 / 255.0f, 1.0f};
    static constexpr engine::Color DARK_BROWN{91 / 255.0f, 47 / 255.0f, 17 / 255.0f, 1.0f};

    // Scene references of the row template.
    struct Refs {
        engine::Image* backgroundImage = nullptr;
        engine::GameObject* myMarkImage = nullptr;
        engine::Text* rankText = nullptr;
        engine::Text* nameText = nullptr;
        engine::Text* scoreText = nullptr;
    };
    // Before the row enters the scene; throws naming any reference left unset.
    void Bind(const Refs& refs);

    void Setup(int rank, const std::string& name, int32_t score, bool isEven, const std::string& account);
    void SetRank(int rank);
    void SetName(const std::string& name);
    void SetScore(int32_t score);

private:
    Refs _refs;
    GameContext& _ctx;
};
