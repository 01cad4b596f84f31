// Access rules as other players would try them, on a real SQLite store; kept answers on both storages.
#include "store/RecordService.h"

#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "core/rules/Base64.h"
#include "core/rules/Define.h"

#include "StoreTestSupport.h"
#include "TestLayouts.h"
#include "support/StageSolutions.h"

namespace {

using nlohmann::json;
using store::RecordService;
namespace code = store::ServiceCode;

// Drives a RecordService over a real store as two players: _me, who owns one sponsor, one
// leaderboard entry and one stage with its counters at 0, and _other, who starts with nothing but
// an account. SetUp makes these records anew for each test, and the tests then write with one of
// the two session tokens. Where a table of cases is used, its rows run in order on the same store,
// so a row can depend on those before it. The typed tests further down inherit all this and change
// only the storage, through MakeHandle.
class RecordServiceTest : public ::testing::Test {
protected:
    // SetUp asks this for the store, so a derived fixture can put the same records on another
    // storage. A null handle means that the storage is not there, and the test is skipped.
    virtual std::unique_ptr<storetest::StoreHandle> MakeHandle() { return storetest::MakeSqliteStore(); }

    void SetUp() override {
        _handle = MakeHandle();
        if (!_handle) GTEST_SKIP() << "PostgreSQL is not available (set VANTILE_TEST_PG)";
        RecordService::Limits limits;
        limits.rankingProof = store::RankingProof::FromStageList(stagesolutions::StageListText()).Value();
        _service = std::make_unique<RecordService>(_handle->Store(), limits);
        std::tie(_me, _myToken) = NewAccount();
        std::tie(_other, _otherToken) = NewAccount();
        _sponsor = Made("Sponsor", {{"account", _me}, {"sponsorName", "ME"}, {"isDelete", false}});
        _ranking = Made("BaseRanking", {{"account", _me}, {"name", "ME"}, {"isDelete", false}});
        // A service with these limits refuses a stage that comes without moves clearing it, so the
        // body goes through testlayouts::Proven first.
        _stage = Made("EditStage", testlayouts::Proven({{"account", _me},
                                                        {"code", "ABCDEF"},
                                                        {"stageName", "S"},
                                                        {"editorName", "E"},
                                                        {"stageData", testlayouts::Layout(1)},
                                                        {"tryNum", 0},
                                                        {"clearNum", 0},
                                                        {"likeNum", 0},
                                                        {"recommend", 0},
                                                        {"isDelete", false}}));
    }

    // Signs up with an empty token, since no session exists before the account does. Returns the
    // new account's id and then its session token, the order in which SetUp ties them.
    std::pair<std::string, std::string> NewAccount() {
        auto made = _service->Create("", "Account", {{"isDelete", false}});
        EXPECT_TRUE(made.Ok());
        return {made.Value()["objectId"], made.Value()["sessionToken"]};
    }

    // Creates with _myToken, whatever the body says about its owner. A refusal fails the test but
    // does not stop it, and the caller then goes on with an empty id.
    std::string Made(const std::string& cls, const json& body) {
        auto made = _service->Create(_myToken, cls, body);
        EXPECT_TRUE(made.Ok()) << cls << ": " << (made.Ok() ? "" : made.Error().message);
        return made.Ok() ? made.Value()["objectId"].get<std::string>() : "";
    }

    int SaveCode(const std::string& token, const std::string& cls, const std::string& id, const json& body) {
        auto r = _service->Save(token, cls, id, body);
        return r.Ok() ? 0 : r.Error().code;
    }

    static json Inc(int n) { return {{"__op", "Increment"}, {"amount", n}}; }

    // An absent limit differs from a number: the service then returns at most 100 records. Skip is
    // no parameter here; a test that needs it sets the field on the result.
    static store::FindRequest Request(const std::string& cls, const json& where, const std::string& order = "",
                                      std::optional<int64_t> limit = std::nullopt, bool count = false) {
        store::FindRequest r;
        r.className = cls;
        r.where = where;
        r.order = order;
        r.limit = limit;
        r.count = count;
        return r;
    }

    std::unique_ptr<storetest::StoreHandle> _handle;
    std::unique_ptr<RecordService> _service;
    std::string _me, _myToken, _other, _otherToken, _sponsor, _ranking, _stage;
};

TEST_F(RecordServiceTest, AccountCreationGivesAWorkingSession) {
    auto made = _service->Create("", "Account", {{"isDelete", false}});
    ASSERT_TRUE(made.Ok());
    EXPECT_EQ(made.Value().size(), 3u) << made.Value().dump();
    EXPECT_EQ(made.Value()["sessionToken"].get<std::string>().rfind("r:", 0), 0u);
    // The token itself is not what the store keeps.
    EXPECT_FALSE(_handle->Store().FindSession(made.Value()["sessionToken"]).Ok());
}

// The rows build on one another. The other player's try comes before the like, since a like
// without an earlier try would count nothing, and the two accepted saves of isDelete close the
// table, after the rows that use the stage and the account.
TEST_F(RecordServiceTest, SavesByOwnerAndByOtherPlayers) {
    struct Case {
        const char* what;
        bool mine;  // whose session sends it
        const char* cls;
        int target;  // 0 sponsor, 1 ranking, 2 stage, 3 my account
        json body;
        int expected;
    };
    // A like moves recommend by 5 and a try by 1, in the same save. A like by 100 is refused even
    // though its recommend of 500 fits that rate, because one save counts one like.
    const Case cases[] = {
        {"owner renames sponsor", true, "Sponsor", 0, {{"sponsorName", "NEW"}}, 0},
        {"other renames my sponsor", false, "Sponsor", 0, {{"sponsorName", "HACK"}}, code::OPERATION_FORBIDDEN},
        {"owner moves sponsor to another account",
         true,
         "Sponsor",
         0,
         {{"account", "XXXXXXXXXX"}},
         code::OPERATION_FORBIDDEN},
        {"owner sends a score",
         true,
         "BaseRanking",
         1,
         {{"name", "ME"}, {"stageMoves", stagesolutions::ShortestMoves()}},
         0},
        {"other lowers my score", false, "BaseRanking", 1, {{"score", 1}}, code::OPERATION_FORBIDDEN},
        {"owner increments score", true, "BaseRanking", 1, {{"score", Inc(-100)}}, code::OPERATION_FORBIDDEN},
        {"other withdraws my stage", false, "EditStage", 2, {{"isDelete", true}}, code::OPERATION_FORBIDDEN},
        {"other renames my stage", false, "EditStage", 2, {{"stageName", "X"}}, code::OPERATION_FORBIDDEN},
        {"owner rewrites layout",
         true,
         "EditStage",
         2,
         {{"stageData", testlayouts::Layout(2)}},
         code::OPERATION_FORBIDDEN},
        {"other tries", false, "EditStage", 2, {{"tryNum", Inc(1)}, {"recommend", Inc(1)}}, 0},
        {"other likes", false, "EditStage", 2, {{"likeNum", Inc(1)}, {"recommend", Inc(5)}}, 0},
        {"other unlikes", false, "EditStage", 2, {{"likeNum", Inc(-1)}, {"recommend", Inc(-5)}}, 0},
        {"other clears", false, "EditStage", 2, {{"clearNum", Inc(1)}}, 0},
        {"like by 100",
         false,
         "EditStage",
         2,
         {{"likeNum", Inc(100)}, {"recommend", Inc(500)}},
         code::OPERATION_FORBIDDEN},
        {"like without recommend", false, "EditStage", 2, {{"likeNum", Inc(1)}}, code::OPERATION_FORBIDDEN},
        {"recommend alone", false, "EditStage", 2, {{"recommend", Inc(50)}}, code::OPERATION_FORBIDDEN},
        {"try with wrong rate",
         false,
         "EditStage",
         2,
         {{"tryNum", Inc(1)}, {"recommend", Inc(5)}},
         code::OPERATION_FORBIDDEN},
        {"clear backwards", false, "EditStage", 2, {{"clearNum", Inc(-1)}}, code::OPERATION_FORBIDDEN},
        {"set a counter", false, "EditStage", 2, {{"likeNum", 1000}}, code::OPERATION_FORBIDDEN},
        {"owner sets a counter", true, "EditStage", 2, {{"recommend", 1000}}, code::OPERATION_FORBIDDEN},
        {"other deletes my account", false, "Account", 3, {{"isDelete", true}}, code::OPERATION_FORBIDDEN},
        {"other saves nothing on my stage", false, "EditStage", 2, json::object(), code::OPERATION_FORBIDDEN},
        {"unknown op", true, "EditStage", 2, {{"likeNum", {{"__op", "Delete"}}}}, code::OPERATION_FORBIDDEN},
        {"unknown field", true, "EditStage", 2, {{"color", "red"}}, code::INVALID_KEY_NAME},
        {"wrong type", true, "EditStage", 2, {{"isDelete", "yes"}}, code::INCORRECT_TYPE},
        {"fractional amount",
         false,
         "EditStage",
         2,
         {{"clearNum", {{"__op", "Increment"}, {"amount", 0.5}}}},
         code::INCORRECT_TYPE},
        {"owner withdraws stage", true, "EditStage", 2, {{"isDelete", true}}, 0},
        {"owner deletes account", true, "Account", 3, {{"isDelete", true}}, 0},
    };
    for (const auto& c : cases) {
        const std::string id = c.target == 0 ? _sponsor : c.target == 1 ? _ranking : c.target == 2 ? _stage : _me;
        EXPECT_EQ(SaveCode(c.mine ? _myToken : _otherToken, c.cls, id, c.body), c.expected) << c.what;
    }
    // A withdrawn stage can still be fetched by id. Its totals come from the four accepted counter
    // saves alone: the try gives recommend 1, the like lifts it to 6, the unlike brings it back to
    // 1 and the clear leaves it there.
    auto stage = _service->Fetch("EditStage", _stage).Value();
    EXPECT_EQ(stage["stageName"], "S");
    EXPECT_EQ(stage["tryNum"], 1);
    EXPECT_EQ(stage["likeNum"], 0);
    EXPECT_EQ(stage["clearNum"], 1);
    EXPECT_EQ(stage["recommend"], 1);
    // The owner sent moves but no score, so this total was worked out by the service from the
    // replay.
    EXPECT_EQ(_service->Fetch("BaseRanking", _ranking).Value()["score"], stagesolutions::ParTotal());
}

// A total is what the best clears replay to on the built-in stages, and nothing else.
TEST_F(RecordServiceTest, LeaderboardTotalsAreReplayedOnTheBuiltInStages) {
    const json honest = stagesolutions::ShortestMoves();
    const int par = stagesolutions::ParTotal();
    // Gives the honest moves with one level replaced, or left out when moves is null. A key that
    // is not there yet is added, so "01" and "101" come on top of the complete honest set and are
    // the sole reason for their refusal.
    auto with = [&](const std::string& level, const json& moves) {
        json m = honest;
        if (moves.is_null()) {
            m.erase(level);
        } else {
            m[level] = moves;
        }
        return m;
    };
    // Stage 1 is cleared by "LLL"; a slower clear with a wasted swipe back and forth costs steps.
    const std::string slowFirst = "RL" + honest["1"].get<std::string>();
    struct Case {
        const char* what;
        json body;
        int expected;
        int stored;  // the score afterwards when accepted
    };
    // Accepted rows change the stored entry for the ones after them. The honest total stores par,
    // the slower clear then replaces it with par + 2 although it is the longer way, and the rename
    // keeps that par + 2. A score may be left out, but one that is sent has to equal the replay,
    // as the refusal of par - 1 shows.
    const Case cases[] = {
        {"a total without moves", {{"score", par}}, code::VALIDATION_FAILED, 0},
        {"a forged total", {{"score", par - 1}, {"stageMoves", honest}}, code::VALIDATION_FAILED, 0},
        {"a stage missing", {{"score", par}, {"stageMoves", with("37", nullptr)}}, code::VALIDATION_FAILED, 0},
        {"moves that do not clear", {{"stageMoves", with("5", "L")}}, code::VALIDATION_FAILED, 0},
        {"moves going on after the clear",
         {{"stageMoves", with("1", honest["1"].get<std::string>() + "L")}},
         code::VALIDATION_FAILED,
         0},
        {"an unknown action", {{"stageMoves", with("9", "X")}}, code::VALIDATION_FAILED, 0},
        {"a stage that is not built in", {{"stageMoves", with("101", "L")}}, code::VALIDATION_FAILED, 0},
        {"a leading zero", {{"stageMoves", with("01", "L")}}, code::VALIDATION_FAILED, 0},
        {"moves that are not text", {{"stageMoves", with("3", 7)}}, code::VALIDATION_FAILED, 0},
        {"moves that are not an object", {{"stageMoves", "LLL"}}, code::VALIDATION_FAILED, 0},
        {"the honest total", {{"score", par}, {"stageMoves", honest}}, 0, par},
        {"the total left to the server", {{"stageMoves", with("1", slowFirst)}}, 0, par + 2},
        {"moves without any change of total", {{"name", "RENAMED"}}, 0, par + 2},
    };
    for (const auto& c : cases) {
        json body = c.body;
        EXPECT_EQ(SaveCode(_myToken, "BaseRanking", _ranking, body), c.expected) << c.what;
        if (c.expected == 0) {
            EXPECT_EQ(_service->Fetch("BaseRanking", _ranking).Value()["score"], c.stored) << c.what;
        }
    }
    // A new entry takes the same check, and the moves are never stored.
    json forged = {{"account", _me}, {"name", "F"}, {"score", 100}, {"stageMoves", with("2", "L")}};
    EXPECT_EQ(_service->Create(_myToken, "BaseRanking", forged).Error().code, code::VALIDATION_FAILED);
    auto made =
        _service->Create(_otherToken, "BaseRanking", {{"account", _other}, {"name", "H"}, {"stageMoves", honest}});
    ASSERT_TRUE(made.Ok()) << made.Error().message;
    const json stored = _service->Fetch("BaseRanking", made.Value()["objectId"]).Value();
    EXPECT_EQ(stored["score"], par);
    EXPECT_FALSE(stored.contains("stageMoves"));
    // A backend without the stage list takes no total at all.
    RecordService blind(_handle->Store());
    EXPECT_EQ(blind.Save(_myToken, "BaseRanking", _ranking, {{"stageMoves", honest}}).Error().code,
              code::VALIDATION_FAILED);
}

// Tries, likes and clears are counted per player, so a repeat is answered as a success with the
// unchanged counters and not as an error. Traced through the rows: the two players' tries bring
// recommend to 2, a like makes it 7, taking it back gives 2, and liking once more gives 7 again.
TEST_F(RecordServiceTest, EachPlayerCountsOnceAndRepeatsAnswerTheRecordAsItIs) {
    const json tryOnce = {{"tryNum", Inc(1)}, {"recommend", Inc(1)}};
    const json like = {{"likeNum", Inc(1)}, {"recommend", Inc(5)}};
    const json unlike = {{"likeNum", Inc(-1)}, {"recommend", Inc(-5)}};
    const json clear = {{"clearNum", Inc(1)}};
    struct Case {
        const char* what;
        bool mine;
        json body;
        int expected;   // error code, 0 for success
        // Only the counters named here are compared. Refused rows hold null, and the loop leaves
        // them before it is read.
        json counters;  // the answer's counters on success
    };
    const Case cases[] = {
        {"other likes before trying", false, like, 0, {{"likeNum", 0}, {"recommend", 0}}},
        {"other tries", false, tryOnce, 0, {{"tryNum", 1}, {"recommend", 1}}},
        {"other tries again", false, tryOnce, 0, {{"tryNum", 1}, {"recommend", 1}}},
        {"owner tries", true, tryOnce, 0, {{"tryNum", 2}, {"recommend", 2}}},
        {"other likes", false, like, 0, {{"likeNum", 1}, {"recommend", 7}}},
        {"other likes again", false, like, 0, {{"likeNum", 1}, {"recommend", 7}}},
        {"other takes it back", false, unlike, 0, {{"likeNum", 0}, {"recommend", 2}}},
        {"other takes it back again", false, unlike, 0, {{"likeNum", 0}, {"recommend", 2}}},
        {"other likes once more", false, like, 0, {{"likeNum", 1}, {"recommend", 7}}},
        {"other clears", false, clear, 0, {{"clearNum", 1}}},
        {"other clears again", false, clear, 0, {{"clearNum", 1}}},
        {"try and like together",
         false,
         {{"tryNum", Inc(1)}, {"likeNum", Inc(1)}, {"recommend", Inc(6)}},
         code::OPERATION_FORBIDDEN,
         nullptr},
        {"a like with a withdrawal",
         true,
         {{"likeNum", Inc(1)}, {"recommend", Inc(5)}, {"isDelete", true}},
         code::OPERATION_FORBIDDEN,
         nullptr},
        {"recommend by nothing", false, {{"recommend", Inc(0)}}, code::OPERATION_FORBIDDEN, nullptr},
    };
    for (const auto& c : cases) {
        auto r = _service->Save(c.mine ? _myToken : _otherToken, "EditStage", _stage, c.body);
        // A wrong outcome ends the test, because the later rows count on the totals left by this
        // one.
        ASSERT_EQ(r.Ok() ? 0 : r.Error().code, c.expected) << c.what << (r.Ok() ? "" : ": " + r.Error().message);
        if (!r.Ok()) continue;
        for (const auto& [name, value] : c.counters.items()) EXPECT_EQ(r.Value()[name], value) << c.what << " " << name;
        EXPECT_TRUE(r.Value().contains("updatedAt")) << c.what;
    }
    auto stage = _service->Fetch("EditStage", _stage).Value();
    EXPECT_EQ(stage["tryNum"], 2);
    EXPECT_EQ(stage["likeNum"], 1);
    EXPECT_EQ(stage["clearNum"], 1);
    EXPECT_EQ(stage["recommend"], 7);
    // Still false: the save that mixed a like with the withdrawal was refused as a whole, and
    // neither part was written.
    EXPECT_EQ(stage["isDelete"], false);
}

// Tells the refusals apart: no token is forbidden, an unknown token is an invalid session, and a
// valid session on a missing record is not found. An id with a slash in it is answered like any
// other missing id.
TEST_F(RecordServiceTest, WritesNeedAValidSession) {
    const json like = {{"likeNum", Inc(1)}, {"recommend", Inc(5)}};
    EXPECT_EQ(SaveCode("", "EditStage", _stage, like), code::OPERATION_FORBIDDEN);
    EXPECT_EQ(SaveCode("r:00000000000000000000000000000000", "EditStage", _stage, like), code::INVALID_SESSION_TOKEN);
    EXPECT_EQ(SaveCode(_otherToken, "EditStage", "NOSUCHID00", like), code::OBJECT_NOT_FOUND);
    EXPECT_EQ(SaveCode(_otherToken, "EditStage", "bad/id", like), code::OBJECT_NOT_FOUND);
    // The like below counts only after this try; the two together bring recommend to 1 + 5 = 6.
    ASSERT_EQ(SaveCode(_otherToken, "EditStage", _stage, {{"tryNum", Inc(1)}, {"recommend", Inc(1)}}), 0);
    auto reply = _service->Save(_otherToken, "EditStage", _stage, like);
    ASSERT_TRUE(reply.Ok());
    EXPECT_EQ(reply.Value()["likeNum"], 1);
    EXPECT_EQ(reply.Value()["recommend"], 6);
    EXPECT_TRUE(reply.Value().contains("updatedAt"));
    EXPECT_EQ(reply.Value().size(), 3u);
}

// Rows hold the words me, other and ME in place of tokens and ids, which exist only once SetUp has
// run; the loop fills them in. The last two rows belong together: a second leaderboard entry is a
// duplicate, while a second sponsor for the same account is accepted.
TEST_F(RecordServiceTest, CreationRules) {
    struct Case {
        const char* what;
        const char* token;  // "me", "other", ""
        const char* cls;
        json body;
        int expected;
    };
    const Case cases[] = {
        {"sponsor for someone else",
         "me",
         "Sponsor",
         {{"account", "SOMEONEELS"}, {"sponsorName", "X"}},
         code::OPERATION_FORBIDDEN},
        {"sponsor without account", "me", "Sponsor", {{"sponsorName", "X"}}, code::OPERATION_FORBIDDEN},
        {"sponsor without session", "", "Sponsor", {{"account", "x"}}, code::OPERATION_FORBIDDEN},
        {"stage with preset likes", "me", "EditStage", {{"account", "ME"}, {"likeNum", 99}}, code::OPERATION_FORBIDDEN},
        {"stage with preset recommend",
         "me",
         "EditStage",
         {{"account", "ME"}, {"recommend", 1}},
         code::OPERATION_FORBIDDEN},
        {"unknown class", "me", "_Session", {{"account", "ME"}}, code::OPERATION_FORBIDDEN},
        {"unknown field", "me", "Sponsor", {{"account", "ME"}, {"admin", true}}, code::INVALID_KEY_NAME},
        {"set object id", "", "Account", {{"objectId", "AAAAAAAAAA"}}, code::INVALID_KEY_NAME},
        {"wrong type", "me", "BaseRanking", {{"account", "ME"}, {"score", "10"}}, code::INCORRECT_TYPE},
        {"op at creation", "me", "BaseRanking", {{"account", "ME"}, {"score", Inc(1)}}, code::INCORRECT_TYPE},
        {"total without moves", "me", "BaseRanking", {{"account", "ME"}, {"score", 100}}, code::VALIDATION_FAILED},
        // Refused as strangers before any replay of their moves.
        {"total without session",
         "",
         "BaseRanking",
         {{"account", "ME"}, {"stageMoves", {{"1", "L"}}}},
         code::OPERATION_FORBIDDEN},
        {"total for someone else",
         "other",
         "BaseRanking",
         {{"account", "ME"}, {"stageMoves", {{"1", "L"}}}},
         code::OPERATION_FORBIDDEN},
        {"huge text",
         "me",
         "Sponsor",
         {{"account", "ME"}, {"sponsorName", std::string(5000, 'x')}},
         code::INCORRECT_TYPE},
        {"not an object", "me", "Sponsor", json::array({1, 2}), code::INVALID_JSON},
        {"a second leaderboard entry",
         "me",
         "BaseRanking",
         {{"account", "ME"}, {"name", "TWO"}, {"isDelete", false}},
         code::DUPLICATE_VALUE},
        {"own sponsor", "me", "Sponsor", {{"account", "ME"}, {"sponsorName", "X"}}, 0},
    };
    for (const auto& c : cases) {
        json body = c.body;
        // The array body is left alone: value() throws on JSON that is not an object, and that row
        // has to reach the service as it is.
        if (body.is_object() && body.value("account", "") == "ME") body["account"] = _me;
        const std::string token = std::string(c.token) == "me"      ? _myToken
                                  : std::string(c.token) == "other" ? _otherToken
                                                                    : "";
        auto r = _service->Create(token, c.cls, body);
        EXPECT_EQ(r.Ok() ? 0 : r.Error().code, c.expected) << c.what;
    }
}

// Each text field holds at most what the game writes, counted in characters, not bytes.
TEST_F(RecordServiceTest, TextFieldsHoldAtMostWhatTheGameWrites) {
    struct Case {
        const char* cls;
        const char* field;
        size_t most;
    };
    const Case cases[] = {
        {"Sponsor", "sponsorName", Define::MAX_NAME_LENGTH},
        {"BaseRanking", "name", Define::MAX_NAME_LENGTH},
        {"EditStage", "stageName", Define::EDIT_STAGE_NAME_LENGTH},
        {"EditStage", "editorName", Define::MAX_NAME_LENGTH},
        {"EditStage", "code", Define::EDIT_STAGE_CODE_LENGTH},
    };
    const std::string twoBytes = "\xC3\xA9";  // one character in two bytes
    int layout = 100;
    for (const auto& c : cases) {
        for (const size_t length : {c.most, c.most + 1}) {
            std::string text;
            for (size_t i = 0; i < length; ++i) text += twoBytes;
            // I hold a leaderboard entry already, and an account holds one.
            const bool ranking = std::string(c.cls) == "BaseRanking";
            json body = {{"account", ranking ? _other : _me}, {c.field, text}};
            if (std::string(c.cls) == "EditStage") {
                // A stage needs a layout and moves that clear it, or it would be refused for those
                // and not for its text. Each stage asks for a layout number of its own, starting
                // well away from the fixture's 1.
                body["stageData"] = testlayouts::Layout(layout++);
                body = testlayouts::Proven(body);
            }
            // For the ranking both lengths go to the same account. The first create has filled its
            // one place, so the code expected for the longer name also shows that length is
            // checked before duplicates.
            auto r = _service->Create(ranking ? _otherToken : _myToken, c.cls, body);
            const std::string what = std::string(c.cls) + "." + c.field + " of " + std::to_string(length);
            if (length == c.most) {
                EXPECT_TRUE(r.Ok()) << what << ": " << r.Error().message;
                continue;
            }
            ASSERT_FALSE(r.Ok()) << what;
            EXPECT_EQ(r.Error().code, code::INCORRECT_TYPE) << what;
            EXPECT_EQ(r.Error().message,
                      std::string(c.field) + " is longer than " + std::to_string(c.most) + " characters")
                << what;
        }
    }
    // Ids and layouts have one length; a renamed leaderboard entry is held to the same cap.
    EXPECT_EQ(_service->Create(_myToken, "Sponsor", {{"account", _me + "x"}}).Error().code, code::INCORRECT_TYPE);
    // The message is compared here because other malformed layouts get INCORRECT_TYPE as well, and
    // the code alone would not show that the length was the reason.
    const json longLayout = testlayouts::Proven({{"account", _me}, {"stageData", testlayouts::Layout(1) + "A"}});
    EXPECT_EQ(_service->Create(_myToken, "EditStage", longLayout).Error().message,
              "stageData is longer than " + std::to_string(testlayouts::Layout(1).size()) + " characters");
    EXPECT_EQ(SaveCode(_myToken, "BaseRanking", _ranking, {{"name", std::string(Define::MAX_NAME_LENGTH + 1, 'N')}}),
              code::INCORRECT_TYPE);
}

TEST_F(RecordServiceTest, StagesKeepOnlyLayoutsTheGameWrites) {
    // 40 cells, the given first ones and empty ones after, as Base64 of `bytes` bytes.
    auto cells = [](std::vector<uint16_t> first, size_t bytes = 80) {
        // Starts as 80 zero bytes, which are 40 empty cells; cells are written low byte first. The
        // low byte holds the number as a sign bit and seven bits of magnitude: 0x0164 is 100,
        // 0x01E4 is -100 and 0x0180 would be a minus zero. The high byte holds the type in its
        // lower seven bits, so 0x8183 is type 1 with the top bit set and the number -3.
        std::vector<uint8_t> raw(bytes, 0);
        // The second condition keeps cells that do not fit from being written past the end when
        // fewer bytes are asked for.
        for (size_t i = 0; i < first.size() && 2 * i + 1 < bytes; ++i) {
            raw[2 * i] = uint8_t(first[i] & 0xFF);
            raw[2 * i + 1] = uint8_t(first[i] >> 8);
        }
        return Base64::Encode(raw);
    };
    std::string spaced = cells({0x0105});
    spaced.insert(8, "\n");
    struct Case {
        const char* what;
        std::string layout;
        int expected;
    };
    // The limits are tried on both sides: magnitude 100 passes and 101 does not, type 5 passes and
    // type 6 does not. 81 bytes need their own row because they make 108 characters of Base64,
    // just like the 80 of a real layout, so the length of the text cannot tell them apart. The
    // empty stage gets another code: its text is well formed, and it is refused for its play.
    const Case cases[] = {
        // A valid layout, but already clear where it starts: nothing to play (par 0).
        {"the empty stage", StageDataModel::GetNullDataString(), code::VALIDATION_FAILED},
        {"pieces, blocks and traps", cells({0x0105, 0x8183, 0x0200, 0x8200, 0x0300, 0x0400, 0x0500}), 0},
        {"100 and -100", cells({0x0164, 0x01E4}), 0},
        {"magnitude 101", cells({0x0165}), code::INCORRECT_TYPE},
        {"magnitude -127", cells({0x01FF}), code::INCORRECT_TYPE},
        {"cell type 6", cells({0x0600}), code::INCORRECT_TYPE},
        {"cell type 127", cells({0x7F00}), code::INCORRECT_TYPE},
        {"negative zero", cells({0x0180}), code::INCORRECT_TYPE},
        {"60 bytes", cells({0x0105}, 60), code::INCORRECT_TYPE},
        {"81 bytes", cells({0x0105}, 81), code::INCORRECT_TYPE},
        {"not Base64", "!!!!", code::INCORRECT_TYPE},
        {"a line break inside", spaced, code::INCORRECT_TYPE},
        {"empty text", "", code::INCORRECT_TYPE},
    };
    // Layouts nobody can clear are among them: the check of the clear is not what is tested here.
    RecordService::Limits lenient;
    lenient.acceptUnprovenStages = true;
    RecordService service(_handle->Store(), lenient);
    int stored = 1;  // the fixture's stage
    for (const auto& c : cases) {
        auto r =
            service.Create(_myToken, "EditStage", {{"account", _me}, {"stageData", c.layout}, {"isDelete", false}});
        EXPECT_EQ(r.Ok() ? 0 : r.Error().code, c.expected) << c.what << ": " << c.layout;
        if (r.Ok()) ++stored;
    }
    // A null condition matches every stage, so the count is the fixture's one plus the two
    // accepted rows, 3 in all.
    auto all = _service->Find(Request("EditStage", nullptr, "", std::nullopt, true));
    EXPECT_EQ(all.Value()["count"], stored) << "a refused stage is never stored";
}

TEST_F(RecordServiceTest, AStageIsStoredOnlyWithMovesThatClearItInItsStepCount) {
    // A 3 at the bottom left with a -1 two tiles above it: two swipes down merge them into a 2.
    StageDataModel m;
    // Index 10 is two tiles above index 0, so a row has five cells. The first swipe down takes the
    // -1 to the tile right above the 3 and the second merges them: 3 - 1 = 2. That is why a single
    // D stops short.
    m.MapDataAry()[0] = StageDataModel::MapData(StageDataModel::MAP_TYPE::NUMBER, false, 3);
    m.MapDataAry()[10] = StageDataModel::MapData(StageDataModel::MAP_TYPE::NUMBER, false, -1);
    const std::string layout = m.Encode();
    struct Case {
        const char* what;
        json moves;  // null: none sent
        json step;   // null: none sent
        bool lenient;
        int expected;
    };
    // Steps are counted, not actions. In DBDD the B undoes the first D and is no step itself, but
    // the undone D stays counted, which gives 3. In LDD both numbers already stand at the left
    // edge, so the L moves nothing and 2 remain. The longest accepted text has
    // MAX_STAGE_MOVE_ACTIONS - 2 undos and then DD, which is exactly the cap and still only 2
    // steps.
    const Case cases[] = {
        {"the shortest clear", "DD", 2, false, 0},
        {"an undone step still counts", "DBDD", 3, false, 0},
        {"a swipe that moves nothing is no step", "LDD", 2, false, 0},
        // Undos with nothing to undo change nothing, so only the cap on actions refuses these.
        {"as many actions as a clear may hold", std::string(Define::MAX_STAGE_MOVE_ACTIONS - 2, 'B') + "DD", 2, false,
         0},
        {"one action more", std::string(Define::MAX_STAGE_MOVE_ACTIONS - 1, 'B') + "DD", 2, false,
         code::VALIDATION_FAILED},
        {"a step count the moves do not give", "DD", 1, false, code::VALIDATION_FAILED},
        {"moves that stop short", "D", 1, false, code::VALIDATION_FAILED},
        {"multiplying never clears it", "SDD", 2, false, code::VALIDATION_FAILED},
        {"moves after the clear", "DDU", 2, false, code::VALIDATION_FAILED},
        {"an unknown action", "DxD", 2, false, code::VALIDATION_FAILED},
        {"moves that are not text", 22, 2, false, code::VALIDATION_FAILED},
        {"moves without a step count", "DD", nullptr, false, code::VALIDATION_FAILED},
        {"a step count that is not a number", "DD", "2", false, code::INCORRECT_TYPE},
        {"no moves (older client)", nullptr, nullptr, false, code::VALIDATION_FAILED},
        {"no moves, allowed by the setting", nullptr, nullptr, true, 0},
        {"a step count with no moves, even when allowed", nullptr, 2, true, code::VALIDATION_FAILED},
    };
    RecordService::Limits lenient;
    // The setting lets through a stage that brings no proof at all; one that sends a step count
    // without moves is still refused.
    lenient.acceptUnprovenStages = true;
    RecordService lenientService(_handle->Store(), lenient);
    for (const auto& c : cases) {
        // Every row sends the same layout from the same account, and the accepted ones are all
        // stored, so a repeated layout is no reason for refusal.
        json body = {{"account", _me}, {"stageData", layout}, {"isDelete", false}};
        // A null in the table leaves the field out of the body; it is not sent as a JSON null.
        if (!c.moves.is_null()) body["clearMoves"] = c.moves;
        if (!c.step.is_null()) body["clearStep"] = c.step;
        RecordService& service = c.lenient ? lenientService : *_service;
        auto r = service.Create(_myToken, "EditStage", body);
        EXPECT_EQ(r.Ok() ? 0 : r.Error().code, c.expected) << c.what << ": " << (r.Ok() ? "" : r.Error().message);
        if (!r.Ok()) continue;
        const json stored = _service->Fetch("EditStage", r.Value()["objectId"]).Value();
        EXPECT_FALSE(stored.contains("clearMoves")) << c.what << ": the solution is never handed out";
        if (c.step.is_null()) {
            // An unset step count may be missing from the record or be there as null; both are
            // taken as none.
            EXPECT_TRUE(!stored.contains("clearStep") || stored["clearStep"].is_null()) << c.what;
        } else {
            EXPECT_EQ(stored["clearStep"], c.step) << c.what;
        }
    }
}

// Faults in the condition are answered with INVALID_JSON, faults in order, limit or skip with
// INVALID_QUERY. A very large limit is no fault: 1000000 is accepted, while -1 is refused.
TEST_F(RecordServiceTest, QueryValidationAndCaps) {
    struct Case {
        json where;
        std::string order;
        std::optional<int64_t> limit;
        int expected;
    };
    // Some rows are refused for their cost and not their form: 1001 ids in $in, a pattern of 600
    // characters, and a short pattern with three repetitions of up to 1000 each. $options takes i
    // but not m, and needs a $regex beside it. Sorting by recommend and createdAt together is
    // refused, though each is accepted alone.
    const Case cases[] = {
        {{{"isDelete", false}}, "-recommend", 100, 0},
        {{{"stageName", {{"$regex", "^.*S"}}}}, "", std::nullopt, 0},
        {{{"objectId", {{"$in", {"a", "b"}}}}}, "", std::nullopt, 0},
        {{{"nope", 1}}, "", std::nullopt, code::INVALID_JSON},
        {{{"isDelete", 0}}, "", std::nullopt, code::INVALID_JSON},
        {{{"isDelete", nullptr}}, "", std::nullopt, code::INVALID_JSON},
        {{{"tryNum", {{"$gt", 1}}}}, "", std::nullopt, code::INVALID_JSON},
        {{{"$or", json::array()}}, "", std::nullopt, code::INVALID_JSON},
        {{{"stageName", {{"$regex", "a"}, {"$options", "i"}}}}, "", std::nullopt, 0},
        {{{"stageName", {{"$regex", "a"}, {"$options", "m"}}}}, "", std::nullopt, code::INVALID_JSON},
        {{{"stageName", {{"$options", "i"}}}}, "", std::nullopt, code::INVALID_JSON},
        {{{"stageName", {{"$regex", "(unclosed"}}}}, "", std::nullopt, code::INVALID_JSON},
        {{{"stageName", {{"$regex", std::string(600, 'a')}}}}, "", std::nullopt, code::INVALID_JSON},
        {{{"stageName", {{"$regex", "[^z]{0,1000}[^y]{0,1000}[^x]{0,1000}q"}}}}, "", std::nullopt, code::INVALID_JSON},
        {{{"objectId", {{"$in", json(std::vector<std::string>(1001, "x"))}}}}, "", std::nullopt, code::INVALID_JSON},
        {json::array(), "", std::nullopt, code::INVALID_JSON},
        {nullptr, "-createDate", std::nullopt, code::INVALID_QUERY},
        {nullptr, "recommend,createdAt", std::nullopt, code::INVALID_QUERY},
        {nullptr, "", -1, code::INVALID_QUERY},
        {nullptr, "", 1000000, 0},
    };
    for (const auto& c : cases) {
        auto r = _service->Find(Request("EditStage", c.where, c.order, c.limit));
        EXPECT_EQ(r.Ok() ? 0 : r.Error().code, c.expected) << c.where.dump() << " " << c.order;
    }
    // An unknown class is answered as forbidden, not as a bad query.
    EXPECT_EQ(_service->Find(Request("Nope", nullptr)).Error().code, code::OPERATION_FORBIDDEN);
    auto backwards = Request("EditStage", nullptr);
    backwards.skip = -1;
    EXPECT_EQ(_service->Find(backwards).Error().code, code::INVALID_QUERY);
}

TEST_F(RecordServiceTest, OptionIMatchesPatternsWithoutRegardToLetterCase) {
    int layout = 2;
    for (const char* name : {"Alice Room", "ALICE", "Bob"}) {
        // Braced lists are evaluated from left to right, so the code reads layout before the later
        // layout++ raises it: the stages get codes ending in C, D and E with layouts 2, 3 and 4.
        Made("EditStage", testlayouts::Proven({{"account", _me},
                                               {"code", std::string("MNOPQ") + char('A' + layout)},
                                               {"stageName", name},
                                               {"editorName", "E"},
                                               {"stageData", testlayouts::Layout(layout++)},
                                               {"isDelete", false}}));
    }
    // An empty $options counts as none: the small-letter pattern then finds neither Alice Room nor
    // ALICE. The fixture's stage S fits no row. Names are gathered in a set because the request
    // asks for no order.
    const std::pair<json, std::set<std::string>> cases[] = {
        {{{"$regex", "^.*alice"}, {"$options", "i"}}, {"Alice Room", "ALICE"}},
        {{{"$regex", "^.*ALICE R"}, {"$options", "i"}}, {"Alice Room"}},
        {{{"$regex", "^.*alice"}, {"$options", ""}}, {}},
        {{{"$regex", "^.*alice"}}, {}},
    };
    for (const auto& [condition, expected] : cases) {
        auto r = _service->Find(Request("EditStage", {{"stageName", condition}}));
        ASSERT_TRUE(r.Ok()) << condition.dump() << ": " << r.Error().message;
        std::set<std::string> names;
        for (const auto& rec : r.Value()["results"]) names.insert(rec["stageName"].get<std::string>());
        EXPECT_EQ(names, expected) << condition.dump();
    }
}

TEST_F(RecordServiceTest, QueryWithoutLimitReturnsAtMostOneHundred) {
    for (int i = 0; i < 105; ++i)
        ASSERT_TRUE(_service->Create(_myToken, "Sponsor", {{"account", _me}, {"isDelete", false}}));
    // With the fixture's sponsor there are 106 matching records. The page stops at 100, while
    // count covers all matches and not just the page.
    auto r = _service->Find(Request("Sponsor", {{"isDelete", false}}, "createdAt", std::nullopt, true));
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Value()["results"].size(), 100u);
    EXPECT_EQ(r.Value()["count"], 106);
}

// Kept answers on each storage (PostgreSQL keeps them across its own writes that leave them as they are).
template <class Kind>
class KeptAnswerTest : public RecordServiceTest {
protected:
    std::unique_ptr<storetest::StoreHandle> MakeHandle() override { return Kind::Make(); }

    // Reads through FindText, the path whose answers may be kept, and parses the text so that it
    // can be compared with Find's JSON regardless of spacing or key order. On an error it fails
    // the test and returns null JSON.
    json Answer(const store::FindRequest& request) {
        auto text = this->_service->FindText(request);
        EXPECT_TRUE(text.Ok()) << (text.Ok() ? "" : text.Error().message);
        return text.Ok() ? json::parse(text.Value()) : json();
    }
};
TYPED_TEST_SUITE(KeptAnswerTest, storetest::StoreKinds, storetest::KindNames);

TYPED_TEST(KeptAnswerTest, ARepeatedQuerySeesEveryWriteBeforeIt) {
    // The server's answers to one query, asked again after each kind of write.
    const auto request = this->Request("EditStage", {{"isDelete", false}}, "-recommend", 10, true);
    // This first reading has to come before the writes: it gives the service an answer that a
    // later write must make it give up.
    const json first = this->Answer(request);
    EXPECT_EQ(this->Answer(request), first);
    ASSERT_EQ(first["results"].size(), 1u);

    // Stands for another server process: a second store opened on the same data with a service of
    // its own, so its writes do not pass through _service. It is declared before the service that
    // uses it and so outlives it.
    auto again = this->_handle->OpenAgain();
    ASSERT_TRUE(again);
    RecordService other(*again);
    std::string newStage;
    // The order matters. The upload fills newStage, which the withdrawal then needs, and the other
    // player's try at the start is what lets the like at the end count. The rename touches another
    // class and leaves this list as it was.
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"a try",
         [&] {
             EXPECT_EQ(this->SaveCode(this->_otherToken, "EditStage", this->_stage,
                                      {{"tryNum", this->Inc(1)}, {"recommend", this->Inc(1)}}),
                       0);
         }},
        {"an upload",
         [&] {
             newStage = this->Made("EditStage", testlayouts::Proven({{"account", this->_me},
                                                                     {"code", "GHIJKL"},
                                                                     {"stageName", "T"},
                                                                     {"editorName", "E"},
                                                                     {"stageData", testlayouts::Layout(2)},
                                                                     {"isDelete", false}}));
         }},
        {"a withdrawal",
         [&] {
             EXPECT_EQ(this->SaveCode(this->_myToken, "EditStage", newStage, {{"isDelete", true}}), 0);
         }},
        {"a rename",
         [&] {
             EXPECT_EQ(this->SaveCode(this->_myToken, "BaseRanking", this->_ranking, {{"name", "YOU"}}), 0);
         }},
        // Another server process on the same data.
        {"another server's like",
         [&] {
             EXPECT_TRUE(other
                             .Save(this->_otherToken, "EditStage", this->_stage,
                                   {{"likeNum", this->Inc(1)}, {"recommend", this->Inc(5)}})
                             .Ok());
         }},
    };
    for (const auto& [name, write] : writes) {
        write();
        // Find serves as the measure: the kept answer has to equal what it returns at the same
        // moment, also after a write that came from the other service.
        auto fresh = this->_service->Find(request);
        ASSERT_TRUE(fresh.Ok());
        EXPECT_EQ(this->Answer(request), fresh.Value()) << "after " << name;
    }
    // Without this the loop would also pass if no write had shown up at all. The stage's recommend
    // has gone from 0 to 6 by now.
    EXPECT_NE(this->Answer(request), first);
}

// A kept list of one entry can go out of date in two ways: a stage outside it climbs in, or the
// one inside changes. The steps do both, from this service and from another, and compare after
// each.
TYPED_TEST(KeptAnswerTest, TheTopOfAListFollowsTriesAndLikesOfStagesInAndOutOfIt) {
    // The top stage by recommend: tries and likes of the other stage leave it until it passes.
    const std::string second = this->Made("EditStage", testlayouts::Proven({{"account", this->_me},
                                                                            {"code", "GHIJKL"},
                                                                            {"stageName", "T"},
                                                                            {"editorName", "E"},
                                                                            {"stageData", testlayouts::Layout(2)},
                                                                            {"isDelete", false}}));
    // A player's try and like count once per stage, so pushing two stages up takes several
    // accounts.
    std::vector<std::string> tokens;
    for (int i = 0; i < 4; ++i) tokens.push_back(this->NewAccount().second);
    const json tryBody = {{"tryNum", this->Inc(1)}, {"recommend", this->Inc(1)}};
    const json likeBody = {{"likeNum", this->Inc(1)}, {"recommend", this->Inc(5)}};
    auto again = this->_handle->OpenAgain();
    ASSERT_TRUE(again);
    RecordService other(*again);
    // The first stage at 8 (three tries, a like) before the list is first read.
    for (const auto* token : {&this->_otherToken, &tokens[0], &this->_myToken})
        ASSERT_EQ(this->SaveCode(*token, "EditStage", this->_stage, tryBody), 0);
    ASSERT_EQ(this->SaveCode(this->_otherToken, "EditStage", this->_stage, likeBody), 0);

    // With a limit of 1 the other stage is not in the answer, so its tries and likes change a
    // record the kept text does not hold.
    const auto top = this->Request("EditStage", {{"isDelete", false}}, "-recommend", 1);
    const auto topId = [&] { return this->Answer(top)["results"][0]["objectId"]; };
    ASSERT_EQ(topId(), this->_stage);
    struct Step {
        const char* name;
        std::function<bool()> write;
        std::string topStage;
    };
    // The numbers in brackets are the changed stage's recommend after the step. The top stage goes
    // from 8 to 9 before the other one reaches 8, so the two are never level and the expected top
    // does not hang on how ties are ordered. Each like comes from a player who has already tried
    // that stage: tokens[1] and tokens[3] for the second, and tokens[0] for the first, whose try
    // was made before the list was read.
    const Step steps[] = {
        {"a try of the other stage (1)",
         [&] { return this->_service->Save(tokens[1], "EditStage", second, tryBody).Ok(); }, this->_stage},
        {"a like of it (6)", [&] { return this->_service->Save(tokens[1], "EditStage", second, likeBody).Ok(); },
         this->_stage},
        {"a try of the top stage (9)",
         [&] { return this->_service->Save(tokens[1], "EditStage", this->_stage, tryBody).Ok(); }, this->_stage},
        {"another server's try of the other stage (7)",
         [&] { return other.Save(tokens[2], "EditStage", second, tryBody).Ok(); }, this->_stage},
        {"a try of it (8)", [&] { return this->_service->Save(tokens[3], "EditStage", second, tryBody).Ok(); },
         this->_stage},
        {"a like that lifts it past the top (13)",
         [&] { return this->_service->Save(tokens[3], "EditStage", second, likeBody).Ok(); }, second},
        {"another server's like of the old top (14)",
         [&] { return other.Save(tokens[0], "EditStage", this->_stage, likeBody).Ok(); }, this->_stage},
    };
    for (const auto& step : steps) {
        // A step that fails ends the test, since the totals of the later ones add up from it.
        ASSERT_TRUE(step.write()) << step.name;
        auto fresh = this->_service->Find(top);
        ASSERT_TRUE(fresh.Ok());
        const json kept = this->Answer(top);
        EXPECT_EQ(kept, fresh.Value()) << "after " << step.name;
        EXPECT_EQ(kept["results"][0]["objectId"], step.topStage) << "after " << step.name;
    }
}

}  // namespace
