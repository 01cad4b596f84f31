// Stamina score and meter.
#include "ui/windows/StaminaController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"

void StaminaController::OnCreate() { _ctx.controllers.Stamina(this); }

void StaminaController::OnDestroy() { _ctx.controllers.Forget(this); }

void StaminaController::Update() {
    SaveManager& save = _ctx.save;
    if (save.StaminaScore() != STAMINA_BOOST_SCORE) save.StaminaScore(STAMINA_BOOST_SCORE);
}

void StaminaAreaModel::UpdateText() {
    const int32_t score = _ctx.save.StaminaScore();
    const bool unlimited = score == StaminaController::STAMINA_BOOST_SCORE;
    if (_staminaScoreText) {
        _staminaScoreText->SetActive(!unlimited);
        if (auto* text = _staminaScoreText->GetComponent<engine::Text>(); text && !unlimited)
            text->text = std::to_string(score);
    }
    if (_staminaInfinityImage) _staminaInfinityImage->SetActive(unlimited);
    if (_staminaTimeText) {
        if (auto* text = _staminaTimeText->GetComponent<engine::Text>()) text->text = _FULL_TEXT;
    }
}
