// Board, piece and trap templates, and the built-in board resources.
#include "core/StageTemplates.h"

#include "core/BlockCharacterModel.h"
#include "core/BuiltinStages.h"
#include "core/LockTrapModel.h"
#include "core/MainStageController.h"
#include "core/NumberCharacterModel.h"
#include "core/SwitchBlockTrapModel.h"
#include "core/ZeroTrapModel.h"
#include "core/rules/Proc.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace {

// Pieces only show the states the board hands them; traps reach the session for their sounds.
template <class Model>
engine::Template PlainPiece(const char* name, const char* sprite) {
    // Captures the two pointers and not the text, so both strings must outlive the template; the
    // literals passed by Plain do. Each call makes a new detached object and hands its ownership
    // to the caller.
    return [name, sprite](engine::Scene& scene) {
        auto object = scene.CreateDetached(name);
        object->AddComponent<Model>();
        object->AddComponent<engine::SpriteRenderer>().sprite = sprite;
        return object;
    };
}

template <class Model>
engine::Template PlainTrap(GameContext& ctx, const char* name, const char* sprite) {
    // The context is captured by reference and must outlive every template made here, and every
    // copy of one.
    return [&ctx, name, sprite](engine::Scene& scene) {
        auto object = scene.CreateDetached(name);
        object->AddComponent<Model>(ctx);
        object->AddComponent<engine::SpriteRenderer>().sprite = sprite;
        return object;
    };
}

}  // namespace

StageTemplates StageTemplates::Plain(GameContext& ctx) {
    // The values fill the struct by position: number, block, bolt, switchBlock, zero. All five
    // fields have the same type, so the compiler would accept a swapped pair; keep this list in
    // step with the field order.
    return {PlainPiece<NumberCharacterModel>("Number", "number"), PlainPiece<BlockCharacterModel>("Block", "block"),
            PlainTrap<LockTrapModel>(ctx, "Bolt", "bolt"), PlainTrap<SwitchBlockTrapModel>(ctx, "Switch", "switch_off"),
            PlainTrap<ZeroTrapModel>(ctx, "Zero", "zero")};
}

std::unique_ptr<engine::GameObject> StageTemplates::EmptyBoard(engine::Scene& scene, GameContext& ctx) {
    auto board = scene.CreateDetached("MainStage");
    auto& controller = board->AddComponent<MainStageController>(ctx);
    MainStageController::Refs refs;
    // The board owns the three containers and the controller gets plain pointers to them, so they
    // must stay children of this board for as long as the controller uses them.
    refs.traps = &board->AddChild(scene.CreateDetached("Traps"));
    refs.characters = &board->AddChild(scene.CreateDetached("Characters"));
    refs.effect = &board->AddChild(scene.CreateDetached("Effect"));
    controller.Bind(refs);
    return board;
}

// The pointer leads into this object, so it holds only while this StageTemplates lives. Callers
// must expect null for NONE and for unknown values.
const engine::Template* StageTemplates::ForType(StageDataModel::MAP_TYPE type) const {
    using T = StageDataModel::MAP_TYPE;
    switch (type) {
        case T::NUMBER: return &number;
        case T::BLOCK: return &block;
        case T::BOLT: return &bolt;
        case T::SWITCH: return &switchBlock;
        case T::ZERO: return &zero;
        case T::NONE: return nullptr;
    }
    return nullptr;  // a type value no layout of ours writes
}

void StageTemplates::FillBoard(engine::GameObject& board, const StageDataModel& stage) const {
    auto* controller = board.GetComponent<MainStageController>();
    if (!controller) return;
    engine::Scene& scene = board.scene();
    const auto& cells = stage.MapDataAry();
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const StageDataModel::MapData& cell = cells[static_cast<size_t>(i)];
        if (cell.type == StageDataModel::MAP_TYPE::NONE) continue;
        const engine::Template* source = ForType(cell.type);
        if (!source) continue;  // an unknown type: the stage controller has logged it
        const bool isPiece =
            cell.type == StageDataModel::MAP_TYPE::NUMBER || cell.type == StageDataModel::MAP_TYPE::BLOCK;
        engine::GameObject* container = isPiece ? &controller->Characters() : &controller->Traps();
        // Cells are stored row by row: the remainder gives the column and the quotient the row.
        // With a row width of w, index w + 2 is column 2 of row 1.
        const engine::Vec2 pos =
            MainStageController::GetLocalPosByTile(i % Define::STAGE_TILE_NUM_X, i / Define::STAGE_TILE_NUM_X);
        engine::GameObject& object = container->AddChild((*source)(scene), {pos.x, pos.y, 0.0f});
        if (!isPiece) continue;
        // Blocks pass through here too and the pointer is used untested, so a block's model must
        // also be found as a NumberCharacterModel. A replacement template for either kind has to
        // keep that component.
        auto* piece = object.GetComponent<NumberCharacterModel>();
        piece->SetLock(cell.isLock);
        // A block's stored number is not applied; it keeps the one its model starts with.
        if (cell.type == StageDataModel::MAP_TYPE::NUMBER) piece->SetNumber(cell.number);
    }
}

void RegisterMainStageResources(engine::Scene& scene, GameContext& ctx, const StageTemplates& templates) {
    scene.resources().RegisterTemplate(Proc::MainStageResourceName(0),
                                       [&ctx](engine::Scene& s) { return StageTemplates::EmptyBoard(s, ctx); });
    for (const auto& entry : BuiltinStages::Load()) {
        const std::string layout = entry.layout;
        scene.resources().RegisterTemplate(Proc::MainStageResourceName(entry.level),
                                           [&ctx, templates, layout](engine::Scene& s) {
                                               auto board = StageTemplates::EmptyBoard(s, ctx);
                                               StageDataModel stage;
                                               // Decoded again for each board built, not once at
                                               // registration.
                                               stage.Decode(layout);
                                               templates.FillBoard(*board, stage);
                                               return board;
                                           });
    }
}
