// Stamina score and meter.
#include "ui/windows/StaminaController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "texts/LocalizedManager.h"

// Keeps the saved stamina score at 100 and displays it. The controller registers itself while it
// lives and rewrites the score on any update that finds another value. The meter reads that same
// score from the save, so the two classes meet only there and need no calls between them.
void StaminaController::OnCreate() { _ctx.controllers.SetStamina(this); }

void StaminaController::OnDestroy() { _ctx.controllers.Forget(this); }

void StaminaController::Update() {
    SaveManager& save = _ctx.save;
    if (save.StaminaScore() != STAMINA_BOOST_SCORE) save.SetStaminaScore(STAMINA_BOOST_SCORE);
}

StaminaAreaModel::StaminaAreaModel(GameContext& ctx, const Refs& refs) : _refs(refs), _ctx(ctx) {
    engine::RequireRefs("StaminaAreaModel", {{"staminaScoreText", refs.staminaScoreText},
                                             {"staminaInfinityImage", refs.staminaInfinityImage},
                                             {"staminaTimeText", refs.staminaTimeText}});
}

void StaminaAreaModel::UpdateText() {
    const int32_t score = _ctx.save.StaminaScore();
    // 100 hides the number and shows the infinity sign. A 3 read before the controller's next
    // update would appear as "3".
    const bool unlimited = score == StaminaController::STAMINA_BOOST_SCORE;
    _refs.staminaScoreText->gameObject().SetActive(!unlimited);
    if (!unlimited) _refs.staminaScoreText->text = std::to_string(score);
    _refs.staminaInfinityImage->SetActive(unlimited);
    _refs.staminaTimeText->text = _ctx.texts.GetText("ui_world_016", true);
}
