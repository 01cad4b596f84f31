// What is being played, and what a clear of it means: the current level, world stage, edit slot
// and plus/minus mode, and the one place that reads the level numbers of Define (built-in stages
// 1..100, the negative levels of the title, menu, clear screen, editor, world stages and test
// play). Screens and controllers ask it instead of comparing level values; the board only reports
// that it is clear.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class SaveManager;
class StageDataModel;
class WorldStageDataManager;

class PlayFlow {
public:
    // What a level number stands for.
    enum class KIND { TITLE, MENU, CLEAR, EDIT, BUILT_IN, WORLD, TEST_PLAY };

    PlayFlow(SaveManager& save, WorldStageDataManager& worldStages) : _save(save), _worldStages(worldStages) {}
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

    // What is being played: the level (setting it keeps the one before as PrevLevel), the level a
    // transition goes to, the world stage's object id, the edit slot and the plus/minus mode.
    int Level() const { return _level; }
    void SetLevel(int level) {
        _prevLevel = _level;
        _level = level;
        _helped = false;
        _followsHints = false;
    }
    int NextLevel() const { return _nextLevel; }
    void SetNextLevel(int level) { _nextLevel = level; }
    int PrevLevel() const { return _prevLevel; }
    const std::string& WorldObjectId() const { return _worldObjectId; }
    void SetWorldObjectId(std::string id) { _worldObjectId = std::move(id); }
    int SlotId() const { return _slotId; }
    void SetSlotId(int slotId) { _slotId = slotId; }
    bool IsPlus() const { return _isPlus; }
    void SetPlus(bool isPlus) { _isPlus = isPlus; }
    // Leaves for `level`: it becomes the next level, and the phase machine, bound through
    // BindGoTo while it lives, takes the game there through the transition.
    void GoTo(int level) {
        _nextLevel = level;
        if (_goTo) _goTo();
    }
    void BindGoTo(std::function<void()> goTo) { _goTo = std::move(goTo); }
    // A hint's answer was shown on this board (each start of a board, a retry too, is unhelped):
    // its clear unlocks what a clear unlocks and records no best. A search that gave up showed
    // nothing, so asking alone does not count.
    bool Helped() const { return _helped; }
    void MarkHelped() { _helped = true; }
    // Once asked, hints follow every board the play comes to, until the board starts again.
    bool FollowsHints() const { return _followsHints; }
    void FollowHints() { _followsHints = true; }
    // Hints are offered on built-in and world stages, not in a test play.
    static bool OffersHints(int level) { return KindOf(level) == KIND::BUILT_IN || KindOf(level) == KIND::WORLD; }
    // The plus/minus switch is locked on the first two built-in stages.
    bool IsModeLocked() const { return _level == 1 || _level == 2; }
    // The clear screen follows a world stage (rather than the last built-in stage).
    bool IsWorldClear() const { return KindOf(_prevLevel) == KIND::WORLD; }

    // The best step count the play screen shows before a board starts: the stored best of a
    // built-in stage, the recorded clear of a world stage, 0 for a test play.
    int32_t ShownBest(int level) const;
    // The stage's name on the play screen: "" for a built-in stage (the screen names it by number).
    std::string StageName(int level) const;
    // Records a clear of `level` in `stepScore` steps, played as `moves`, where it belongs: a
    // built-in stage's best, its moves and unlocks in the save, a world stage's clear step in the
    // world stage cache, a test play's clear step and moves in its edit slot. A helped clear
    // records only the unlocks (and that the stage was helped).
    void RecordClear(int level, int32_t stepScore, const std::string& moves);
    // The best the result compares a clear in `stepScore` steps with, once it is recorded.
    int32_t ResultBest(int level, int32_t stepScore) const;
    // The layout of a world stage or a test play (empty for any other kind).
    bool Layout(int level, StageDataModel& layout) const;

private:
    SaveManager& _save;
    WorldStageDataManager& _worldStages;
    int _level = 0;
    int _nextLevel = 0;
    int _prevLevel = 0;
    std::string _worldObjectId;
    int _slotId = 0;
    bool _isPlus = true;
    bool _helped = false;
    bool _followsHints = false;
    std::function<void()> _goTo;
};
