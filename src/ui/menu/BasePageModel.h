// The menu page of the built-in stages: the grid of the 100 stage buttons, the clear count and
// total step score, and the settings, help, ranking and share buttons.
#pragma once

#include <utility>
#include <vector>

#include "core/rules/Define.h"
#include "engine/Resources.h"
#include "ui/menu/AbstractPageModel.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
}

class BasePageModel : public AbstractPageModel {
public:
    using AbstractPageModel::AbstractPageModel;

    static constexpr int STAGE_SELECT_BUTTON_W_NUM = 4;
    static constexpr float PER_STAGE_SELECT_BUTTON = 215.0f;

    struct Refs {
        engine::Text* clearStageNumText = nullptr;
        engine::Text* totalStepNumText = nullptr;
        engine::ScrollRect* stageSelectScrollArea = nullptr;
        engine::Button* settingButton = nullptr;
        engine::Button* helpButton = nullptr;
        engine::Button* rankingButton = nullptr;
        engine::Button* shareButton = nullptr;
        engine::Template stageSelectButtonTemplate;  // carries StageSelectButtonModel
    };

    // Before the page enters the scene.
    void Bind(Refs refs) { _refs = std::move(refs); }

    // Builds the grid and wires the sub-menu buttons.
    void OnCreate() override;

    void SetupPage() override;
    void ChangedPage() override;

    engine::GameObject* StageButton(int level) const;
    // The texts the page shows for the player's totals.
    static std::string ClearStageNumText(int clearStageNum);
    static std::string TotalStepNumText(int totalStepScore);

private:
    static constexpr float _SUB_MENU_BUTTON_INTERVAL_4 = PER_STAGE_SELECT_BUTTON;

    void _OnClickSettingButton();
    void _OnClickHelpButton();
    void _OnClickRankingButton();

    Refs _refs;
    std::vector<engine::GameObject*> _buttonAry;  // by level from 1
};
