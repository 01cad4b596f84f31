// What a board reads from the play it belongs to and what it tells it: whether the player's moves
// are taken now, whether a replay drives it, the plus/minus mode, the step counts, and that the
// board is clear. The phase controller implements it and the stage controller hands it to each
// board it builds.
#pragma once

class BoardPlay {
public:
    virtual bool TakesMoves() const = 0;
    // A replay moves the board (through MainStageController::Swipe): its clear ends nothing, and
    // the cleared board stays open to be stepped back.
    virtual bool IsReplay() const = 0;
    virtual bool IsPlus() const = 0;
    virtual int Step() const = 0;
    virtual void SetStep(int step) = 0;
    virtual int StepScore() const = 0;
    virtual void SetStepScore(int stepScore) = 0;
    // The board is clear and takes no more moves; what follows is the play's business.
    virtual void BoardCleared() = 0;

protected:
    ~BoardPlay() = default;
};
