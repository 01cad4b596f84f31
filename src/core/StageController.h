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
    explicit StageController(GameContext& ctx) : _ctx(ctx) {}

    // The area boards are built in and the templates of their pieces and traps.
    struct Refs {
        engine::GameObject* playArea = nullptr;
        StageTemplates templates;
    };
    // The editor's board and the area it sits in. Bound apart because a board played headless
    // has no editor: without them the editor's calls below do nothing.
    struct EditRefs {
        engine::GameObject* editArea = nullptr;
        EditStageController* editStage = nullptr;
    };
    // Each names any reference left empty and stops there.
    void Bind(const Refs& refs);
    void BindEditor(const EditRefs& refs);

    void OnCreate() override;
    void OnDestroy() override;

    // The templates boards are built from; the headless board's users swap in the looked ones.
    StageTemplates& Templates() { return _refs.templates; }

    void ChangedInitPhase();
    void CreateStage(int level);
    void CreateStageModeWorld();
    void CreateStageModeTestPlay();
    // Also for the tools, which build a board from any layout.
    void CreateStageByStageDataModel(const StageDataModel& stageDataModel);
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
    Refs _refs;
    EditRefs _editRefs;
    engine::GameObject* _mainStage = nullptr;
    // The unusable cells last logged, so a retried stage does not log them again.
    std::string _reportedUnusableCells;
    GameContext& _ctx;
};
