// Stamina: unlimited for every player, held at the score that stands for unlimited; and the meter.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class StaminaController : public engine::Component {
public:
    explicit StaminaController(GameContext& ctx) : _ctx(ctx) {}

    static constexpr int32_t STAMINA_MAX = 5;
    static constexpr int32_t STAMINA_BOOST_SCORE = 100;

    // Registers as Stamina.
    void OnCreate() override;
    void OnDestroy() override;
    // Puts the stored score back to unlimited whenever it is anything else.
    void Update() override;

    // Asked before a world stage starts: always granted, nothing is taken.
    bool StaminaConsumption() { return true; }

private:
    GameContext& _ctx;
};

// The stamina meter: the infinity sign and "FULL" while the stamina is unlimited.
class StaminaAreaModel : public engine::Component {
public:
    // Scene references.
    struct Refs {
        engine::Text* staminaScoreText = nullptr;
        engine::GameObject* staminaInfinityImage = nullptr;
        engine::Text* staminaTimeText = nullptr;
    };
    // Throws naming any reference left unset.
    StaminaAreaModel(GameContext& ctx, const Refs& refs);

    void Update() override { UpdateText(); }
    void UpdateText();

private:
    Refs _refs;
    GameContext& _ctx;
};
