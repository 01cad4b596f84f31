// A player's save in a temporary folder and the embedded backend on a temporary SQLite file, with a second player on
// it.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestLayouts.h"
#include "flow/GameServices.h"
#include "online/ConnectionManager.h"
#include "online/WorldStageDataManager.h"
#include "online/backend/EmbeddedBackend.h"
#include "online/backend/HttpBackend.h"
#include "save/SaveManager.h"
#include "support/StageSolutions.h"
#include "support/SteppingClock.h"

namespace onlinetest {

using nlohmann::json;

// Gives a test one player's game, saved in a temporary folder, and two backend sessions on one
// SQLite file in that folder. The game talks through the first session, while the second is driven
// directly with the Raw helpers, so a test can change or read records behind the game's back.
// Requests answer through callbacks, so a result can be read only after Drain has run on the
// session that carried the request. SetUp must have created both accounts before a stage can be
// uploaded, because OtherStage writes the second player's account id into the record.
inline std::string MakeTempDir() {
    char tmpl[] = "/tmp/vantile-online-test.XXXXXX";
    return mkdtemp(tmpl);
}

// A loopback port nobody listens on: the backend there behaves like a device without network.
inline int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname then reads back. The socket is
    // bound but never listens, so connections to that port are refused.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// Records a receiver's calls.
class CountingReceiver : public IWorldStageDataReceiver {
public:
    // The numbers are copied during the call, so a test can check what the entry already held when
    // the receiver was told. A value of -1 means no call has come yet.
    void ChangedWorldStageData(WorldStageDataManager::WorldStageData& wd) override {
        ++calls;
        lastTryNum = wd.TryNum();
        lastLikeNum = wd.LikeNum();
    }
    int calls = 0;
    int32_t lastTryNum = -1;
    int32_t lastLikeNum = -1;
};

class OnlineGameFixture : public ::testing::Test {
protected:
    // The folders must exist before InitAt, and the backend must be set before CreateAccount sends
    // its request. The first account goes through the game's connection, the second straight to
    // its own session.
    void SetUp() override {
        std::filesystem::create_directories(_dir + "/save");
        std::filesystem::create_directories(_dir + "/other-save");
        _game.save.InitAt(_dir + "/save");
        _me = Open();
        _other = Open();
        ASSERT_TRUE(_me && _other);
        _game.connection.SetBackend(_me.get());
        bool created = false;
        _game.connection.CreateAccount([&] { created = true; }, nullptr);
        Drain(*_me);
        ASSERT_TRUE(created);
        _otherAccount = RawCreate(*_other, "Account", {{"isDelete", false}}).value("objectId", "");
        ASSERT_FALSE(_otherAccount.empty());
    }

    // The connection was given a plain pointer, so it lets go before the sessions are destroyed.
    // The folder goes last, once both sessions on the SQLite file are gone.
    void TearDown() override {
        _game.connection.SetBackend(nullptr);
        _me.reset();
        _other.reset();
        _dead.reset();
        std::filesystem::remove_all(_dir);
    }

    std::unique_ptr<online::Backend> Open() {
        auto b =
            online::EmbeddedBackend::Open(_dir + "/backend.sqlite", _clock,
                                          store::RankingProof::FromStageList(stagesolutions::StageListText()).Value());
        if (!b) return nullptr;
        return std::move(b.Value());
    }

    // A backend that cannot connect.
    online::Backend& Dead() {
        // Made on first use and kept, so repeated calls return the same backend and a test can
        // send on it and then drain it.
        if (!_dead) {
            _dead = std::make_unique<online::HttpBackend>(
                online::HttpBackendConfig{"http://127.0.0.1:" + std::to_string(ClosedPort()), "/parse", "app", "key",
                                          std::chrono::milliseconds(2000)});
        }
        return *_dead;
    }

    // Runs frames until every request chain has ended (each step may start the next request).
    static void Drain(online::Backend& b) {
        // A callback in one round may send another request, which the next round waits for. Fifty
        // rounds bound the loop, and the rounds after the last answer find nothing to wait for.
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(b.WaitIdle(std::chrono::seconds(10))) << "a request did not end";
            b.Poll();
        }
    }
    void Drain() { Drain(*_me); }

    // The callback writes to a local by reference, so Drain must run before the return. With no
    // failure callback, a failed request leaves the result as null JSON.
    static json RawCreate(online::Backend& b, const std::string& cls, const json& fields) {
        json out;
        b.Create(
            cls, fields, [&](const json& r) { out = r; }, nullptr);
        Drain(b);
        return out;
    }
    static json RawFetch(online::Backend& b, const std::string& cls, const std::string& id) {
        json out;
        b.Fetch(
            cls, id, [&](const json& r) { out = r; }, nullptr);
        Drain(b);
        return out;
    }
    static int64_t RawCount(online::Backend& b, const std::string& cls) {
        online::BackendQuery q;
        q.className = cls;
        // No rows are wanted, only the count. The result stays -1 if the request fails or the
        // answer carries no count.
        q.limit = 0;
        q.count = true;
        int64_t out = -1;
        b.Find(
            q, [&](const online::BackendQueryResult& r) { out = r.count.value_or(-1); }, nullptr);
        Drain(b);
        return out;
    }
    static bool RawSave(online::Backend& b, const std::string& cls, const std::string& id, const json& changes) {
        bool ok = false;
        b.Save(
            cls, id, changes, [&](const json&) { ok = true; }, nullptr);
        Drain(b);
        return ok;
    }

    // A stage uploaded by the other player; `extra` overrides fields.
    std::string OtherStage(const std::string& stageName, const json& extra = json::object()) {
        // The layout follows the stageName argument, so overriding "stageName" through `extra`
        // changes the stored name but not the stage data.
        json fields = {{"account", _otherAccount},
                       {"code", "Abc123"},
                       {"stageName", stageName},
                       {"editorName", "OTHER"},
                       {"stageData", testlayouts::Layout(stageName)},
                       {"tryNum", 0},
                       {"clearNum", 0},
                       {"likeNum", 0},
                       {"recommend", 0},
                       {"isDelete", false}};
        for (const auto& [k, v] : extra.items()) fields[k] = v;
        // Proven gets the fields after the overrides are merged, so it works on what is really
        // uploaded.
        const std::string id = RawCreate(*_other, "EditStage", testlayouts::Proven(fields)).value("objectId", "");
        EXPECT_FALSE(id.empty()) << "stage " << stageName << " not created";
        return id;
    }

    // Fetches a stage into the cache through the game's own path.
    WorldStageDataManager::WorldStageData* Cached(const std::string& id) {
        _game.connection.GetWorldStageData(id, nullptr, nullptr);
        Drain();
        return _game.worldStages.GetWorldStageData(id);
    }

    // Declared before _game because members are initialised in declaration order and _game's
    // initialiser reads this path.
    std::string _dir = MakeTempDir();
    // This player's save, registry, requests and world stage cache.
    GameServices _game{_dir + "/save", 1};
    store::RecordClock _clock = testsupport::SteppingClock();  // both players' stores step on it
    std::unique_ptr<online::Backend> _me;
    std::unique_ptr<online::Backend> _other;
    std::unique_ptr<online::Backend> _dead;
    std::string _otherAccount;
};

}  // namespace onlinetest
