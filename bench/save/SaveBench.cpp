// Cost of one committed setter write and of loading a full save at start.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/Log.h"
#include "flow/GameServices.h"
#include "save/SaveManager.h"

namespace {

// The folder is created under VANTILE_BENCH_DIR (default: the working directory), so the figures
// show the real disk's sync cost rather than a memory file system.
std::string MakeDir() {
    const char* base = std::getenv("VANTILE_BENCH_DIR");
    std::string pattern = std::string(base ? base : ".") + "/vantile-bench-save-XXXXXX";
    if (!::mkdtemp(pattern.data())) return ".";
    return pattern;
}

struct TempSave {
    TempSave() : dir(MakeDir()), game(dir, 1), sm(game.save) {
        base::Log::SetSink(nullptr);
        sm.InitAt(dir);
    }
    ~TempSave() {
        sm.InitAt(dir + "/gone");  // closes the file before it is removed
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
    GameServices game;
    SaveManager& sm;
};

// A save as a player who has finished everything would have it.
void FillSave(SaveManager& sm) {
    for (int level = 1; level <= 100; ++level) {
        sm.SetUnlockStage(level);
        sm.SetBestStepScore(level, 10 + level);
    }
    sm.SetPlayerName("Player01");
    sm.SetAccountObjectId("account0000001");
    auto& dic = sm.WorldPlayDic();
    for (int i = 0; i < 200; ++i) {
        SaveManager::WorldPlayData wpd;
        wpd.stageObjectId = "stage" + std::to_string(100000 + i);
        wpd.isTry = true;
        wpd.clearStep = i % 40;
        dic[wpd.stageObjectId] = wpd;
    }
    sm.SetWorldPlayDic(dic);
    sm.SetSlotDataAry(sm.SlotDataAry());
    sm.TemplateList(sm.TemplateList());
    sm.DoneProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD | SaveManager::PROGRESS_UNLOCK_EDIT);
}

void BM_SetterWriteInt(benchmark::State& state) {
    TempSave save;
    SaveManager& sm = save.sm;
    int32_t value = 0;
    for (auto _ : state) sm.SetStaminaScore(++value % 100);
}
BENCHMARK(BM_SetterWriteInt)->Unit(benchmark::kMicrosecond);

void BM_SetterWriteSlots(benchmark::State& state) {
    TempSave save;
    SaveManager& sm = save.sm;
    for (auto _ : state) {
        SaveManager::SlotData* sd = sm.GetSlotData(3);
        ++sd->clearStep;
        sm.SetSlotData(3, *sd);
    }
}
BENCHMARK(BM_SetterWriteSlots)->Unit(benchmark::kMicrosecond);

void BM_LoadAllFullSave(benchmark::State& state) {
    TempSave save;
    FillSave(save.sm);
    for (auto _ : state) save.sm.InitAt(save.dir);
}
BENCHMARK(BM_LoadAllFullSave)->Unit(benchmark::kMicrosecond);

void BM_LoadAllFreshInstall(benchmark::State& state) {
    TempSave save;
    for (auto _ : state) save.sm.InitAt(save.dir);
}
BENCHMARK(BM_LoadAllFreshInstall)->Unit(benchmark::kMicrosecond);

}  // namespace
