// The phase machine of the game; what is being played is the play flow's (ctx.play).
#pragma once

#include "core/BoardPlay.h"
#include "engine/Component.h"
#include "session/GameContext.h"

class MainController : public engine::Component, public BoardPlay {
public:
    enum class PHASE : int { INIT = 0, TITLE = 1, MENU = 2, READY = 3, PLAY = 4, RESULT = 5, CLEAR = 6, EDIT = 7 };
    static const char* PhaseName(PHASE phase);

    // initSaveStore: open the player's save at creation (the game); board sessions of the tools
    // and tests leave the save alone.
    explicit MainController(GameContext& ctx, bool initSaveStore = true) : _initSaveStore(initSaveStore), _ctx(ctx) {}

    // Runs right after input, before everything else that reads the phase.
    int ExecutionOrder() const override { return -100; }
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    PHASE Phase() const { return _phase; }
    PHASE NextPhase() const { return _nextPhase; }
    void NextPhase(PHASE phase) { _nextPhase = phase; }
    PHASE PrevPhase() const { return _prevPhase; }
    // The player's moves: in play, unless a replay plays.
    bool TakesMoves() const override;
    bool IsReplay() const override;
    bool IsPlus() const override;
    int Step() const override { return _step; }
    void SetStep(int step) override { _step = step; }
    int StepScore() const override { return _stepScore; }
    void SetStepScore(int stepScore) override { _stepScore = stepScore; }
    // The next level is what the clear leads to, and the result follows; a replay's clear is no result.
    void BoardCleared() override;

    void OnGameStop(bool isStopped);
    bool IsGameStop() const { return _isGameStop; }

private:
    void _ChangedPhase();
    void _RecordResult();
    void _OnEscapeKey();

    bool _initSaveStore = true;
    PHASE _phase = PHASE::INIT;
    PHASE _nextPhase = PHASE::INIT;
    PHASE _prevPhase = PHASE::INIT;
    bool _isGameStop = true;
    int _step = 0;
    int _stepScore = 0;
    GameContext& _ctx;
};
