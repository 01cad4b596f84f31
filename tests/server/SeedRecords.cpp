// All creates are started at once so the store groups them into few commits.
#include "SeedRecords.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "TestLayouts.h"
#include "store/ObjectStore.h"

namespace servertest {

// Queues every create before waiting, then blocks until the callbacks have counted `left` down to
// zero under the mutex. The callbacks refer to this frame's locals, so returning early would leave
// them dangling; after 60 seconds the process aborts instead. Notifying with the mutex held keeps
// `done` alive until the call is over, since the waiter cannot return before the lock is released.
// A single failed create makes the result empty, even though other stages may be stored. A count
// of 0 also gives an empty result, without waiting.
std::string SeedStages(const std::string& url, int count, const std::string& name) {
    auto opened = store::OpenObjectStore(url);
    if (!opened) return "";
    store::ObjectStore& db = *opened.Value();
    std::mutex mutex;
    std::condition_variable done;
    int left = count;
    bool failed = false;
    std::string last;
    for (int i = 0; i < count; ++i) {
        const nlohmann::json fields = {{"account", "seedAccnt1"},
                                       {"stageName", name},
                                       {"editorName", "SEED"},
                                       {"code", "SEED01"},
                                       {"isDelete", false},
                                       {"tryNum", 0},
                                       {"stageData", testlayouts::Layout(i)},
                                       {"clearNum", 0},
                                       {"likeNum", 0},
                                       {"recommend", 0}};
        db.CreateThen("EditStage", fields, [&](store::StoreResult<store::Record> made) {
            std::lock_guard lock(mutex);
            if (!made) failed = true;
            if (made) last = made.Value()["objectId"].get<std::string>();
            if (--left == 0) done.notify_all();
        });
    }
    std::unique_lock lock(mutex);
    if (!done.wait_for(lock, std::chrono::seconds(60), [&] { return left == 0; })) std::abort();
    return failed ? "" : last;
}

}  // namespace servertest
