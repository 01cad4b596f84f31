// Reports and moderation on a real vantile-server, on each store: one report per account and
// stage, a stage hidden from all but its maker once enough accounts report it (answer cache
// included), and the operator's admin command.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServerProcess.h"
#include "TestClient.h"
#include "TestDatabases.h"
#include "TestLayouts.h"

namespace {

using nlohmann::json;
using servertest::ServerProcess;

constexpr const char* APP_ID = "moderation-app-id";
constexpr const char* REST_KEY = "moderation-rest-key-0c4e";
// Passed to the server as well as used for the loops and the expected report count below, so the
// two sides change together.
constexpr int REPORTS_TO_HIDE = 3;

// A status of 0 means that no answer came at all. The body is then null, and the same fields serve
// for error answers.
struct Reply {
    int status = 0;
    json body;
};

struct Player {
    std::string id;
    std::string token;
};

// The status stays -1 if the command could not be run or did not exit normally, so it cannot be
// mistaken for an exit code.
struct Command {
    int status = -1;
    std::string out;
};

// Runs each test once per store, with a new database, directory and server every time. The tests
// act through Send() as players and through Admin() as the operator, and both work on the same
// database.
class ModerationTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        _db =
            GetParam() == "sqlite" ? servertest::SqliteDatabase() : servertest::PostgresDatabase("vantile_moderation_");
        // Skipping here leaves out the test body, but TearDown still runs, which is why it checks
        // what was set up.
        if (_db.url.empty()) GTEST_SKIP() << "no PostgreSQL here (run under scripts/with-postgres.sh)";
        char tmpl[] = "/tmp/vantile-moderation-test.XXXXXX";
        _dir = mkdtemp(tmpl);
        _config = _dir + "/server.conf";
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the server reads it. The master key is there for the admin command,
        // which gets the same file.
        std::ofstream(_config) << "VANTILE_APP_ID=" << APP_ID << "\nVANTILE_REST_KEY=" << REST_KEY
                               << "\nVANTILE_MASTER_KEY=moderation-master-key\n";
        // The keys come from the config file, so no environment is passed. Rate limits are off
        // because a test makes several accounts and stages in quick succession.
        _server = std::make_unique<ServerProcess>(
            servertest::WithoutRateLimits(
                {"--db", _db.url, "--config", _config, "--reports-to-hide", std::to_string(REPORTS_TO_HIDE)}),
            std::vector<std::string>{});
        ASSERT_TRUE(_server->Started()) << _server->ErrorOutput();
    }

    void TearDown() override {
        // The server goes first, since it still uses the database and the directory that are
        // removed next.
        _server.reset();
        if (_db.drop) _db.drop();
        if (!_dir.empty()) std::filesystem::remove_all(_dir);
    }

    static httplib::Headers Keys(const std::string& session = "") {
        return servertest::ParseKeys(APP_ID, REST_KEY, session);
    }

    // Opens a new connection for each request. Anything other than "GET" or "PUT" is sent as a
    // POST, and `body` is ignored for a GET.
    Reply Send(const std::string& method, const std::string& path, const json& body, const std::string& session) {
        httplib::Client c("127.0.0.1", _server->Port());
        c.set_read_timeout(20, 0);
        httplib::Result r = method == "GET"   ? c.Get(path.c_str(), Keys(session))
                            : method == "PUT" ? c.Put(path.c_str(), Keys(session), body.dump(), "application/json")
                                              : c.Post(path.c_str(), Keys(session), body.dump(), "application/json");
        if (!r) return {};
        // Parsing without exceptions turns an answer that is not JSON into a discarded value, so
        // its status can still be checked.
        return {r->status, json::parse(r->body, nullptr, false)};
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a
    // failure the test goes on, possibly with an empty id and token.
    Player NewPlayer() {
        Reply r = Send("POST", "/parse/classes/Account", {{"isDelete", false}}, "");
        EXPECT_EQ(r.status, 201) << r.body.dump();
        return {r.body.value("objectId", ""), r.body.value("sessionToken", "")};
    }

    // Returns the object id, which the requests use. The admin command is given `code` instead, so
    // the tests keep the codes distinct.
    std::string NewStage(const Player& maker, const std::string& code, const std::string& name) {
        json body = testlayouts::Proven({{"account", maker.id},
                                         {"code", code},
                                         {"stageName", name},
                                         {"editorName", "MAKER"},
                                         {"stageData", testlayouts::Layout(name)},
                                         {"tryNum", 0},
                                         {"clearNum", 0},
                                         {"likeNum", 0},
                                         {"recommend", 0},
                                         {"isDelete", false}});
        Reply r = Send("POST", "/parse/classes/EditStage", body, maker.token);
        EXPECT_EQ(r.status, 201) << r.body.dump();
        return r.body.value("objectId", "");
    }

    // The account is sent separately from the session, so that a test can report in another
    // account's name.
    Reply Report(const std::string& stage, const std::string& account, const std::string& session) {
        return Send("POST", "/parse/classes/StageReport", {{"stage", stage}, {"account", account}}, session);
    }

    // The object ids a query of stages answers to `session`, as the game's list and search ask.
    std::vector<std::string> Listed(const json& where, const std::string& session) {
        // The filter is JSON with quotes and braces and has to be encoded for the URL. The limit
        // is far above the number of stages in a test, so a stage missing from the answer was left
        // out and not cut off.
        Reply r = Send("GET",
                       "/parse/classes/EditStage?order=-recommend&limit=100&where=" +
                           httplib::detail::encode_query_param(where.dump()),
                       {}, session);
        EXPECT_EQ(r.status, 200) << r.body.dump();
        std::vector<std::string> ids;
        for (const auto& s : r.body.value("results", json::array())) ids.push_back(s.value("objectId", ""));
        return ids;
    }

    // The shell splits `words`, so one string can carry a subcommand with its arguments. Error
    // output is merged into `out`, which lets the tests look for messages there.
    Command Admin(const std::string& words, const std::string& config = "") const {
        const std::string line = ServerProcess::Binary() + " admin --config " + (config.empty() ? _config : config) +
                                 " --db '" + _db.url + "' " + words + " 2>&1";
        Command c;
        FILE* p = popen(line.c_str(), "r");
        if (!p) return c;
        char buf[4096];
        // Reads until the command closes its output. Closing the pipe earlier could break off a
        // command that is still writing.
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) c.out.append(buf, n);
        const int status = pclose(p);
        // pclose returns a wait status and not the exit code, so it has to be decoded first.
        c.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return c;
    }

    static bool Has(const std::vector<std::string>& ids, const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    servertest::Database _db;
    std::string _dir;
    std::string _config;
    std::unique_ptr<ServerProcess> _server;
};

TEST_P(ModerationTest, OneReportPerAccountAndStageAndTheBadOnesRefused) {
    const Player maker = NewPlayer(), reporter = NewPlayer(), other = NewPlayer();
    const std::string stage = NewStage(maker, "REPT01", "REPORTED");

    Reply first = Report(stage, reporter.id, reporter.token);
    EXPECT_EQ(first.status, 201) << first.body.dump();
    // `status` is the HTTP status and `code` the error number inside the answer's body.
    struct Case {
        const char* what;
        std::string stage, account, session;
        int status, code;
    };
    // The first case needs the accepted report above. The last two use an account that has
    // reported nothing, so the refusal can only come from the stage id.
    const Case cases[] = {
        {"the same account again", stage, reporter.id, reporter.token, 400, 137},
        {"a maker's own stage", stage, maker.id, maker.token, 400, 119},
        {"in another account's name", stage, other.id, reporter.token, 400, 119},
        {"without a session", stage, reporter.id, "", 400, 119},
        {"a stage that is not there", "ZZZZZZZZZZ", other.id, other.token, 404, 101},
        {"a stage id that is no id", "../x", other.id, other.token, 404, 101},
    };
    for (const auto& c : cases) {
        Reply r = Report(c.stage, c.account, c.session);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body.dump();
        // A body without a code reads as 0, which none of the cases expects.
        EXPECT_EQ(r.body.value("code", 0), c.code) << c.what << ": " << r.body.dump();
    }
    Reply again = Report(stage, reporter.id, reporter.token);
    EXPECT_NE(again.body.value("error", "").find("already reported"), std::string::npos) << again.body.dump();

    // Moderation is the server's: neither a create nor the maker's save may set it.
    json forged = testlayouts::Proven({{"account", maker.id},
                                       {"code", "FORG01"},
                                       {"stageName", "FORGED"},
                                       {"stageData", testlayouts::Layout("FORGED")},
                                       {"reviewed", true}});
    EXPECT_EQ(Send("POST", "/parse/classes/EditStage", forged, maker.token).body.value("code", 0), 105);
    // Even false is refused, although the stage has one report of the three needed and is not
    // hidden.
    EXPECT_EQ(Send("PUT", "/parse/classes/EditStage/" + stage, {{"hidden", false}}, maker.token).status, 400);
}

TEST_P(ModerationTest, EnoughReportsHideAStageFromAllButItsMakerAndTheCacheServesNoneOfIt) {
    const Player maker = NewPlayer();
    const std::string stage = NewStage(maker, "HIDE01", "HIDDEN SOON");
    const std::string kept = NewStage(maker, "KEEP01", "STAYS");
    std::vector<Player> reporters;
    // One more than the threshold: the extra player reports after the operator has restored the
    // stage.
    for (int i = 0; i < REPORTS_TO_HIDE + 1; ++i) reporters.push_back(NewPlayer());
    const json list = {{"isDelete", false}};
    // Matches "HIDDEN SOON" and not "STAYS", so this search has to come back empty once the stage
    // is hidden.
    const json search = {{"stageName", {{"$regex", "HIDDEN"}}}, {"isDelete", false}};

    // Below the threshold it shows to everyone; the answers are now in the cache.
    for (int i = 0; i + 1 < REPORTS_TO_HIDE; ++i) {
        // With a threshold of 3 the loop runs for 0 and 1, which leaves the stage one report
        // short.
        ASSERT_EQ(Report(stage, reporters[size_t(i)].id, reporters[size_t(i)].token).status, 201);
    }
    for (const std::string& session : {std::string(), reporters[0].token, maker.token}) {
        EXPECT_TRUE(Has(Listed(list, session), stage));
        EXPECT_TRUE(Has(Listed(search, session), stage));
    }

    // Index 2 for a threshold of 3: the report that hides the stage.
    const Player& last = reporters[size_t(REPORTS_TO_HIDE - 1)];
    ASSERT_EQ(Report(stage, last.id, last.token).status, 201);
    // The maker asks first, so an answer of theirs is in the cache before the others ask.
    EXPECT_TRUE(Has(Listed(list, maker.token), stage));
    EXPECT_TRUE(Has(Listed(search, maker.token), stage));
    const Reply own = Send("GET", "/parse/classes/EditStage/" + stage, {}, maker.token);
    EXPECT_EQ(own.status, 200);
    // The maker's own copy says that it is hidden, so the listings above show the exception for
    // the maker and not a report that had no effect.
    EXPECT_EQ(own.body.value("hidden", false), true) << own.body.dump();
    // No session, two accounts that reported the stage, and a token that belongs to nobody and
    // must not open more than no session does.
    for (const std::string& session : {std::string(), reporters[0].token, last.token, std::string("r:not-a-session")}) {
        // Asked twice because the first answer may be stored in the cache and the second one
        // served from it.
        for (int ask = 0; ask < 2; ++ask) {
            const auto listed = Listed(list, session);
            EXPECT_FALSE(Has(listed, stage)) << "asked with session '" << session << "'";
            // The other stage must still be listed, or an empty answer to everything would pass as
            // well.
            EXPECT_TRUE(Has(listed, kept));
            EXPECT_TRUE(Listed(search, session).empty());
            // Asking for the stage by its id must not be a way around the hiding.
            EXPECT_TRUE(Listed({{"objectId", stage}}, session).empty());
        }
        EXPECT_EQ(Send("GET", "/parse/classes/EditStage/" + stage, {}, session).status, 404);
    }
    // Two stages exist and one is hidden. A count of 2 would give away the hidden one even without
    // listing it.
    Reply counted = Send("GET", "/parse/classes/EditStage?limit=0&count=1", {}, "");
    EXPECT_EQ(counted.body.value("count", -1), 1) << counted.body.dump();

    // The operator's review: listed with its count, restored, and from then on kept in sight.
    Command reported = Admin("reported");
    ASSERT_EQ(reported.status, 0) << reported.out;
    // `out` holds the error output too, so the command must print its JSON and nothing else for
    // this to parse.
    const json shown = json::parse(reported.out, nullptr, false);
    ASSERT_TRUE(shown.contains("reported")) << reported.out;
    ASSERT_EQ(shown["reported"].size(), 1u) << reported.out;
    EXPECT_EQ(shown["reported"][0]["objectId"], stage);
    EXPECT_EQ(shown["reported"][0]["reports"], REPORTS_TO_HIDE);
    EXPECT_EQ(shown["reported"][0]["hidden"], true);

    ASSERT_EQ(Admin("restore HIDE01").status, 0);
    // The same query was answered without the stage a moment ago, so this also shows that a change
    // made by a separate process reaches the running server's answers.
    EXPECT_TRUE(Has(Listed(list, ""), stage));
    const Player& extra = reporters.back();
    // The fourth report, one above the threshold, which would hide a stage that had not been
    // reviewed.
    ASSERT_EQ(Report(stage, extra.id, extra.token).status, 201);
    EXPECT_TRUE(Has(Listed(list, ""), stage)) << "a reviewed stage stays in sight";
    EXPECT_EQ(Send("GET", "/parse/classes/EditStage/" + stage, {}, "").status, 200);

    // Hidden by hand, with no report at all.
    ASSERT_EQ(Admin("hide KEEP01").status, 0);
    // This account made no report on the stage, so the hiding comes from the command alone.
    EXPECT_FALSE(Has(Listed(list, reporters[0].token), kept));
    EXPECT_TRUE(Has(Listed(list, maker.token), kept));
}

TEST_P(ModerationTest, AdminWithdrawsAnAccountsStagesAndGivesNamesBackTheirDefaults) {
    const Player maker = NewPlayer(), bystander = NewPlayer();
    const std::string one = NewStage(maker, "WDRW01", "RUDE ONE");
    const std::string two = NewStage(maker, "WDRW02", "RUDE TWO");
    // A stage of another account, which the withdrawal below must leave alone.
    const std::string theirs = NewStage(bystander, "FINE01", "FINE");
    ASSERT_EQ(Send("POST", "/parse/classes/BaseRanking", {{"account", maker.id}, {"name", "RUDE"}}, maker.token).status,
              201);

    // The command is given just a stage code, yet the ranking entry of that stage's maker has to
    // change as well.
    Command renamed = Admin("default-name WDRW01");
    ASSERT_EQ(renamed.status, 0) << renamed.out;
    Reply stage = Send("GET", "/parse/classes/EditStage/" + one, {}, "");
    EXPECT_EQ(stage.body.value("stageName", ""), "MY STAGE");
    EXPECT_EQ(stage.body.value("editorName", ""), "VANTILE");
    Reply ranking = Send(
        "GET",
        "/parse/classes/BaseRanking?where=" + httplib::detail::encode_query_param(json{{"account", maker.id}}.dump()),
        {}, "");
    ASSERT_EQ(ranking.body["results"].size(), 1u) << ranking.body.dump();
    EXPECT_EQ(ranking.body["results"][0]["name"], "VANTILE");

    // Takes the account id here, not a stage code, and has to reach both of the maker's stages.
    Command withdrawn = Admin("withdraw-account " + maker.id);
    ASSERT_EQ(withdrawn.status, 0) << withdrawn.out;
    auto codes = json::parse(withdrawn.out, nullptr, false)["withdrawn"].get<std::vector<std::string>>();
    // Sorted first, so the test does not depend on the order in which the stages were withdrawn.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"WDRW01", "WDRW02"})) << withdrawn.out;
    const auto live = Listed({{"isDelete", false}}, "");
    EXPECT_FALSE(Has(live, one));
    EXPECT_FALSE(Has(live, two));
    EXPECT_TRUE(Has(live, theirs));

    // Refusals: no key in the config, a key on the command line, unknown stages and accounts.
    const std::string keyless = _dir + "/keyless.conf";
    // The same file as the server's but without the master key line, so the missing key is the one
    // reason for a refusal.
    std::ofstream(keyless) << "VANTILE_APP_ID=" << APP_ID << "\nVANTILE_REST_KEY=" << REST_KEY << "\n";
    const Command noKey = Admin("reported", keyless);
    EXPECT_EQ(noKey.status, 2);
    EXPECT_NE(noKey.out.find("VANTILE_MASTER_KEY"), std::string::npos) << noKey.out;
    // Status 2 stands for a command that is wrong in itself, such as a bad option, a missing
    // argument or an unknown word. A well-formed command whose stage or account does not exist
    // ends with 1.
    EXPECT_EQ(Admin("--master-key x reported").status, 2);
    EXPECT_EQ(Admin("hide NOSUCH").status, 1);
    EXPECT_EQ(Admin("withdraw-account ZZZZZZZZZZ").status, 1);
    EXPECT_EQ(Admin("hide").status, 2);
    EXPECT_EQ(Admin("erase-everything").status, 2);
}

// The lambda uses the store's name as the suffix of the test name. GoogleTest requires such
// suffixes to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Stores, ModerationTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& param) { return param.param; });

}  // namespace
