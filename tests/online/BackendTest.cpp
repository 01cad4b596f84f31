// Both Backend implementations against real stores: the embedded SQLite file and a real vantile-server.
#include "online/backend/Backend.h"

#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../server/ServerProcess.h"
#include "TestLayouts.h"
#include "online/backend/EmbeddedBackend.h"
#include "online/backend/HttpBackend.h"
#include "support/SilentPeer.h"

namespace {

using nlohmann::json;
using online::Backend;
using online::BackendError;
using online::BackendQuery;
using online::BackendQueryResult;

// Both sides of the HTTP tests take this id and key: the server through its environment, the
// client through its config. They have to agree, since a client with a different key is answered
// "unauthorized", as the last test here shows.
constexpr const char* APP_ID = "backend-test-app";
constexpr const char* REST_KEY = "backend-test-key";

// mkdtemp rewrites the six X characters in place and returns a pointer into the local array. The
// std::string return type copies the path before that array goes out of scope.
std::string MakeTempDir() {
    char tmpl[] = "/tmp/vantile-backend-test.XXXXXX";
    return mkdtemp(tmpl);
}

// One Kind object stands for one store. Each call to Make opens the same file again, so the
// fixture's two backends are separate clients that see each other's records.
struct EmbeddedKind {
    static constexpr const char* NAME = "Embedded";
    std::string dir = MakeTempDir();
    ~EmbeddedKind() { std::filesystem::remove_all(dir); }
    std::unique_ptr<Backend> Make() {
        auto b = online::EmbeddedBackend::Open(dir + "/backend.sqlite");
        if (!b) return nullptr;
        return std::move(b.Value());
    }
};

// The same contract as EmbeddedKind, with a server process in between: both clients made here talk
// to one server and so to one database.
struct HttpKind {
    static constexpr const char* NAME = "Http";
    // Declared before the server because the server's arguments contain this path, and members are
    // initialised in declaration order.
    std::string dir = MakeTempDir();
    servertest::ServerProcess server{
        {"--db", "sqlite:" + dir + "/server.sqlite", "--threads", "16"},
        {std::string("VANTILE_APP_ID=") + APP_ID, std::string("VANTILE_REST_KEY=") + REST_KEY}};
    // A destructor body runs before the members are destroyed, so without the explicit Stop the
    // directory would be removed while the server still had its database open in it.
    ~HttpKind() {
        server.Stop();
        std::filesystem::remove_all(dir);
    }
    std::unique_ptr<Backend> Make() {
        // A null result makes the ASSERT in SetUp fail, which ends the test before its body can
        // use a missing backend.
        if (!server.Started()) return nullptr;
        return std::make_unique<online::HttpBackend>(online::HttpBackendConfig{
            "http://127.0.0.1:" + std::to_string(server.Port()), "/parse", APP_ID, REST_KEY, std::chrono::seconds(10)});
    }
};

// Every TYPED_TEST below runs once per Kind with identical expectations, so a difference in
// behaviour between the two implementations shows up as a failure of one of them.
template <class Kind>
class BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        _me = _kind.Make();
        _other = _kind.Make();
        ASSERT_TRUE(_me && _other);
    }

    // Runs the frame loop until the request's callback ran, bounded in time.
    template <class F>
    void Frames(Backend& b, F done) {
        // Each round waits at most 5 ms and then delivers what has finished, so 2000 rounds spend
        // at most about 10 seconds waiting. The condition is checked before each round, so a
        // request that is already answered costs nothing.
        for (int i = 0; i < 2000 && !done(); ++i) {
            b.WaitIdle(std::chrono::milliseconds(5));
            b.Poll();
        }
        ASSERT_TRUE(done()) << "no callback within the time limit";
    }

    // Turns the asynchronous Create into a blocking call. A refusal returns a null json and, if
    // the caller passed err, copies the error there; the record's fields come back only on
    // success.
    json CreateSync(Backend& b, const std::string& cls, const json& fields, BackendError* err = nullptr) {
        std::optional<json> ok;
        std::optional<BackendError> failed;
        b.Create(
            cls, fields, [&](const json& r) { ok = r; }, [&](const BackendError& e) { failed = e; });
        // Waiting for either outcome lets a refused request end the loop at once instead of
        // running into the time limit.
        Frames(b, [&] { return ok || failed; });
        if (failed && err) *err = *failed;
        return ok.value_or(json());
    }

    // Besides returning the new id, this gives the backend a session, because creating an Account
    // leaves its token in the backend. Later writes through the same backend are made as that
    // account.
    std::string Account(Backend& b) {
        json r = CreateSync(b, "Account", {{"isDelete", false}});
        return r.value("objectId", "");
    }

    // Members are destroyed in reverse order, so with _kind first both backends are gone before
    // the server is stopped and the directory is deleted.
    Kind _kind;
    std::unique_ptr<Backend> _me;
    std::unique_ptr<Backend> _other;
};

using Kinds = ::testing::Types<EmbeddedKind, HttpKind>;
// Gives the typed suites readable names, such as BackendTest/Http, where GoogleTest would
// otherwise number them.
struct KindNames {
    template <class T>
    static std::string GetName(int) {
        return T::NAME;
    }
};
TYPED_TEST_SUITE(BackendTest, Kinds, KindNames);

TYPED_TEST(BackendTest, RecordOperationsCompleteOnlyInPoll) {
    Backend& b = *this->_me;
    const std::string me = this->Account(b);
    ASSERT_FALSE(me.empty());
    EXPECT_FALSE(b.SessionToken().empty()) << "the new account's session is kept";

    // These three are written only by the callback, so they record whether it ran, on which thread
    // and with what answer.
    bool called = false;
    std::thread::id where;
    json created;
    b.Create(
        "EditStage",
        testlayouts::Proven({{"account", me},
                             {"stageName", "AB"},
                             {"stageData", testlayouts::Layout(1)},
                             {"tryNum", 0},
                             {"likeNum", 0},
                             {"recommend", 0},
                             {"isDelete", false}}),
        [&](const json& r) {
            called = true;
            where = std::this_thread::get_id();
            created = r;
        },
        nullptr);
    // WaitIdle lets the request finish without delivering it. That separates completion from
    // delivery: called must still be false here and may turn true only in the Poll that follows.
    ASSERT_TRUE(b.WaitIdle(std::chrono::seconds(10)));
    EXPECT_FALSE(called) << "callbacks wait for the frame loop";
    b.Poll();
    ASSERT_TRUE(called);
    EXPECT_EQ(where, std::this_thread::get_id());
    const std::string id = created["objectId"];

    std::optional<json> saved;
    // Increment sends a change rather than a value, so the server side does the adding: both
    // counters were created as 0 and the answer must already show 1.
    b.Save(
        "EditStage", id, {{"tryNum", Backend::Increment(1)}, {"recommend", Backend::Increment(1)}},
        [&](const json& r) { saved = r; }, nullptr);
    this->Frames(b, [&] { return saved.has_value(); });
    EXPECT_EQ((*saved)["tryNum"], 1);
    EXPECT_EQ((*saved)["recommend"], 1);

    std::optional<json> fetched;
    b.Fetch(
        "EditStage", id, [&](const json& r) { fetched = r; }, nullptr);
    this->Frames(b, [&] { return fetched.has_value(); });
    EXPECT_EQ((*fetched)["stageName"], "AB");
    EXPECT_EQ((*fetched)["tryNum"], 1);

    std::optional<BackendQueryResult> found;
    // Both conditions must hold for a record to match. The stage named "AB" satisfies the pattern
    // because any text may precede the B, and as the store is new for each test it is the only
    // match.
    BackendQuery q{"EditStage", {{"isDelete", false}, {"stageName", {{"$regex", "^.*B"}}}}, "-recommend", 100, true,
                   {}};
    b.Find(
        q, [&](const BackendQueryResult& r) { found = r; }, nullptr);
    this->Frames(b, [&] { return found.has_value(); });
    ASSERT_EQ(found->results.size(), 1u);
    EXPECT_EQ(found->results[0]["objectId"], id);
    EXPECT_EQ(found->count, 1);
}

TYPED_TEST(BackendTest, ErrorsReachTheErrorCallback) {
    Backend& b = *this->_me;
    const std::string me = this->Account(b);
    std::optional<BackendError> missing;
    // A lookup of an id that does not exist must end in the error callback with code 101. The
    // success callback reports a test failure if it is called at all.
    b.Fetch(
        "EditStage", "ZZZZZZZZZZ", [](const json&) { ADD_FAILURE() << "no such record"; },
        [&](const BackendError& e) { missing = e; });
    this->Frames(b, [&] { return missing.has_value(); });
    EXPECT_EQ(missing->code, 101);

    // Another player's session cannot withdraw my stage.
    json stage = this->CreateSync(
        b, "EditStage",
        testlayouts::Proven(
            {{"account", me}, {"stageName", "MINE"}, {"stageData", testlayouts::Layout(2)}, {"isDelete", false}}));
    Backend& other = *this->_other;
    this->Account(other);
    std::optional<BackendError> refused;
    // The other backend has a session of its own, so the store knows who is asking and refuses the
    // change to a record owned by a different account with code 119.
    other.Save("EditStage", stage["objectId"], {{"isDelete", true}}, nullptr,
               [&](const BackendError& e) { refused = e; });
    this->Frames(other, [&] { return refused.has_value(); });
    EXPECT_EQ(refused->code, 119);

    // Empty callbacks are allowed: nothing is called, nothing breaks.
    b.Fetch("EditStage", "ZZZZZZZZZZ", nullptr, nullptr);
    // With no callback there is no flag for Frames to watch, so the test waits for the request to
    // finish and then delivers it by hand.
    ASSERT_TRUE(b.WaitIdle(std::chrono::seconds(10)));
    b.Poll();
}

TYPED_TEST(BackendTest, FunctionsAnswerTheirResultOrTheirRefusal) {
    Backend& b = *this->_me;
    const std::string me = this->Account(b);
    Backend& other = *this->_other;
    this->Account(other);
    const json stage = this->CreateSync(
        b, "EditStage",
        testlayouts::Proven(
            {{"account", me}, {"stageName", "MINE"}, {"stageData", testlayouts::Layout(3)}, {"isDelete", false}}));
    // Runs one server function for the same stage as either player. Of the returned pair, the
    // first part is set on success and the second on refusal, so a caller asserts the part it
    // expects before reading it.
    auto call = [&](Backend& who, const std::string& function) {
        std::optional<json> result;
        std::optional<BackendError> refused;
        who.Call(
            function, {{"stage", stage["objectId"]}}, [&](const json& r) { result = r; },
            [&](const BackendError& e) { refused = e; });
        this->Frames(who, [&] { return result || refused; });
        return std::make_pair(result, refused);
    };
    const auto own = call(b, "makerClear");
    ASSERT_TRUE(own.first);
    // The uploader gets the clear without any tries, while the other player, who has not tried the
    // stage, is refused below.
    EXPECT_EQ(*own.first, json({{"clearMoves", testlayouts::CLEAR_MOVES}, {"clearStep", testlayouts::CLEAR_STEP}}));
    const auto locked = call(other, "makerClear");
    ASSERT_TRUE(locked.second);
    EXPECT_EQ(locked.second->code, 119);
    // The reason is checked as well as the code, because an unknown function name is refused with
    // the same 119.
    EXPECT_NE(locked.second->message.find("tried it 5 times"), std::string::npos) << locked.second->message;
    const auto unknown = call(b, "noSuchFunction");
    ASSERT_TRUE(unknown.second);
    EXPECT_EQ(unknown.second->code, 119);
}

TYPED_TEST(BackendTest, DestroyingWithRequestsInFlightCallsNothing) {
    bool called = false;
    // Twenty requests without a single Poll make it likely that some are queued, some running and
    // some finished when the backend is destroyed; none of these may reach a callback.
    for (int i = 0; i < 20; ++i) {
        this->_me->Create(
            "Account", {{"isDelete", false}}, [&](const json&) { called = true; },
            [&](const BackendError&) { called = true; });
    }
    // The callbacks hold a reference to a local variable, so a destructor that delivered
    // leftovers, or a late call from a worker, could write to memory that is no longer valid.
    this->_me.reset();
    EXPECT_FALSE(called);
}

TEST(BackendEmbeddedTest, ItsFilesAreTheOwnersOnly) {
    const std::string dir = MakeTempDir();
    // The first round lets Open create the file, the second opens one whose permissions are
    // already too wide. Both must end with the same owner-only mode.
    for (const bool existing : {false, true}) {
        const std::string path = dir + (existing ? "/old.sqlite" : "/new.sqlite");
        if (existing) {
            // A file from a build that made it readable by everyone.
            { auto first = online::EmbeddedBackend::Open(path); }
            // The first backend is closed by now, and SQLite normally removes the -wal and -shm
            // files on a clean close, so chmod may find nothing there and its result is ignored.
            for (const char* suffix : {"", "-wal", "-shm"}) ::chmod((path + suffix).c_str(), 0644);
        }
        auto b = online::EmbeddedBackend::Open(path);
        ASSERT_TRUE(b) << b.Error();
        // The write makes SQLite create its -wal file, which the loop below needs to find. The
        // backend stays open during the check because closing it could remove that file again.
        b.Value()->Create("Account", {{"isDelete", false}}, nullptr, nullptr);
        ASSERT_TRUE(b.Value()->WaitIdle(std::chrono::seconds(10)));
        for (const char* suffix : {"", "-wal"}) {
            struct stat st {};
            ASSERT_EQ(::stat((path + suffix).c_str(), &st), 0) << path << suffix;
            EXPECT_EQ(st.st_mode & 0777, 0600u) << path << suffix;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(BackendHttpTest, TimeoutsAndRefusedConnectionsAreErrorsWithoutRetry) {
    SilentPeer silent;
    // The request's own limit of 300 ms is far below the 20 seconds that WaitIdle allows, so the
    // error has to come from the backend giving up and not from the test.
    online::HttpBackend slow({"http://127.0.0.1:" + std::to_string(silent.Port()), "/parse", APP_ID, REST_KEY,
                              std::chrono::milliseconds(300)});
    std::optional<BackendError> timedOut;
    slow.Fetch("EditStage", "AAAAAAAAAA", nullptr, [&](const BackendError& e) { timedOut = e; });
    ASSERT_TRUE(slow.WaitIdle(std::chrono::seconds(20)));
    slow.Poll();
    ASSERT_TRUE(timedOut);
    EXPECT_EQ(timedOut->code, online::BackendErrorCode::CONNECTION_FAILED);

    // A port nobody listens on: the silent peer's, once it is closed.
    int closedPort;
    {
        SilentPeer gone;
        // The port number is copied out because it is needed after the closing brace destroys the
        // peer and frees the port.
        closedPort = gone.Port();
    }
    online::HttpBackend down(
        {"http://127.0.0.1:" + std::to_string(closedPort), "/parse", APP_ID, REST_KEY, std::chrono::seconds(2)});
    std::optional<BackendError> refused;
    down.Create("Account", {{"isDelete", false}}, nullptr, [&](const BackendError& e) { refused = e; });
    ASSERT_TRUE(down.WaitIdle(std::chrono::seconds(20)));
    down.Poll();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, online::BackendErrorCode::CONNECTION_FAILED);
}

// Refusals by the record server keep its reason; an answer that is not the protocol's (here the
// web root's plain page outside the record routes) counts as reaching no record server.
TEST(BackendHttpTest, RefusalsAndAnswersFromNoRecordServerAreTold) {
    const std::string dir = MakeTempDir();
    std::filesystem::create_directories(dir + "/site");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the server starts.
    std::ofstream(dir + "/site/index.html") << "<!doctype html>";
    {
        // The inner scope ends the server process before the directory holding its database and
        // web root is removed.
        servertest::ServerProcess server(
            {"--db", "sqlite:" + dir + "/s.sqlite", "--threads", "8", "--web-root", dir + "/site"},
            {std::string("VANTILE_APP_ID=") + APP_ID, "VANTILE_REST_KEY=right"});
        ASSERT_TRUE(server.Started());
        struct Case {
            const char* what;
            const char* mountPath;
            const char* restKey;
            int code;
            const char* message;
        };
        // Each row breaks one thing only: the first uses the right route with a wrong key, the
        // second the right key with a path that has no record routes. The message is compared in
        // full, so the HTTP status is part of what is checked.
        const Case cases[] = {
            {"wrong keys", "/parse", "wrong", online::BackendErrorCode::OTHER_CAUSE, "unauthorized"},
            {"no record routes there", "/site", "right", online::BackendErrorCode::CONNECTION_FAILED,
             "no record server answered (HTTP 404)"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            online::HttpBackend b({"http://127.0.0.1:" + std::to_string(server.Port()), c.mountPath, APP_ID, c.restKey,
                                   std::chrono::seconds(10)});
            std::optional<BackendError> err;
            b.Find({"EditStage", json::object(), "", {}, false, {}}, nullptr, [&](const BackendError& e) { err = e; });
            ASSERT_TRUE(b.WaitIdle(std::chrono::seconds(20)));
            b.Poll();
            ASSERT_TRUE(err);
            EXPECT_EQ(err->code, c.code);
            EXPECT_EQ(err->message, c.message);
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
