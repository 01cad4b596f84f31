// Level kinds, bests and clears.
#include "session/PlayFlow.h"

#include <algorithm>

#include "core/rules/Define.h"
#include "core/rules/StageDataModel.h"
#include "online/WorldStageDataManager.h"
#include "save/SaveManager.h"

// Sorts a level number into a kind, and the rest of the class switches on that kind to find where
// names, bests, layouts and clears live. Built-in stages use the save by level, world stages the
// cache by _worldObjectId, and test plays the save's slot by _slotId, so the id or slot must be
// set before those calls. A stage or slot that is not found gives a neutral result and records
// nothing. The switches over KIND have no default, so a compiler that warns about unhandled
// enumerators points out each place a new kind must be handled.
PlayFlow::KIND PlayFlow::KindOf(int level) {
    if (level >= 1 && level <= Define::STAGE_MAX_LEVEL) return KIND::BUILT_IN;
    switch (level) {
        case Define::STAGE_MENU_LEVEL: return KIND::MENU;
        case Define::STAGE_CLEAR_LEVEL: return KIND::CLEAR;
        case Define::STAGE_EDIT_LEVEL: return KIND::EDIT;
        case Define::STAGE_WORLD_LEVEL: return KIND::WORLD;
        case Define::STAGE_TEST_PLAY_LEVEL: return KIND::TEST_PLAY;
        default: return KIND::TITLE;  // a plain int, not one of our enumerations
    }
}

bool PlayFlow::IsBoard(int level) {
    switch (KindOf(level)) {
        case KIND::BUILT_IN:
        case KIND::WORLD:
        case KIND::TEST_PLAY: return true;
        case KIND::TITLE:
        case KIND::MENU:
        case KIND::CLEAR:
        case KIND::EDIT: return false;
    }
    return false;
}

int PlayFlow::NextAfterClear(int level) {
    switch (KindOf(level)) {
        // With the last stage at 100, a clear of 99 leads to 100 and a clear of 100 to the clear
        // screen.
        case KIND::BUILT_IN: return level < Define::STAGE_MAX_LEVEL ? level + 1 : Define::STAGE_CLEAR_LEVEL;
        case KIND::TEST_PLAY: return Define::STAGE_EDIT_LEVEL;
        case KIND::WORLD:
        case KIND::TITLE:
        case KIND::MENU:
        case KIND::CLEAR:
        case KIND::EDIT: return Define::STAGE_CLEAR_LEVEL;
    }
    return Define::STAGE_CLEAR_LEVEL;
}

int PlayFlow::ExitLevel(int level) {
    return KindOf(level) == KIND::TEST_PLAY ? Define::STAGE_EDIT_LEVEL : Define::STAGE_MENU_LEVEL;
}

// 0 means there is no best to show; RecordClear likewise reads a stored 0 as not yet cleared.
int32_t PlayFlow::ShownBest(int level) const {
    switch (KindOf(level)) {
        case KIND::BUILT_IN: return _save.GetBestStepScore(level);
        case KIND::WORLD: {
            const auto* world = _worldStages.GetWorldStageData(_worldObjectId);
            return world ? world->ClearStep() : 0;
        }
        case KIND::TEST_PLAY:
        case KIND::TITLE:
        case KIND::MENU:
        case KIND::CLEAR:
        case KIND::EDIT: return 0;
    }
    return 0;
}

std::string PlayFlow::StageName(int level) const {
    switch (KindOf(level)) {
        case KIND::WORLD: {
            const auto* world = _worldStages.GetWorldStageData(_worldObjectId);
            return world ? world->StageName() : "";
        }
        case KIND::TEST_PLAY: {
            const SaveManager::SlotData* slot = _save.GetSlotData(_slotId);
            return slot ? slot->stageName : "";
        }
        case KIND::BUILT_IN:
        case KIND::TITLE:
        case KIND::MENU:
        case KIND::CLEAR:
        case KIND::EDIT: return "";
    }
    return "";
}

// Keeps the lower step count for each kind, with 0 standing for no clear so far. The stage or slot
// is looked up by the current id, not by `level`, which only selects the kind.
void PlayFlow::RecordClear(int level, int32_t stepScore, const std::string& moves) {
    switch (KindOf(level)) {
        case KIND::BUILT_IN: {
            const int32_t best = _save.GetBestStepScore(level);
            // Only a first clear unlocks anything; later ones can just lower the best, and an
            // equal score writes nothing.
            if (best == 0) {
                // The cap keeps the last stage from unlocking one past the end: for 100 it gives
                // min(100, 101) = 100.
                _save.SetUnlockStage(std::min(Define::STAGE_MAX_LEVEL, level + 1));
                if (level == Define::UNLOCK_WORLD_LEVEL) {
                    _save.DoneProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD);
                } else if (level == Define::UNLOCK_EDIT_LEVEL) {
                    _save.DoneProgressFlag(SaveManager::PROGRESS_UNLOCK_EDIT);
                }
                _save.SetBestStepScore(level, stepScore);
            } else if (stepScore < best) {
                _save.SetBestStepScore(level, stepScore);
            }
            // The moves of the fastest clear go beside the best, for the leaderboard to replay.
            const int32_t kept = SaveManager::StepsOfMoves(_save.GetBestStepMoves(level));
            const int32_t now = SaveManager::StepsOfMoves(moves);
            // Judged by the steps counted in the moves, apart from the score above. With nothing
            // kept, 12 steps are stored; another 12 changes nothing and 11 replaces them. Moves
            // that count as 0 steps never replace kept ones.
            if (now > 0 && (kept == 0 || now < kept)) _save.SetBestStepMoves(level, moves);
            return;
        }
        case KIND::WORLD: {
            auto* world = _worldStages.GetWorldStageData(_worldObjectId);
            // A recorded 9 becomes 7 after a clear in 7 steps and stays 9 after one in 9 or 12.
            if (world && (world->ClearStep() == 0 || world->ClearStep() > stepScore)) world->SetClearStep(stepScore);
            return;
        }
        case KIND::TEST_PLAY: {
            const SaveManager::SlotData* slot = _save.GetSlotData(_slotId);
            if (!slot) return;
            // The slot is only readable through the pointer, so a copy is changed and written back
            // whole, which keeps its name, code and stage data.
            SaveManager::SlotData sd = *slot;
            // The moves of the best clear are kept, the ones the upload proves its step count with.
            if (sd.clearStep == 0 || stepScore < sd.clearStep || sd.clearMoves.empty()) {
                // Step count and moves are replaced together so that they describe the same clear.
                // A slot with 5 steps but no moves therefore takes a clear of 7 steps along with
                // its moves.
                sd.clearStep = stepScore;
                sd.clearMoves = moves;
            }
            _save.SetSlotData(_slotId, sd);
            return;
        }
        case KIND::TITLE:
        case KIND::MENU:
        case KIND::CLEAR:
        case KIND::EDIT: return;
    }
}

// For built-in and world stages this reads the stored best, so it must follow RecordClear to
// include the clear just made.
int32_t PlayFlow::ResultBest(int level, int32_t stepScore) const {
    switch (KindOf(level)) {
        case KIND::BUILT_IN:
        case KIND::WORLD: return ShownBest(level);
        case KIND::TEST_PLAY: {
            const SaveManager::SlotData* slot = _save.GetSlotData(_slotId);
            // A stored 9 against a clear in 12 gives 9, and against 7 gives 7. Without a slot or a
            // recorded clear, the clear is compared with itself.
            return slot && slot->clearStep > 0 ? std::min(slot->clearStep, stepScore) : stepScore;
        }
        case KIND::TITLE:
        case KIND::MENU:
        case KIND::CLEAR:
        case KIND::EDIT: return 0;
    }
    return 0;
}

// On false, `layout` is left as the caller passed it. Built-in stages return false too, so their
// layout has to come from elsewhere.
bool PlayFlow::Layout(int level, StageDataModel& layout) const {
    switch (KindOf(level)) {
        case KIND::WORLD: {
            const auto* world = _worldStages.GetWorldStageData(_worldObjectId);
            if (!world) return false;
            layout.Decode(world->StageData());
            return true;
        }
        case KIND::TEST_PLAY: {
            const SaveManager::SlotData* slot = _save.GetSlotData(_slotId);
            if (!slot) return false;
            layout.Decode(slot->stageData);
            return true;
        }
        case KIND::BUILT_IN:
        case KIND::TITLE:
        case KIND::MENU:
        case KIND::CLEAR:
        case KIND::EDIT: return false;
    }
    return false;
}
