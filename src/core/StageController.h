// Builds the board that is played, from a built-in board resource or from a layout.
#pragma once

#include "core/EditStageController.h"
#include "core/StageTemplates.h"
#include "core/rules/StageDataModel.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
}
class MainStageController;

class StageController : public engine::Component {
public:
    explicit StageController(GameContext& ctx) : _templates(StageTemplates::Plain(ctx)), _ctx(ctx) {}

    // Scene references.
    engine::GameObject* _playArea = nullptr;
    engine::GameObject* _editArea = nullptr;
    engine::GameObject* _editStage = nullptr;
    StageTemplates _templates;

    void OnCreate() override;
    void OnDestroy() override;

    void ChangedInitPhase();
    void CreateStage(int level);
    void CreateStageModeWorld();
    void CreateStageModeTestPlay();
    // Public so the tools can build a board from any layout.
    void _CreateStageByStageDataModel(const StageDataModel& stageDataModel);
    void BackStep();
    void HidePlayArea();
    void HideEditArea();
    void ShowEditArea();

    // The editor's chip operations, forwarded so the interface reaches the editor through here.
    EditStageController::STATE CheckEditStageBeforePlay();
    engine::GameObject* AddEditMapChip(const StageDataModel::MapData& md, engine::Vec3 pos, int index, bool isDrag);
    void OnChangedEditMapChip(engine::GameObject* target);
    void DeleteEditMapChip(engine::GameObject* target);
    void ClearAllEditMapChip();
    // The editor, bound to the slot the phase controller names now (null without one).
    EditStageController* EditStage();

    MainStageController* MainStage() const;

private:
    engine::GameObject* _mainStage = nullptr;
    // The unusable cells last logged, so a retried stage does not log them again.
    std::string _reportedUnusableCells;
    GameContext& _ctx;
};
