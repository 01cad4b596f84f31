// The board and the piece and trap templates that stage construction copies.
#pragma once

#include "core/rules/StageDataModel.h"
#include "engine/Resources.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
class Scene;
}

struct StageTemplates {
    engine::Template number;
    engine::Template block;
    engine::Template bolt;
    engine::Template switchBlock;
    engine::Template zero;

    // Plain templates: models only. The presentation layer wraps them to add the looks.
    static StageTemplates Plain(GameContext& ctx);
    // The empty board: an object with MainStageController and its three containers.
    static std::unique_ptr<engine::GameObject> EmptyBoard(engine::Scene& scene, GameContext& ctx);

    const engine::Template* ForType(StageDataModel::MAP_TYPE type) const;
    // Puts a copy of the matching template on every cell that is not NONE, into the board's
    // characters or traps container, in cell index order. Cells of unknown types are skipped.
    void FillBoard(engine::GameObject& board, const StageDataModel& stage) const;
};

// Registers the built-in boards ("Prefabs/Stage/MainStage" + three digits) with the scene's
// resources: level 0 the empty board, the others from the stage list resource.
void RegisterMainStageResources(engine::Scene& scene, GameContext& ctx, const StageTemplates& templates);
