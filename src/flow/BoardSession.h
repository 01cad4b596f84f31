// A scene holding just the controllers a board needs, driven action by action without a window:
// for vantile-tool play, the rule tests and the solver's differential test.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/rules/BoardRules.h"
#include "core/rules/StageDataModel.h"
#include "engine/Scene.h"
#include "flow/GameServices.h"

class InputController;
class MainController;
class StageController;
class MainStageController;

class BoardSession {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    // A board with a registry and settings of its own, which never opens a save.
    BoardSession();
    // A board of the player `ctx`: its results are recorded in that player's save.
    explicit BoardSession(GameContext& ctx);
    ~BoardSession();

    // Builds the board from a layout and enters play; level tells what a clear leads to.
    void Start(const StageDataModel& layout, bool isPlus = true, int level = Define::STAGE_WORLD_LEVEL);
    // One action: 'L' 'U' 'R' 'D' swipe, 'S' plus/minus, 'B' undo. Runs frames until the board
    // rests again. False for any other character.
    bool Apply(char action);
    void Frames(int count);

    bool Cleared() const;
    nlohmann::ordered_json ToJson() const;

    engine::Scene& scene() { return _scene; }
    GameContext& Context() const { return _ctx; }
    MainController& Main() const { return *_main; }
    StageController& Stage() const { return *_stage; }
    InputController& Input() const { return *_input; }
    MainStageController* Board() const;

private:
    explicit BoardSession(std::unique_ptr<GameServices> own);
    void _Build();
    void _WaitForRest();

    std::unique_ptr<GameServices> _own;
    GameContext& _ctx;
    engine::Scene _scene;
    InputController* _input = nullptr;
    MainController* _main = nullptr;
    StageController* _stage = nullptr;
};

// The visible pieces (sorted by y, then x) and the traps of a board, as vantile-tool prints them.
nlohmann::ordered_json PiecesJson(const BoardRules::Board& board);
nlohmann::ordered_json TrapsJson(const BoardRules::Board& board);
