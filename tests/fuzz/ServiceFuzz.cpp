// The record service's parsers of "where" and of create and save bodies, on a real SQLite store:
// any JSON gives an answer or a clear error, never a fault. The first byte picks the class and
// the operation, the rest is the JSON text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "store/RecordService.h"
#include "store/SqliteStore.h"

namespace {

using nlohmann::json;

struct World {
    std::string dir;
    std::unique_ptr<store::ObjectStore> db;
    std::unique_ptr<store::RecordService> service;
    std::string token;
    std::string stage;
};

World& TheWorld() {
    static World* w = [] {
        base::Log::SetSink({});
        auto* made = new World;
        char tmpl[] = "/tmp/vantile-fuzz-service.XXXXXX";
        made->dir = mkdtemp(tmpl);
        std::atexit([] { std::filesystem::remove_all(TheWorld().dir); });
        made->db = std::move(store::SqliteStore::Open(made->dir + "/store.sqlite", 1).Value());
        made->service = std::make_unique<store::RecordService>(*made->db);
        auto account = made->service->Create("", "Account", {{"isDelete", false}}).Value();
        made->token = account["sessionToken"];
        // Straight into the store: the service would ask for a proof of a clear.
        made->stage = made->db
                          ->Create("EditStage", {{"account", account["objectId"]},
                                                 {"stageName", "SEED"},
                                                 {"tryNum", 0},
                                                 {"likeNum", 0},
                                                 {"isDelete", false}})
                          .Value()["objectId"];
        return made;
    }();
    return *w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = TheWorld();
    if (size < 1) return 0;
    static const char* CLASSES[] = {"EditStage", "Account", "Sponsor", "BaseRanking"};
    const std::string cls = CLASSES[data[0] & 3];
    const int op = (data[0] >> 2) % 3;
    const json body = json::parse(reinterpret_cast<const char*>(data + 1), reinterpret_cast<const char*>(data + size),
                                  nullptr, false);
    if (body.is_discarded()) return 0;
    switch (op) {
        case 0: {
            store::FindRequest q;
            q.className = cls;
            q.where = body;
            q.limit = 5;
            q.count = (data[0] & 0x80) != 0;
            w.service->FindText(q);
            break;
        }
        case 1: w.service->Create(w.token, cls, body); break;
        default: w.service->Save(w.token, cls, w.stage, body); break;
    }
    return 0;
}
