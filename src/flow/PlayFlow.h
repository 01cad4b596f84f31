// What is being played, and what a clear of it means: the one place that reads the level
// numbers of Define (built-in stages 1..100, the negative levels of the title, menu, clear
// screen, editor, world stages and test play). Screens and controllers ask it instead of
// comparing level values; the board only reports that it is clear.
#pragma once

#include <cstdint>
#include <string>

class ControllerManager;
class SaveManager;
class StageDataModel;
class WorldStageDataManager;

class PlayFlow {
public:
    // What a level number stands for.
    enum class KIND { TITLE, MENU, CLEAR, EDIT, BUILT_IN, WORLD, TEST_PLAY };

    // The world stage and the edit slot come from the phase controller in `controllers`.
    PlayFlow(SaveManager& save, WorldStageDataManager& worldStages, ControllerManager& controllers)
        : _save(save), _worldStages(worldStages), _controllers(controllers) {}
    PlayFlow(const PlayFlow&) = delete;
    PlayFlow& operator=(const PlayFlow&) = delete;

    // Levels outside every range count as the title (the empty board of level 0).
    static KIND KindOf(int level);
    static bool IsBoard(int level);
    // The level a clear of `level` leads to: the next built-in stage (the clear screen after the
    // last), the clear screen after a world stage, the editor after a test play.
    static int NextAfterClear(int level);
    // Where leaving a board from its menu goes: back to the editor from a test play, else the menu.
    static int ExitLevel(int level);

    // The best step count the play screen shows before a board starts: the stored best of a
    // built-in stage, the recorded clear of a world stage, 0 for a test play.
    int32_t ShownBest(int level) const;
    // The stage's name on the play screen: "" for a built-in stage (the screen names it by number).
    std::string StageName(int level) const;
    // Records a clear of `level` in `stepScore` steps where it belongs: a built-in stage's best and
    // unlocks in the save, a world stage's clear step in the world stage cache. A test play's
    // clear goes into its edit slot through the stage controller's ChangedResultPhase, which the
    // result phase calls next.
    void RecordClear(int level, int32_t stepScore);
    // The best the result compares a clear in `stepScore` steps with, once it is recorded.
    int32_t ResultBest(int level, int32_t stepScore) const;
    // The layout of a world stage or a test play (empty for any other kind).
    bool Layout(int level, StageDataModel& layout) const;

private:
    SaveManager& _save;
    WorldStageDataManager& _worldStages;
    ControllerManager& _controllers;
};
