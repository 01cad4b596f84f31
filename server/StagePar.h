// Par of world stages: the solver's fewest steps for each stage, found off the request path and
// stored on the stage as "par", or, when the budget runs out first, the reason as "parState".
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

#include "store/ObjectStore.h"
#include "store/TaskPool.h"

namespace server {

class StagePar {
public:
    struct Config {
        std::chrono::milliseconds time{2000};
        size_t states = 0;  // boards stored; 0: as many as fit in the solver's 64 MB
        int threads = 1;    // for new stages; the pass over stored ones has a thread of its own
        size_t waiting = 1024;
    };

    StagePar(store::ObjectStore& store, Config config);
    // Stops the solves in progress and the pass.
    ~StagePar();
    StagePar(const StagePar&) = delete;
    StagePar& operator=(const StagePar&) = delete;

    // Queues the solve of a stage just stored; with the queue full it waits for the next pass.
    void Solve(const store::Record& stage);
    // Walks every stored stage without a par or a give-up and solves them one at a time.
    void StartPass();
    // Ends every solve at its next check; nothing more is stored.
    void Stop();

private:
    void SolveNow(const std::string& objectId, const std::string& layout);
    void Pass();

    store::ObjectStore& _store;
    const Config _config;
    std::atomic<bool> _stopping{false};
    std::thread _pass;
    // Last: its threads end, after what they took, before the rest goes.
    store::TaskPool _pool;
};

}  // namespace server
