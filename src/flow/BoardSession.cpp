// Headless board session.
#include "flow/BoardSession.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "audio/SoundController.h"
#include "core/InputController.h"
#include "core/MainStageController.h"
#include "core/StageController.h"
#include "engine/Camera.h"
#include "flow/MainController.h"

// Runs a playable board in a small scene of its own and reports its state as JSON. The
// constructors end in _Build, which wires the controllers and runs the start-up frames; Start then
// lays out a stage and enters play. Apply turns a character into a key event, a mode flip or an
// undo, and steps frames where the action needs them. Nothing advances between calls, because time
// passes only through Frames.
BoardSession::BoardSession() : BoardSession(std::make_unique<GameServices>()) {}

// _own stays null here: the context is borrowed and has to outlive the session.
BoardSession::BoardSession(GameContext& ctx) : _ctx(ctx) { _Build(); }

// Relies on _own being declared before _ctx, since members are initialised in declaration order.
// The parameter is already empty by then, so the context is read through _own.
BoardSession::BoardSession(std::unique_ptr<GameServices> own) : _own(std::move(own)), _ctx(_own->Context()) {
    _Build();
}

void BoardSession::_Build() {
    GameContext& ctx = _ctx;
    engine::GameObject& root = _scene.Root();
    _input = &_scene.CreateObject("Input", &root).AddComponent<InputController>(ctx);
    _main = &_scene.CreateObject("Main", &root).AddComponent<MainController>(ctx, false);
    _scene.CreateObject("Sound", &root).AddComponent<SoundController>(ctx);
    _scene.CreateObject("Camera", &root).AddComponent<engine::Camera>().orthographicSize = 6.4f;
    engine::GameObject& stageObject = _scene.CreateObject("Stage", &root);
    _stage = &stageObject.AddComponent<StageController>(ctx);
    // No editor here: a board session only plays.
    _stage->Bind({.playArea = &_scene.CreateObject("PlayArea", &stageObject), .templates = StageTemplates::Plain(ctx)});
    // Has to follow Bind, which hands the stage the templates read here.
    RegisterMainStageResources(_scene, ctx, _stage->Templates());
    // Start-up: the first frame runs INIT, the second TITLE.
    Frames(2);
}

BoardSession::~BoardSession() = default;

// Each frame advances by the constant FRAME_TIME whatever the real clock says; a count of zero or
// less does nothing.
void BoardSession::Frames(int count) {
    for (int i = 0; i < count; ++i) _scene.Tick(FRAME_TIME);
}

// Level, counters and mode are set before the stage is created, so the new board starts from them.
// The phase is only requested here; the closing frame lets it take effect.
void BoardSession::Start(const StageDataModel& layout, bool isPlus, int level) {
    _ctx.play.SetLevel(level);
    _ctx.play.SetNextLevel(level);
    _main->SetStep(0);
    _main->SetStepScore(0);
    _ctx.play.SetPlus(isPlus);
    _stage->CreateStageByStageDataModel(layout);
    _main->NextPhase(MainController::PHASE::PLAY);
    Frames(1);
}

MainStageController* BoardSession::Board() const { return _stage->MainStage(); }

// A clear is first a requested phase and becomes the current one on a later frame, so both are
// checked to leave no gap between them.
bool BoardSession::Cleared() const {
    return _main->NextPhase() == MainController::PHASE::RESULT || _main->Phase() == MainController::PHASE::RESULT;
}

void BoardSession::_WaitForRest() {
    // A move completes 0.23 s after it starts; two seconds of frames is a generous bound.
    for (int i = 0; i < 120; ++i) {
        // A frame runs before the first test, because a key event that no frame has handled yet
        // would look like a board at rest.
        Frames(1);
        const MainStageController* board = Board();
        if (!board || !board->IsMoving() || Cleared()) break;
    }
    Frames(1);  // let a requested phase take effect
}

// True means the character is known, not that the board changed: a swipe that moves nothing also
// returns true.
bool BoardSession::Apply(char action) {
    switch (action) {
        case 'L': _input->SetKeyEvent(InputController::KEY_LEFT); break;
        case 'U': _input->SetKeyEvent(InputController::KEY_UP); break;
        case 'R': _input->SetKeyEvent(InputController::KEY_RIGHT); break;
        case 'D': _input->SetKeyEvent(InputController::KEY_DOWN); break;
        case 'S':
            // Flips the mode without running a frame. Once the board is cleared the flip is
            // ignored, yet the action still counts as known.
            if (!Cleared()) _ctx.play.SetPlus(!_ctx.play.IsPlus());
            return true;
        case 'B':
            _stage->BackStep();
            Frames(1);
            return true;
        default: return false;
    }
    // Only the four swipes get here; the other cases have returned.
    _WaitForRest();
    return true;
}

nlohmann::ordered_json PiecesJson(const BoardRules::Board& board) {
    std::vector<BoardRules::Piece> visible;
    for (const BoardRules::Piece& p : board.Pieces()) {
        if (!p.isNone) visible.push_back(p);
    }
    // Tiles (2,0), (0,1), (1,0) come out as (1,0), (2,0), (0,1). Being stable, the sort keeps the
    // board's order for pieces on the same tile.
    std::stable_sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) {
        return a.tile.y != b.tile.y ? a.tile.y < b.tile.y : a.tile.x < b.tile.x;
    });
    nlohmann::ordered_json pieces = nlohmann::ordered_json::array();
    for (const BoardRules::Piece& p : visible) {
        pieces.push_back(
            {{"x", p.tile.x}, {"y", p.tile.y}, {"number", p.number}, {"lock", p.isLock}, {"block", p.isBlock}});
    }
    return pieces;
}

// Traps keep the board's own order, unlike the pieces, and only a SWITCH carries a "state" key.
nlohmann::ordered_json TrapsJson(const BoardRules::Board& board) {
    nlohmann::ordered_json traps = nlohmann::ordered_json::array();
    for (const BoardRules::Trap& t : board.Traps()) {
        nlohmann::ordered_json trap = {{"x", t.tile.x}, {"y", t.tile.y}};
        switch (t.kind) {
            case BoardRules::TrapKind::BOLT: trap["type"] = "BOLT"; break;
            case BoardRules::TrapKind::ZERO: trap["type"] = "ZERO"; break;
            case BoardRules::TrapKind::SWITCH:
                trap["type"] = "SWITCH";
                trap["state"] = t.state == BoardRules::SwitchState::OFF  ? "OFF"
                                : t.state == BoardRules::SwitchState::ON ? "ON"
                                                                         : "BLOCK";
                break;
        }
        traps.push_back(trap);
    }
    return traps;
}

nlohmann::ordered_json BoardSession::ToJson() const {
    const MainStageController* board = Board();
    // Without a board a default one stands in, so the result has the same keys either way.
    const BoardRules::Board snapshot = board ? board->Snapshot() : BoardRules::Board{};
    return {{"step", _main->Step()}, {"stepScore", _main->StepScore()}, {"isPlus", _ctx.play.IsPlus()},
            {"cleared", Cleared()},  {"pieces", PiecesJson(snapshot)},  {"traps", TrapsJson(snapshot)}};
}
