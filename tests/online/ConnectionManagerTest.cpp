// ConnectionManager against the embedded backend: accounts, sponsors, leaderboard, uploads, world lists and counters.
#include "online/ConnectionManager.h"

#include <algorithm>
#include <functional>
#include <set>

#include "OnlineGameFixture.h"
#include "TestLayouts.h"
#include "base/Random.h"
#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "text_rules/TextRules.h"

namespace {

using onlinetest::json;
using ERROR = ConnectionManager::ERROR;

class ConnectionManagerTest : public onlinetest::OnlineGameFixture {
protected:
    // References into the fixture's game, so a test inspects the very save that the connection
    // manager writes to.
    ConnectionManager& cm = _game.connection;
    SaveManager& save = _game.save;

    // Every stage cleared by its shortest moves, with `wasted` extra swipes (right, then back
    // left) before those of stage 1.
    void ClearAllStages(int wasted = 0) {
        // Score and moves are stored together for every level because the leaderboard total counts
        // only when each stage has its moves. The steps are computed from the same string, so the
        // two cannot disagree.
        for (int level = 1; level <= Define::STAGE_MAX_LEVEL; ++level) {
            std::string moves = stagesolutions::ShortestMoves()[std::to_string(level)];
            if (level == 1) {
                // Each pass adds two swipes, so wasted should be even: 6 gives three "RL" pairs
                // and a total of par + 6, while 5 would add only 4.
                for (int i = 0; i < wasted / 2; ++i) moves = "RL" + moves;
            }
            save.SetBestStepScore(level, SaveManager::StepsOfMoves(moves));
            save.SetBestStepMoves(level, moves);
        }
    }

    // A slot ready to upload.
    void FillSlot(int slot, const std::string& layout, const std::string& editorName = "EDITOR") {
        // Works on a copy of the slot and writes it back, so fields not set here, such as the code
        // and the online id, keep their values.
        SaveManager::SlotData sd = *save.GetSlotData(slot);
        sd.stageName = "MY HILL";
        sd.editorName = editorName;
        sd.stageData = layout;
        sd.clearStep = testlayouts::CLEAR_STEP;
        sd.clearMoves = testlayouts::CLEAR_MOVES;
        save.SetSlotData(slot, sd);
    }

    // Returns nothing on success and the error otherwise, so a test can compare the result
    // directly with std::nullopt or an ERROR value.
    std::optional<ERROR> Upload(int slot) {
        bool ok = false;
        std::optional<ERROR> failed;
        cm.UploadEditStage(
            slot, [&] { ok = true; }, [&](ERROR e) { failed = e; });
        Drain();
        // The two flags must differ: equal values would mean that neither callback ran or that
        // both did.
        EXPECT_NE(ok, failed.has_value()) << "exactly one callback";
        return failed;
    }

    // Fetches one of the two lists that come straight from the backend. Another page value would
    // start no request and return an empty list; the marked list is read through the cache in its
    // own test.
    std::vector<std::string> List(WorldPage page) {
        std::vector<std::string> ids;
        bool failed = false;
        auto ok = [&](WorldPage p, const std::vector<std::string>& l) {
            EXPECT_EQ(p, page);
            ids = l;
        };
        auto err = [&](WorldPage) { failed = true; };
        if (page == WorldPage::RECOMMEND) cm.GetWorldStageListRecommend(ok, err);
        if (page == WorldPage::NEW) cm.GetWorldStageListNew(ok, err);
        Drain();
        EXPECT_FALSE(failed);
        return ids;
    }

    // An empty result means that the search succeeded and found nothing, since a failed search is
    // reported by the check after Drain.
    std::vector<std::string> Search(WorldSearchMode mode, const std::string& word) {
        std::vector<std::string> ids;
        bool failed = false;
        cm.SearchWorldStageList(
            mode, word, [&](WorldPage, const std::vector<std::string>& l) { ids = l; },
            [&](WorldPage p) {
                EXPECT_EQ(p, WorldPage::SEARCH);
                failed = true;
            });
        Drain();
        EXPECT_FALSE(failed);
        return ids;
    }
};

TEST_F(ConnectionManagerTest, CreateAccountKeepsIdAndSessionAndDeleteMarksTheRecord) {
    // The fixture has already created the account, so the id and token are expected in the save
    // from the start.
    const std::string id = save.AccountObjectId();
    ASSERT_FALSE(id.empty());
    EXPECT_FALSE(save.SessionToken().empty());
    EXPECT_EQ(save.SessionToken(), _me->SessionToken());

    // A restarted game: a fresh backend given the stored token may write as this account.
    auto restarted = Open();
    // Only the token is handed over. That the deletion then succeeds shows that the session alone
    // is enough to write as the account, with no state carried over from the first backend.
    restarted->SetSessionToken(save.SessionToken());
    cm.SetBackend(restarted.get());
    bool deleted = false;
    cm.DeleteAccount([&] { deleted = true; }, nullptr);
    Drain(*restarted);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(RawFetch(*_other, "Account", id).value("isDelete", false), true);
    EXPECT_EQ(save.AccountObjectId(), id) << "the save is erased by the account window, not here";
    // The restarted backend is a local and is destroyed when the test ends, before the fixture's
    // game, so the manager must not be left pointing at it.
    cm.SetBackend(_me.get());
}

TEST_F(ConnectionManagerTest, DeleteAccountWithoutIdFailsAtOnce) {
    save.SetAccountObjectId("");
    bool failed = false;
    // There is no Drain before the check: the callback has to run inside the call itself.
    cm.DeleteAccount(nullptr, [&] { failed = true; });
    EXPECT_TRUE(failed) << "no request is made";
}

TEST_F(ConnectionManagerTest, SponsorNameIsStoredAsGivenAndListedThroughTheNameRule) {
    save.SetPlayerName("ALICE");
    bool ok = false;
    // Tests pass nullptr for a callback they do not expect. If the request did fail, ok would stay
    // false and the next assertion would catch it.
    cm.CreateSponsor([&] { ok = true; }, nullptr);
    Drain();
    ASSERT_TRUE(ok);
    const std::string id = save.SponsorObjectId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(save.SponsorName(), "ALICE");

    // Another player's sponsor that was withdrawn is not listed.
    RawCreate(*_other, "Sponsor", {{"account", _otherAccount}, {"sponsorName", "GONE"}, {"isDelete", true}});
    RawCreate(*_other, "Sponsor", {{"account", _otherAccount}, {"sponsorName", "BOB"}, {"isDelete", false}});

    ok = false;
    // The name breaks the text rules on purpose. The save and the record keep it as typed, and
    // only the list read back by GetSponsor replaces it with the default.
    cm.UpdateSponsorName(
        "bad-name", [&] { ok = true; }, nullptr);
    Drain();
    ASSERT_TRUE(ok);
    EXPECT_EQ(save.SponsorName(), "bad-name");
    EXPECT_EQ(RawFetch(*_other, "Sponsor", id)["sponsorName"], "bad-name");

    std::vector<ConnectionManager::Sponsor> list;
    cm.GetSponsor([&](const std::vector<ConnectionManager::Sponsor>& l) { list = l; }, nullptr);
    Drain();
    // Three sponsor records exist by now, but the withdrawn one is filtered out, which leaves the
    // player's own and BOB.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].ObjectId(), id) << "oldest first";
    EXPECT_EQ(list[0].SponsorName(), "VANTILE");
    EXPECT_EQ(list[0].Account(), save.AccountObjectId());
    EXPECT_EQ(list[1].SponsorName(), "BOB");
}

// The backend answers a page of 100 at a time; every sponsor is listed, oldest first, whether the
// last page is short or exactly full.
TEST_F(ConnectionManagerTest, EverySponsorIsListedPageByPage) {
    int made = 0;
    // With pages of 100, a total of 200 ends on an exactly full page, so the reader must cope with
    // finding nothing after it, and 250 ends on a page of 50. The counter made carries on, so the
    // second round adds only the 50 missing sponsors.
    for (int total : {200, 250}) {
        for (; made < total; ++made) {
            RawCreate(*_other, "Sponsor",
                      {{"account", _otherAccount}, {"sponsorName", "S" + std::to_string(made)}, {"isDelete", false}});
        }
        std::vector<ConnectionManager::Sponsor> list;
        cm.GetSponsor([&](const std::vector<ConnectionManager::Sponsor>& l) { list = l; }, nullptr);
        Drain();
        ASSERT_EQ(list.size(), static_cast<size_t>(total));
        // Names are numbered in creation order, so comparing each position catches a skipped,
        // repeated or reordered record at a page border as well as a wrong total.
        for (int i = 0; i < total; ++i) EXPECT_EQ(list[static_cast<size_t>(i)].SponsorName(), "S" + std::to_string(i));
    }
}

TEST_F(ConnectionManagerTest, LeaderboardEntryIsCreatedOnceThenUpdatedEvenWhenTheSaveLosesItsId) {
    const int par = stagesolutions::ParTotal();
    save.SetPlayerName("ALICE");
    // Six wasted swipes make the score differ from par, so the value found in the record must come
    // from this save.
    ClearAllStages(6);
    bool ok = false;
    cm.SendBaseRanking([&] { ok = true; }, nullptr);
    Drain();
    ASSERT_TRUE(ok);
    const std::string first = save.BaseRankingObjectId();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(RawFetch(*_other, "BaseRanking", first)["score"], par + 6);

    // Fewer wasted swipes give a better score under the same account. The second send has to find
    // the stored id and change that record, not add one.
    ClearAllStages(4);
    ok = false;
    cm.SendBaseRanking([&] { ok = true; }, nullptr);
    Drain();
    ASSERT_TRUE(ok);
    EXPECT_EQ(save.BaseRankingObjectId(), first) << "the same entry is updated";
    EXPECT_EQ(RawFetch(*_other, "BaseRanking", first)["score"], par + 4);

    // A stored id whose record cannot be read, or none at all: the backend refuses a second
    // entry of the account, so the game finds the one it has, keeps its id and updates it.
    for (const char* stored : {"NoSuchRecord", ""}) {
        SCOPED_TRACE(stored);
        save.SetBaseRankingObjectId(stored);
        ClearAllStages(2);
        ok = false;
        int errors = 0;
        // Errors are counted because the refusals met on the way to the existing entry have to
        // stay inside the manager: the caller sees one success and nothing else.
        cm.SendBaseRanking([&] { ok = true; }, [&] { ++errors; });
        Drain();
        EXPECT_TRUE(ok);
        EXPECT_EQ(errors, 0);
        EXPECT_EQ(save.BaseRankingObjectId(), first);
        EXPECT_EQ(RawFetch(*_other, "BaseRanking", first)["score"], par + 2);
    }
    // Four sends under one account have left a single record.
    EXPECT_EQ(RawCount(*_other, "BaseRanking"), 1);

    // An entry the account withdrew is no longer its one entry: a new one is made.
    ASSERT_TRUE(RawSave(*_me, "BaseRanking", first, {{"isDelete", true}}));
    // With the id cleared and the old entry withdrawn, no active entry is left to find, so this
    // send has to create a record with a new id.
    save.SetBaseRankingObjectId("");
    ok = false;
    cm.SendBaseRanking([&] { ok = true; }, nullptr);
    Drain();
    EXPECT_TRUE(ok);
    const std::string second = save.BaseRankingObjectId();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second.empty());

    const json shortest = stagesolutions::ShortestMoves();
    // The record is written with moves and no score, yet it is listed with exactly par below, so
    // its total is worked out from the moves.
    RawCreate(*_other, "BaseRanking",
              {{"account", _otherAccount}, {"name", "x-y"}, {"stageMoves", shortest}, {"isDelete", false}});
    std::vector<ConnectionManager::BaseRanking> list;
    cm.GetBaseRanking([&](const std::vector<ConnectionManager::BaseRanking>& l) { list = l; }, nullptr);
    Drain();
    // Three entries exist, one of them withdrawn. The list runs from the lowest score up: par from
    // the shortest moves, then the player's par + 2 from the last ClearAllStages(2).
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Score(), par);
    EXPECT_EQ(list[0].Name(), "VANTILE") << "an invalid name is listed as the default";
    EXPECT_EQ(list[1].Score(), par + 2);
    EXPECT_EQ(list[1].ObjectId(), second);
}

// A save from before the game kept moves: its bests count, but a send carries no total until
// every stage has been cleared again.
TEST_F(ConnectionManagerTest, LeaderboardSendWithoutKeptMovesCarriesOnlyTheName) {
    ClearAllStages();
    // Removing the moves of one stage leaves its step score in place. The plain total therefore
    // stays above zero while the proven total, which needs every stage, drops to 0.
    save.SetBestStepMoves(40, "");
    EXPECT_GT(save.GetTotalStepScore(), 0);
    EXPECT_EQ(save.GetProvenTotalStepScore(), 0);
    bool ok = false;
    cm.SendBaseRanking([&] { ok = true; }, nullptr);
    Drain();
    ASSERT_TRUE(ok);
    // The field has to be absent, not zero, since lower scores rank first and a stored 0 would
    // lead the list.
    EXPECT_FALSE(RawFetch(*_other, "BaseRanking", save.BaseRankingObjectId()).contains("score"));
}

TEST_F(ConnectionManagerTest, UploadRefusesALayoutOnlineAndFillsTheSlot) {
    // Slots are counted from 0, so this is the first index past the end; -1 below covers the other
    // side of the range.
    EXPECT_EQ(Upload(Define::EDIT_SLOT_NUM), ERROR::UNKNOWN);
    bool failedAtOnce = false;
    cm.UploadEditStage(-1, nullptr, [&](ERROR e) { failedAtOnce = e == ERROR::UNKNOWN; });
    EXPECT_TRUE(failedAtOnce);

    save.SetPlayerName("ALICE");
    // The editor name is left empty so that the upload has to fill it in from the player name,
    // both in the slot and in the record.
    FillSlot(0, testlayouts::Layout("A"), "");
    ASSERT_EQ(Upload(0), std::nullopt);
    // Read again after the upload because the manager writes the new online id and the editor name
    // into the save's slot, not into an earlier copy.
    const SaveManager::SlotData sd = *save.GetSlotData(0);
    ASSERT_FALSE(sd.editStageObjId.empty());
    EXPECT_EQ(sd.editorName, "ALICE") << "an empty editor name becomes the player name";
    const json rec = RawFetch(*_other, "EditStage", sd.editStageObjId);
    EXPECT_EQ(rec["account"], save.AccountObjectId());
    EXPECT_EQ(rec["code"], sd.code);
    EXPECT_EQ(rec["stageName"], "MY HILL");
    EXPECT_EQ(rec["editorName"], "ALICE");
    EXPECT_EQ(rec["stageData"], testlayouts::Layout("A"));
    EXPECT_EQ(rec["tryNum"], 0);
    EXPECT_EQ(rec["recommend"], 0);
    EXPECT_EQ(rec["isDelete"], false);
    EXPECT_EQ(rec["clearStep"], testlayouts::CLEAR_STEP) << "the maker's proven step count";
    EXPECT_FALSE(rec.contains("clearMoves")) << "the moves are checked, not published";
    // Uploading does not put the stage into the world cache, so the maker's own stage is loaded
    // there only when a world list or window asks for it.
    EXPECT_EQ(_game.worldStages.GetWorldStageData(sd.editStageObjId), nullptr);

    // The same layout from another slot (or anyone) is refused; the slot stays as it was.
    FillSlot(1, testlayouts::Layout("A"));
    // The refusal has an error value of its own, so the caller can tell a duplicate layout from a
    // failed request.
    EXPECT_EQ(Upload(1), ERROR::IS_SAME);
    EXPECT_TRUE(save.GetSlotData(1)->editStageObjId.empty());

    // A layout that exists online only as withdrawn stages may be uploaded again.
    OtherStage("OLD", {{"stageData", testlayouts::Layout("B")}, {"isDelete", true}});
    FillSlot(2, testlayouts::Layout("B"));
    EXPECT_EQ(Upload(2), std::nullopt);
    EXPECT_FALSE(save.GetSlotData(2)->editStageObjId.empty());
}

TEST_F(ConnectionManagerTest, SlotStageIsReadBackAndWithdrawnStagesLeaveEveryList) {
    std::optional<ERROR> failed;
    // An empty online id leaves nothing to ask the backend for, so the error is expected before
    // any Drain. The delete below follows the same rule.
    cm.GetEditStageBySlotId(3, nullptr, [&](ERROR e) { failed = e; });
    EXPECT_EQ(failed, ERROR::UNKNOWN) << "a slot that was never uploaded fails at once";
    failed.reset();
    cm.DeleteEditStage(3, nullptr, [&](ERROR e) { failed = e; });
    EXPECT_EQ(failed, ERROR::UNKNOWN);

    FillSlot(3, testlayouts::Layout("C"));
    ASSERT_EQ(Upload(3), std::nullopt);
    const std::string id = save.GetSlotData(3)->editStageObjId;
    std::optional<ConnectionManager::EditStage> read;
    cm.GetEditStageBySlotId(
        3, [&](const ConnectionManager::EditStage& es) { read = es; }, nullptr);
    Drain();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ObjectId(), id);
    EXPECT_EQ(read->StageName(), "MY HILL");
    EXPECT_EQ(_game.worldStages.GetWorldStageData(id), nullptr) << "the edit side keeps out of the cache";

    // A second stage that stays online. After the withdrawal each list must hold exactly this one,
    // which tells a filtered list from one that is merely empty.
    const std::string other = OtherStage("HILL");
    auto listed = [&](const std::vector<std::string>& ids, const std::string& x) {
        return std::find(ids.begin(), ids.end(), x) != ids.end();
    };
    EXPECT_TRUE(listed(List(WorldPage::NEW), id));
    EXPECT_TRUE(listed(List(WorldPage::RECOMMEND), id));
    EXPECT_TRUE(listed(Search(WorldSearchMode::STAGE_NAME, "HILL"), id));

    bool ok = false;
    cm.DeleteEditStage(
        3, [&] { ok = true; }, nullptr);
    Drain();
    ASSERT_TRUE(ok);
    // Withdrawing sets a flag and keeps the record, which is why every list has to filter on it.
    EXPECT_EQ(RawFetch(*_other, "EditStage", id)["isDelete"], true);
    EXPECT_EQ(save.GetSlotData(3)->editStageObjId, id) << "the slot is reset by its window";
    EXPECT_EQ(List(WorldPage::NEW), std::vector<std::string>{other});
    EXPECT_EQ(List(WorldPage::RECOMMEND), std::vector<std::string>{other});
    EXPECT_EQ(Search(WorldSearchMode::STAGE_NAME, "HILL"), std::vector<std::string>{other});

    // Only the uploader may withdraw: the other player's stage in our slot is refused.
    SaveManager::SlotData sd = *save.GetSlotData(4);
    // Pointing slot 4 at someone else's stage gets past the local check for an empty id, so this
    // refusal has to come from the backend.
    sd.editStageObjId = other;
    save.SetSlotData(4, sd);
    failed.reset();
    cm.DeleteEditStage(4, nullptr, [&](ERROR e) { failed = e; });
    Drain();
    EXPECT_EQ(failed, ERROR::UNKNOWN);
    EXPECT_EQ(RawFetch(*_other, "EditStage", other)["isDelete"], false);
}

TEST_F(ConnectionManagerTest, WorldListsFillTheCacheInTheirOrder) {
    std::vector<std::string> made;
    for (int i = 0; i < 6; ++i) {
        made.push_back(OtherStage("S" + std::to_string(i)));
    }
    // The stages were made one after another, so the newest-first order is simply the creation
    // order reversed.
    const std::vector<std::string> newest(made.rbegin(), made.rend());
    EXPECT_EQ(List(WorldPage::NEW), newest);
    for (const auto& id : made) {
        ASSERT_NE(_game.worldStages.GetWorldStageData(id), nullptr);
    }

    // The recommended list holds the same stages, in a fresh random order per fetch.
    std::set<std::vector<std::string>> orders;
    // Two fetches may come out in the same order by chance, so up to 8 seeds are tried and the
    // loop stops as soon as two different orders have been seen. Fixed seeds keep the outcome the
    // same from run to run.
    for (uint64_t seed = 1; seed <= 8 && orders.size() < 2; ++seed) {
        _game.random.Seed(seed);
        const auto ids = List(WorldPage::RECOMMEND);
        // Compared as sets because only the order may vary: a shuffle that lost or added a stage
        // would fail here.
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()), std::set<std::string>(made.begin(), made.end()));
        orders.insert(ids);
    }
    EXPECT_GE(orders.size(), 2u);
}

TEST_F(ConnectionManagerTest, MarkedListDropsWithdrawnStagesFromTheMarks) {
    auto& cache = _game.worldStages;
    const std::string kept = OtherStage("KEPT");
    const std::string gone = OtherStage("GONE", {{"isDelete", true}});
    const std::string missing = "NoSuchStage1";
    // Marks three kinds of stage: one online, one withdrawn and one whose id has no record. The
    // clean-up must treat the last two differently.
    for (const auto& id : {kept, gone, missing}) cache.AddWorldPlayData(id).isMark = true;
    cache.SaveWorldPlayData();

    std::vector<std::string> ids;
    bool called = false;
    cache.GetWorldStageList(
        WorldPage::MARK,
        [&](WorldPage p, const std::vector<std::string>& l) {
            EXPECT_EQ(p, WorldPage::MARK);
            called = true;
            ids = l;
        },
        nullptr);
    Drain();
    // Checked before the ids, so that a callback that never ran is not mistaken for an empty list.
    ASSERT_TRUE(called);
    EXPECT_EQ(ids, std::vector<std::string>{kept});
    EXPECT_NE(cache.GetWorldStageData(kept), nullptr);
    EXPECT_EQ(cache.GetWorldStageData(gone), nullptr);
    // The mark is cleared but the play data entry itself stays, so whatever else was recorded
    // about the stage is kept.
    EXPECT_FALSE(cache.GetWorldPlayData(gone)->isMark);
    EXPECT_TRUE(cache.GetWorldPlayData(missing)->isMark) << "a record that is not there at all stays marked";

    // The clean-up is in the file.
    _game.save.InitAt(_dir + "/save");
    EXPECT_FALSE(_game.save.WorldPlayDic().at(gone).isMark);
    EXPECT_TRUE(_game.save.WorldPlayDic().at(kept).isMark);
}

TEST_F(ConnectionManagerTest, SearchListsExactMatchesFirstAndIgnoresLetterCase) {
    const std::string partial = OtherStage("xABy");
    const std::string exact1 = OtherStage("AB");
    const std::string exact2 = OtherStage("AB");
    const std::string lower = OtherStage("ab");
    OtherStage("A B");
    // Places within a group may change with the seed, so each group is compared as a set: the
    // first two must be the exact "AB" stages, the last two "xABy" and "ab". "A B" is not found
    // because the space separates the letters.
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        _game.random.Seed(seed);
        const auto ids = Search(WorldSearchMode::STAGE_NAME, "AB");
        ASSERT_EQ(ids.size(), 4u);
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.begin() + 2), (std::set<std::string>{exact1, exact2}));
        EXPECT_EQ(std::set<std::string>(ids.begin() + 2, ids.end()), (std::set<std::string>{partial, lower}));
    }
    const auto lowerIds = Search(WorldSearchMode::STAGE_NAME, "ab");
    EXPECT_EQ(std::set<std::string>(lowerIds.begin(), lowerIds.end()),
              (std::set<std::string>{partial, exact1, exact2, lower}));
    // Case is ignored for finding but not for ranking: searching "ab" still returns four stages,
    // and only the one spelled in lower case counts as exact.
    EXPECT_EQ(lowerIds.front(), lower) << "the exact text first";

    // The word is literal text: metacharacters match only themselves.
    const std::string dotted = OtherStage("Q.R", {{"code", "Zz.9+x"}});
    OtherStage("QxR", {{"code", "Zzx9+x"}});
    EXPECT_EQ(Search(WorldSearchMode::STAGE_NAME, "Q.R"), std::vector<std::string>{dotted});
    EXPECT_EQ(Search(WorldSearchMode::CODE, ".9+"), std::vector<std::string>{dotted});
    // A lone bracket is not a valid regular expression, so an unescaped word would make the
    // request fail. The search has to succeed and find nothing.
    EXPECT_TRUE(Search(WorldSearchMode::EDITOR_NAME, "(").empty());

    bool failed = false;
    // The value lies outside the enum, so there is no field to search; the error is reported for
    // the search page before any request is made.
    cm.SearchWorldStageList(static_cast<WorldSearchMode>(7), "AB", nullptr,
                            [&](WorldPage p) { failed = p == WorldPage::SEARCH; });
    EXPECT_TRUE(failed) << "an unknown field fails at once";
}

TEST_F(ConnectionManagerTest, SearchWithManyExactMatchesKeepsTwentyOfThem) {
    // There are more exact matches than the list has room for. The partial match "SAMEx" must not
    // take a place, even though it is the newest of the 26 stages.
    for (int i = 0; i < 25; ++i) OtherStage("SAME");
    OtherStage("SAMEx");
    const auto ids = Search(WorldSearchMode::STAGE_NAME, "SAME");
    ASSERT_EQ(ids.size(), static_cast<size_t>(Define::MAX_WORLD_LIST_LOCAL));
    for (const auto& id : ids) EXPECT_EQ(_game.worldStages.GetWorldStageData(id)->StageName(), "SAME");
}

// A stage link names one code exactly: the newest stage not withdrawn that has it, or why none.
TEST_F(ConnectionManagerTest, AStageCodeFindsItsNewestStageOrSaysWhyNone) {
    const std::string older = OtherStage("OLD", {{"code", "LINK01"}});
    const std::string newer = OtherStage("NEW", {{"code", "LINK01"}});
    OtherStage("GONE", {{"code", "LINK01"}, {"isDelete", true}});
    OtherStage("CASE", {{"code", "link02"}});
    OtherStage("WITHDRAWN", {{"code", "LINK03"}, {"isDelete", true}});
    OtherStage("SHORTER", {{"code", "LINK0"}});
    using FOUND = ConnectionManager::STAGE_BY_CODE;
    // LINK01 has an older, a newer and a withdrawn stage, and the newer one wins. LINK02 exists
    // only in lower case, and LINK0x only resembles other codes, so both are unknown: a code must
    // match in full and in case. LINK03 has nothing but a withdrawn stage, which is told apart
    // from unknown.
    const struct {
        const char* code;
        FOUND found;
        std::string objectId;
    } cases[] = {
        {"LINK01", FOUND::FOUND, newer}, {"LINK02", FOUND::UNKNOWN, ""}, {"LINK03", FOUND::WITHDRAWN, ""},
        {"LINK0x", FOUND::UNKNOWN, ""},  {"ZZZZZZ", FOUND::UNKNOWN, ""},
    };
    for (const auto& c : cases) {
        std::optional<FOUND> found;
        // Starts with a value no case expects, so an empty id in the result proves that the
        // callback passed one.
        std::string id = "unset";
        cm.GetWorldStageByCode(
            c.code,
            [&](FOUND f, const std::string& objectId) {
                found = f;
                id = objectId;
            },
            [] { ADD_FAILURE() << "the backend answered"; });
        Drain();
        EXPECT_EQ(found, c.found) << c.code;
        EXPECT_EQ(id, c.objectId) << c.code;
    }
    ASSERT_NE(_game.worldStages.GetWorldStageData(newer), nullptr) << "a found stage is cached for its window";
    // Only the stage that was chosen enters the cache, not the older one that shares its code.
    EXPECT_EQ(_game.worldStages.GetWorldStageData(older), nullptr);
}

// The embedded store has no page: no address from it, so a link falls back to what the host set
// (a browser's own page; nothing on the desktop).
TEST_F(ConnectionManagerTest, ThePublicUrlFallsBackWhereTheBackendNamesNone) {
    for (const std::string fallback : {"", "https://page.example/play"}) {
        cm.SetPublicUrlFallback(fallback);
        // The optional separates an empty address, which is a valid answer here, from a callback
        // that never ran.
        std::optional<std::string> url;
        cm.GetPublicUrl([&](const std::string& u) { url = u; });
        Drain();
        EXPECT_EQ(url, fallback);
    }
}

TEST_F(ConnectionManagerTest, CountersMoveWithTheirRecommendRate) {
    const std::string id = OtherStage("COUNT");
    struct Case {
        const char* column;
        int32_t add;
        int32_t tryNum, clearNum, likeNum, recommend;
    };
    // Applied in order, each row giving the totals after it.
    const Case cases[] = {
        {"tryNum", 1, 1, 0, 0, 1},
        {"likeNum", 1, 1, 0, 1, 6},
        {"clearNum", 1, 1, 1, 1, 6},
        {"likeNum", -1, 1, 1, 0, 1},
    };
    onlinetest::CountingReceiver receiver;
    // This pointer is used through all four changes, so a saved record has to update the cached
    // stage in place. Replacing the object would leave the pointer and its registered receiver
    // behind.
    auto* wd = Cached(id);
    ASSERT_NE(wd, nullptr);
    wd->AddChangedCbList(&receiver);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.add));
        bool ok = false;
        // The column and its change are passed by name; the matching change to recommend is added
        // by the manager, not by the caller.
        cm.AddEditStageParameter(
            id, c.column, c.add, [&] { ok = true; }, nullptr);
        Drain();
        ASSERT_TRUE(ok);
        const json rec = RawFetch(*_other, "EditStage", id);
        EXPECT_EQ(rec["tryNum"], c.tryNum);
        EXPECT_EQ(rec["clearNum"], c.clearNum);
        EXPECT_EQ(rec["likeNum"], c.likeNum);
        EXPECT_EQ(rec["recommend"], c.recommend);
        EXPECT_EQ(wd->Es().Recommend(), c.recommend) << "the cache holds the saved record";
        EXPECT_EQ(wd->LikeNum(), c.likeNum);
        EXPECT_EQ(wd->StageName(), "COUNT");
    }
    // One notification per saved change, so four rows give four calls.
    EXPECT_EQ(receiver.calls, 4);

    // Not a counter: the failure, at once, and the record as it was.
    bool succeeded = false;
    bool failed = false;
    // The rate may change only as a result of a counter, so naming it directly is refused. The
    // failure is checked before Drain, and the record is read afterwards to make sure nothing was
    // sent.
    cm.AddEditStageParameter(
        id, "recommend", 1, [&] { succeeded = true; }, [&] { failed = true; });
    EXPECT_TRUE(failed);
    Drain();
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(RawFetch(*_other, "EditStage", id)["recommend"], 1);
    // The receiver is a local, so it has to be taken off the list before it goes out of scope
    // while the cached stage lives on.
    wd->RemoveChangedCbList(&receiver);
}

TEST_F(ConnectionManagerTest, AReportOfAnotherPlayersStageCountsOnceAndOnesOwnFails) {
    // Returns true for success. Each call ends in one of the two callbacks, so false means that
    // the error callback ran.
    auto report = [&](const std::string& id) {
        bool ok = false, failed = false;
        cm.ReportWorldStage(
            id, [&] { ok = true; }, [&] { failed = true; });
        Drain();
        EXPECT_NE(ok, failed) << "exactly one callback";
        return ok;
    };
    const std::string theirs = OtherStage("RUDE");
    EXPECT_TRUE(report(theirs));
    EXPECT_TRUE(report(theirs)) << "a second report is answered as the first";
    // The repeated report succeeded for the player without adding a second record, so one player
    // cannot raise the count alone.
    EXPECT_EQ(RawCount(*_other, "StageReport"), 1);

    // Written straight through the player's own backend, which makes the player its owner without
    // going through a slot and an upload.
    const std::string mine = RawCreate(*_me, "EditStage",
                                       testlayouts::Proven({{"account", save.AccountObjectId()},
                                                            {"code", "Own123"},
                                                            {"stageName", "MINE"},
                                                            {"stageData", testlayouts::Layout("MINE")}}))
                                 .value("objectId", "");
    ASSERT_FALSE(mine.empty());
    EXPECT_FALSE(report(mine));
    // Neither an id without a record nor an empty id may be counted, and the total below confirms
    // that all three failures left no report behind.
    EXPECT_FALSE(report("ZZZZZZZZZZ"));
    EXPECT_FALSE(report(""));
    EXPECT_EQ(RawCount(*_other, "StageReport"), 1);
}

TEST_F(ConnectionManagerTest, TheMakersClearIsGivenAfterFiveTriesAndToItsMaker) {
    using MAKER_CLEAR_ERROR = ConnectionManager::MAKER_CLEAR_ERROR;
    // Returns both outcomes as a pair with exactly one part set, so a test names the part it
    // expects: the moves with their step count, or the reason for the refusal.
    auto get = [&](const std::string& id) {
        std::optional<std::pair<std::string, int32_t>> given;
        std::optional<MAKER_CLEAR_ERROR> failed;
        cm.GetMakerClear(
            id, [&](const std::string& moves, int32_t steps) { given = std::make_pair(moves, steps); },
            [&](MAKER_CLEAR_ERROR e) { failed = e; });
        Drain();
        EXPECT_NE(given.has_value(), failed.has_value()) << "exactly one callback";
        return std::make_pair(given, failed);
    };
    const std::pair<std::string, int32_t> clear = {testlayouts::CLEAR_MOVES, testlayouts::CLEAR_STEP};
    const std::string theirs = OtherStage("WATCH");
    // The clear is asked for before each try, so it must be locked at 0, 1, 2, 3 and 4 tries. The
    // fifth try is added at the end of the last round, and the request after the loop is the first
    // to succeed.
    for (int tries = 0; tries < 5; ++tries) {
        EXPECT_EQ(get(theirs).second, MAKER_CLEAR_ERROR::LOCKED) << tries;
        bool tried = false;
        cm.AddEditStageParameter(
            theirs, ConnectionManager::EditStage::COLUMN_TRY_NUM, 1, [&] { tried = true; }, nullptr);
        Drain();
        ASSERT_TRUE(tried);
    }
    EXPECT_EQ(get(theirs).first, clear);
    // An id with no record counts as a stage without a kept clear, whereas an empty id is reported
    // as a plain failure.
    EXPECT_EQ(get("ZZZZZZZZZZ").second, MAKER_CLEAR_ERROR::NOT_KEPT);
    EXPECT_EQ(get("").second, MAKER_CLEAR_ERROR::FAILED);

    const std::string mine = RawCreate(*_me, "EditStage",
                                       testlayouts::Proven({{"account", save.AccountObjectId()},
                                                            {"code", "Own124"},
                                                            {"stageName", "MINE"},
                                                            {"stageData", testlayouts::Layout("MINE2")}}))
                                 .value("objectId", "");
    // The maker has not tried this stage even once, so being its owner is enough to lift the lock.
    EXPECT_EQ(get(mine).first, clear);
}

TEST_F(ConnectionManagerTest, FetchedRecordsPassTheTextRules) {
    // All three texts break the rules, so each must be replaced: the two names by fixed defaults,
    // the code by a new random one.
    const std::string id = OtherStage("bad-name!", {{"code", "--"}, {"editorName", "two words"}});
    auto* wd = Cached(id);
    ASSERT_NE(wd, nullptr);
    EXPECT_EQ(wd->StageName(), "MY STAGE");
    EXPECT_EQ(wd->EditorName(), "VANTILE");
    EXPECT_EQ(wd->Code().size(), 6u);
    // A random code cannot be compared with a fixed value. Passing it through the conversion again
    // must leave it unchanged, which shows that it already meets the rules.
    EXPECT_EQ(Proc::ConvertCode(wd->Code(), _game.random), wd->Code()) << "a fresh valid code";

    const std::string good = OtherStage("GOOD ONE", {{"code", "Xy12Z9"}, {"editorName", "BOB"}});
    // Valid texts must come through untouched, so the rules replace only what breaks them.
    wd = Cached(good);
    EXPECT_EQ(wd->StageName(), "GOOD ONE");
    EXPECT_EQ(wd->Code(), "Xy12Z9");
    EXPECT_EQ(wd->EditorName(), "BOB");
}

TEST(EditStageRecord, ClearNumAndRateNeverExceedTheTries) {
    struct Case {
        int32_t tries, clears;
        const char* rate;
        int32_t clearNum;
    };
    // No tries gives "-" and no division by zero, even with 3 clears stored. Percentages are cut,
    // not rounded: 2 of 3 is 66. With 7 clears in 5 tries the count is held at 5 and the rate at
    // 100. The last row guards against floating point, where 29 / 100 * 100 comes out just below
    // 29 in doubles and would be cut to 28.
    const Case cases[] = {{0, 0, "-", 0},   {0, 3, "-", 0},   {3, 1, "33", 1},    {3, 2, "66", 2},
                          {5, 5, "100", 5}, {5, 7, "100", 5}, {100, 29, "29", 29}};
    for (const auto& c : cases) {
        ConnectionManager::EditStage::Fields f;
        f.tryNum = c.tries;
        f.clearNum = c.clears;
        const ConnectionManager::EditStage es(f);
        EXPECT_EQ(es.GetClearRate(), c.rate) << c.clears << "/" << c.tries;
        EXPECT_EQ(es.ClearNum(), c.clearNum);
    }
}

// A first start without a server leaves the save without an account; each write under the
// player's account makes one first, once the server answers, and files its record under it.
TEST_F(ConnectionManagerTest, WritesUnderTheAccountMakeItFirstWhenTheSaveHoldsNone) {
    ClearAllStages();
    FillSlot(2, testlayouts::Layout("A"));
    const std::string stage = OtherStage("LATER");
    struct Case {
        const char* what;
        // Gives operations with different signatures one common shape, so the loop can run them
        // all with the same pair of counters.
        std::function<void(ConnectionManager::Callback, ConnectionManager::Callback)> run;
        // The class and id of the record written, or none (a counter moves on another's stage).
        const char* className;
        // Called only after the operation, because the id it reads does not exist before then.
        std::function<std::string()> written;
    };
    // The upload's error callback takes an ERROR, so it is wrapped to fit. The wrapper copies err,
    // since that parameter is gone by the time the answer arrives.
    const Case cases[] = {
        {"sponsor", [&](auto ok, auto err) { cm.CreateSponsor(ok, err); }, "Sponsor",
         [&] { return save.SponsorObjectId(); }},
        {"leaderboard", [&](auto ok, auto err) { cm.SendBaseRanking(ok, err); }, "BaseRanking",
         [&] { return save.BaseRankingObjectId(); }},
        {"upload", [&](auto ok, auto err) { cm.UploadEditStage(2, ok, [err](ERROR) { err(); }); }, "EditStage",
         [&] { return save.GetSlotData(2)->editStageObjId; }},
        {"try", [&](auto ok, auto err) { cm.AddEditStageParameter(stage, "tryNum", 1, ok, err); }, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = save.AccountObjectId();
        // The account has to be forgotten in three places: its id and its token in the save, and
        // the session in the live backend. A session left in the backend would let the write go
        // out as the old account.
        save.SetAccountObjectId("");
        save.SetSessionToken("");
        _me->SetSessionToken("");
        // The sponsor and leaderboard ids belong to the previous account, so they are cleared too,
        // and each operation has to create a record under the new one.
        save.SetSponsorObjectId("");
        save.SetBaseRankingObjectId("");
        int successes = 0, errors = 0;
        c.run([&] { ++successes; }, [&] { ++errors; });
        Drain();
        // Making the account is a step inside the operation, so its own success must not reach the
        // caller as a second callback.
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(errors, 0);
        const std::string account = save.AccountObjectId();
        ASSERT_FALSE(account.empty());
        EXPECT_NE(account, before);
        EXPECT_FALSE(save.SessionToken().empty());
        // The try changes a stage that belongs to the other player, so there is no record whose
        // owner could be compared.
        if (c.className) {
            EXPECT_EQ(RawFetch(*_other, c.className, c.written()).value("account", ""), account);
        }
    }
    EXPECT_EQ(RawFetch(*_other, "EditStage", stage)["tryNum"], 1);

    // Two writes at once wait for the one account the first of them makes.
    save.SetAccountObjectId("");
    save.SetSessionToken("");
    _me->SetSessionToken("");
    // Counted beforehand because the fixture and the loop above have already made accounts; only
    // the difference matters.
    const int64_t accounts = RawCount(*_other, "Account");
    int successes = 0;
    cm.AddEditStageParameter(
        stage, "likeNum", 1, [&] { ++successes; }, nullptr);
    // Started before any answer is delivered, so the first write's account is not there yet. This
    // one has to join the request already under way, or two accounts would be made.
    cm.AddEditStageParameter(
        stage, "clearNum", 1, [&] { ++successes; }, nullptr);
    Drain();
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(RawCount(*_other, "Account"), accounts + 1);
}

// The asker owns its request, as a timer's owner: destroyed before the answer arrives, it is
// never called, while a living asker of the same request gets its answer.
TEST_F(ConnectionManagerTest, AnAnswerForADestroyedAskerIsDropped) {
    ClearAllStages();
    engine::Scene scene;
    engine::GameObject& gone = scene.CreateObject("Gone");
    engine::GameObject& kept = scene.CreateObject("Kept");
    int goneCalls = 0;
    int keptLists = 0;
    for (engine::GameObject* owner : {&gone, &kept}) {
        // Picks the counter for this owner. The lambdas capture the variable it refers to, which
        // outlives the loop, so the answers may arrive after this reference has gone.
        int& calls = owner == &gone ? goneCalls : keptLists;
        cm.SendBaseRanking([&calls] { ++calls; }, [&calls] { ++calls; }, owner);
        cm.GetBaseRanking([&calls](const auto&) { ++calls; }, [&calls] { ++calls; }, owner);
    }
    // Both requests of this owner are already on their way. The object is destroyed and the scene
    // ticked before Drain delivers the answers, so they find their asker gone.
    scene.Destroy(&gone);
    scene.Tick(0.0f);
    Drain();
    EXPECT_EQ(goneCalls, 0);
    // One call for the send and one for the list. The kept object asks the same things as the
    // destroyed one, which shows that the silence of the other is due to its owner and not to
    // failed requests.
    EXPECT_EQ(keptLists, 2);
}

// Whether the first start may go on offline: only when no record server answered at all.
TEST_F(ConnectionManagerTest, CreateAccountTellsAnUnreachableServerFromAFailure) {
    struct Case {
        const char* what;
        online::Backend* backend;
        bool withUnreachable;
        const char* called;
    };
    // The first two rows must reach the unreachable callback. The third has the same dead backend
    // but no such callback, so the failure falls back to the error callback and is not lost.
    const Case cases[] = {
        {"no backend", nullptr, true, "unreachable"},
        {"no answer", &Dead(), true, "unreachable"},
        {"no answer, no unreachable callback", &Dead(), false, "error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cm.SetBackend(c.backend);
        std::string called;
        // Appends the name instead of assigning it, so two callbacks for one request would read
        // "unreachableerror" and fail the comparison.
        auto mark = [&](const char* name) { return ConnectionManager::Callback([&called, name] { called += name; }); };
        cm.CreateAccount(mark("success"), mark("error"), c.withUnreachable ? mark("unreachable") : nullptr);
        // Without a backend there is nothing to drain, so that answer has to come from within the
        // call.
        if (c.backend) Drain(*c.backend);
        EXPECT_EQ(called, c.called);
    }
    // The game must not keep the null or dead backend from the table once the test is over.
    cm.SetBackend(_me.get());
}

// Without a network every operation ends in its error callback, once, and the save stays as it was.
TEST_F(ConnectionManagerTest, WithoutNetworkEveryOperationFailsAndTheSaveIsUntouched) {
    // Fills the save with ids first, so that operations which need one get as far as the network
    // and do not fail early on an empty id. Slot 1 gets a layout but no online id, because it is
    // the one to be uploaded.
    save.SetSponsorObjectId("SponsorId1");
    save.SetBaseRankingObjectId("RankingId1");
    FillSlot(0, testlayouts::Layout("N"));
    SaveManager::SlotData sd = *save.GetSlotData(0);
    sd.editStageObjId = "StageId123";
    save.SetSlotData(0, sd);
    FillSlot(1, testlayouts::Layout("M"));
    _game.worldStages.AddWorldPlayData("StageId123").isMark = true;
    _game.worldStages.SaveWorldPlayData();
    // Joins the values an operation could change into one string, so a single comparison covers
    // the account, sponsor, leaderboard, both slots and the mark.
    const auto state = [&] {
        std::string s = save.AccountObjectId() + "|" + save.SessionToken() + "|" + save.SponsorObjectId() + "|" +
                        save.SponsorName() + "|" + save.BaseRankingObjectId();
        for (int i = 0; i < 2; ++i) s += "|" + save.GetSlotData(i)->editStageObjId + save.GetSlotData(i)->code;
        s += "|" + std::to_string(save.WorldPlayDic().at("StageId123").isMark);
        return s;
    };
    const std::string snapshot = state();

    online::Backend& dead = Dead();
    cm.SetBackend(&dead);
    int successes = 0;
    int errors = 0;
    auto ok = [&] { ++successes; };
    auto err = [&] { ++errors; };
    auto errSlot = [&](ERROR e) {
        EXPECT_EQ(e, ERROR::UNKNOWN);
        ++errors;
    };
    auto okList = [&](WorldPage, const std::vector<std::string>&) { ++successes; };
    auto errList = [&](WorldPage) { ++errors; };
    // Held as functions so that every operation runs under the same conditions and is judged by
    // the same two counters. A new operation of the manager belongs in this list too.
    std::vector<std::function<void()>> operations = {
        [&] { cm.CreateAccount(ok, err); },
        [&] { cm.DeleteAccount(ok, err); },
        [&] { cm.CreateSponsor(ok, err); },
        [&] { cm.UpdateSponsorName("NEW", ok, err); },
        [&] { cm.GetSponsor([&](const auto&) { ++successes; }, err); },
        [&] { cm.SendBaseRanking(ok, err); },
        [&] { cm.GetBaseRanking([&](const auto&) { ++successes; }, err); },
        [&] { cm.UploadEditStage(1, ok, errSlot); },
        [&] {
            cm.GetEditStageBySlotId(
                0, [&](const auto&) { ++successes; }, errSlot);
        },
        [&] { cm.DeleteEditStage(0, ok, errSlot); },
        [&] { cm.GetWorldStageListRecommend(okList, errList); },
        [&] { cm.GetWorldStageListNew(okList, errList); },
        [&] { cm.GetWorldStageListMark({"StageId123"}, okList, errList); },
        [&] { cm.GetWorldStageData("StageId123", ok, err); },
        [&] { cm.SearchWorldStageList(WorldSearchMode::CODE, "A", okList, errList); },
        [&] { cm.AddEditStageParameter("StageId123", "likeNum", 1, ok, err); },
    };
    for (size_t i = 0; i < operations.size(); ++i) {
        SCOPED_TRACE("operation " + std::to_string(i));
        // Reset for each operation, so that one which reports twice cannot make up for another
        // which stays silent.
        successes = 0;
        errors = 0;
        operations[i]();
        // Drained after each operation, so that a late answer is counted for the one that caused
        // it.
        Drain(dead);
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(errors, 1);
    }
    EXPECT_EQ(state(), snapshot);
    // The first comparison covers what is in memory; loading the save again covers a change that
    // was written to disk only.
    _game.save.InitAt(_dir + "/save");
    EXPECT_EQ(state(), snapshot) << "the file too";
    cm.SetBackend(_me.get());
}

}  // namespace
