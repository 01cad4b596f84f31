// vantile-bench-seed: fills a database with world stages for the load tests of vantile-server.
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "store/ObjectStore.h"
#include "store/RecordIds.h"
#include "store/RecordService.h"

int main(int argc, char** argv) {
    std::string db;
    std::string outDir = ".";
    int stages = 20000;
    int accounts = 0;
    // Options are read in pairs of name and value. A last name without a value is ignored, and so
    // is a pair with an unknown name.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--db") db = argv[i + 1];
        if (a == "--out") outDir = argv[i + 1];
        if (a == "--stages") stages = std::atoi(argv[i + 1]);
        if (a == "--accounts") accounts = std::atoi(argv[i + 1]);
    }
    // atoi turns text that is not a number into 0, so a bad --stages ends in the usage message,
    // while a bad --accounts just means no tokens.
    if (db.empty() || stages <= 0) {
        std::cerr << "usage: vantile-bench-seed --db URL [--stages N] [--accounts N] [--out DIR]\n";
        return 2;
    }
    auto opened = store::OpenObjectStore(db);
    if (!opened) {
        std::cerr << "seed: " << opened.Error().message << "\n";
        return 1;
    }
    // The service and all the threads below work through this reference, so opened has to stay
    // alive until they are done.
    store::ObjectStore& s = *opened.Value();
    store::RecordService service(s);
    auto account = service.Create("", "Account", {{"isDelete", false}});
    if (!account) {
        std::cerr << "seed: " << account.Error().message << "\n";
        return 1;
    }
    const std::string me = account.Value()["objectId"];

    // Fixed seeds: every run benchmarks the same data. Several writers, so a database that
    // flushes every commit can group them.
    const char* words[] = {"MAZE", "ZERO", "BOLT", "WALL", "PLUS", "STEP", "LOCK", "GATE", "MINUS", "TRAP"};
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    constexpr int WRITERS = 8;
    // One list per writer: each thread appends only to its own, so no lock is needed.
    std::vector<std::vector<std::string>> made(WRITERS);
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    for (int w = 0; w < WRITERS; ++w) {
        threads.emplace_back([&, w] {
            // Each writer has its own generator, seeded from its number, so the values of a stage
            // do not depend on how the threads happen to interleave.
            std::mt19937 rng(20261222u + unsigned(w));
            // The writers share out the numbers by stride: with 8 writers, writer 3 makes stages
            // 3, 11, 19 and so on, and no number is made twice. A failure in one writer stops the
            // others before their next stage.
            for (int i = w; i < stages && !failed; i += WRITERS) {
                std::string layout;
                for (int k = 0; k < 108; ++k) layout.push_back(alphabet[rng() % 64]);
                // The counters are tied to each other: 200 tries and 10 likes give 66 clears and a
                // recommend value of 200 + 5 * 10 = 250.
                const int tries = int(rng() % 400);
                const int likes = int(rng() % 60);
                store::Record r = {{"account", me},
                                   {"code", layout.substr(0, 6)},
                                   {"stageName", std::string(words[rng() % 10]) + " " + std::to_string(i)},
                                   {"editorName", std::string(words[rng() % 10]) + "-ED"},
                                   {"stageData", layout},
                                   {"tryNum", tries},
                                   {"clearNum", tries / 3},
                                   {"likeNum", likes},
                                   {"recommend", tries + 5 * likes},
                                   {"isDelete", rng() % 20 == 0}};
                // Straight into the store: creating through the service starts every counter at 0.
                auto rec = s.Create("EditStage", r);
                if (!rec) {
                    std::cerr << "seed: " << rec.Error().message << "\n";
                    failed = true;
                    return;
                }
                // The load tests play only stages on show, as players do.
                if (!r["isDelete"].get<bool>()) made[size_t(w)].push_back(rec.Value()["objectId"]);
            }
        });
    }
    // The lists may be read only after this join, since the writers fill them without a lock.
    for (auto& t : threads) t.join();
    if (failed) return 1;
    // The ids come out writer by writer, not in the order of the stage numbers.
    std::ofstream ids(outDir + "/ids.txt");
    for (const auto& list : made) {
        for (const auto& id : list) ids << id << "\n";
    }
    // Players for the hot counter: each account counts a try once, so every request of that load
    // test comes from a fresh session (OUT/tokens.txt), as many players trying one stage would.
    std::vector<std::vector<std::string>> tokens(WRITERS * 8);
    // The joined threads are dropped so that the vector can hold the 64 session writers.
    threads.clear();
    for (size_t w = 0; w < tokens.size(); ++w) {
        threads.emplace_back([&, w] {
            // The same stride as for the stages, now in steps of 64. With the default of 0
            // accounts the loop does not run and the token file stays empty.
            for (int i = int(w); i < accounts && !failed; i += int(tokens.size())) {
                const std::string token = store::NewSessionToken();
                // The store is given only the hash, while the plain token goes to the file,
                // because a client has to send the plain one. Each session gets a new account id;
                // no Account record is created for it here.
                if (!s.CreateSession(store::HashToken(token), store::NewObjectId())) {
                    failed = true;
                    return;
                }
                tokens[w].push_back(token);
            }
        });
    }
    for (auto& t : threads) t.join();
    if (failed) {
        std::cerr << "seed: cannot create sessions\n";
        return 1;
    }
    std::ofstream tokenFile(outDir + "/tokens.txt");
    for (const auto& list : tokens) {
        for (const auto& t : list) tokenFile << t << "\n";
    }
    // The hot stage is the first one on show from writer 0: stage 0, or stage 8 if stage 0 was
    // marked deleted, and so on. It is empty when that writer has none.
    const std::string hot = made[0].empty() ? "" : made[0][0];
    // Printed as NAME=value lines, which a shell script can take over as variables.
    std::printf("BENCH_ACCOUNT=%s\nBENCH_TOKEN=%s\nBENCH_HOT=%s\n", me.c_str(),
                account.Value()["sessionToken"].get<std::string>().c_str(), hot.c_str());
    return 0;
}
