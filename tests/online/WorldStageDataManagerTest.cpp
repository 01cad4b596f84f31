// The world stage cache against the embedded backend: tries, one clear and like per player, marks, reloads, receivers.
#include "online/WorldStageDataManager.h"

#include <optional>
#include <string>
#include <vector>

#include "OnlineGameFixture.h"
#include "core/rules/Define.h"

namespace {

using onlinetest::CountingReceiver;
using onlinetest::json;
using WorldStageData = WorldStageDataManager::WorldStageData;

// Tests act on a cache entry and then compare up to three places: the entry itself, the backend
// record read through the other session, and the save file loaded again with InitAt. Where an
// action sends a request, checks before Drain show what changes at once and checks after it show
// what waits for the answer. Rules that need no backend, such as the mark limit and the order of
// receivers, are tested with the backend set to null. Receivers are locals of the test body while
// the cache lives in the fixture, so tests that drop a receiver do so before they end.
class FirstClearCounter : public IWorldFirstClearReceiver {
public:
    void FirstClearedWorldStage() override { ++calls; }
    int calls = 0;
};

class WorldStageDataManagerTest : public onlinetest::OnlineGameFixture {
protected:
    // Both are references into the fixture's _game. InitAt loads into the same save object, so
    // they stay valid after a reload.
    WorldStageDataManager& cache = _game.worldStages;
    SaveManager& save = _game.save;

    // An entry that exists only in this player's cache.
    WorldStageData& LocalStage() {
        // The counter is static, so ids go Local0, Local1 and so on without repeating within a
        // run. Tests keep the returned references while adding more stages, so entries must not
        // move when the cache grows.
        static int next = 0;
        ConnectionManager::EditStage::Fields f;
        f.objectId = "Local" + std::to_string(next++);
        f.stageName = "LOCAL";
        cache.AddWorldStageData(ConnectionManager::EditStage(f));
        return *cache.GetWorldStageData(f.objectId);
    }

    // Reads through the other session, so the result is what the backend stores and this player's
    // cache is left untouched.
    json Record(const std::string& id) { return RawFetch(*_other, "EditStage", id); }

    // The other player in the same process: own save, own backend session, own cache.
    struct OtherPlayer {
        GameServices game;
        // Uses the folder and the account that SetUp made for the second session. Drain that
        // session before this object goes out of scope, so that no answer is still due to its
        // game.
        explicit OtherPlayer(WorldStageDataManagerTest& t) : game(t._dir + "/other-save", 2) {
            game.save.InitAt(t._dir + "/other-save");
            game.connection.SetBackend(t._other.get());
        }
        // The other player's entry of a stage this player has fetched.
        WorldStageData& Stage(const WorldStageData& mine) {
            // Filled from this player's entry without a request, so both caches start with the
            // same numbers while tries, likes and marks come from separate saves.
            game.worldStages.AddWorldStageData(mine.Es());
            return *game.worldStages.GetWorldStageData(mine.ObjectId());
        }
    };
};

// The record is looked up before and after the getters, so a getter that creates one on first read
// would fail here.
TEST_F(WorldStageDataManagerTest, NeverPlayedStageReadsAsUntouched) {
    WorldStageData& wd = LocalStage();
    EXPECT_EQ(cache.GetWorldPlayData(wd.ObjectId()), nullptr);
    EXPECT_FALSE(wd.IsTry());
    EXPECT_FALSE(wd.IsMark());
    EXPECT_FALSE(wd.IsLike());
    EXPECT_EQ(wd.ClearStep(), 0);
    EXPECT_EQ(cache.GetWorldPlayData(wd.ObjectId()), nullptr) << "reading makes no record";

    bool answered = false;
    // There is no Drain before the check, so the empty list has to be answered inside the call
    // itself.
    cache.GetWorldStageList(
        WorldPage::MARK,
        [&](WorldPage p, const std::vector<std::string>& ids) { answered = p == WorldPage::MARK && ids.empty(); },
        nullptr);
    EXPECT_TRUE(answered) << "no marks: an empty list at once";

    // Both callbacks set the same flag, so this holds only if the SEARCH page answers neither with
    // success nor with failure.
    bool called = false;
    cache.GetWorldStageList(
        WorldPage::SEARCH, [&](WorldPage, const std::vector<std::string>&) { called = true; },
        [&](WorldPage) { called = true; });
    Drain();
    EXPECT_FALSE(called);
}

TEST_F(WorldStageDataManagerTest, EveryStartSendsATryAndTheStageCountsOnePerPlayer) {
    const std::string id = OtherStage("TRY");
    WorldStageData* wd = Cached(id);
    ASSERT_NE(wd, nullptr);
    // A start passed as false makes the local record but leaves the backend count at 0.
    wd->SetTry(false);
    Drain();
    EXPECT_EQ(Record(id)["tryNum"], 0);
    ASSERT_NE(cache.GetWorldPlayData(id), nullptr) << "the record is made even so";

    wd->SetTry(true);
    EXPECT_TRUE(wd->IsTry()) << "set at once";
    Drain();
    // The second start by the same player leaves tryNum at 1, because the stage counts players and
    // not starts.
    wd->SetTry(true);
    Drain();
    EXPECT_EQ(Record(id)["tryNum"], 1);
    EXPECT_EQ(Record(id)["recommend"], 1);
    EXPECT_EQ(wd->TryNum(), 1) << "the counted record came back into the cache";

    {
        OtherPlayer other(*this);
        WorldStageData& theirs = other.Stage(*wd);
        EXPECT_FALSE(theirs.IsTry()) << "the other player's own records";
        theirs.SetTry(true);
        // The other game sends on its own session, so that is the one to drain, and it happens
        // while the other game still exists.
        Drain(*_other);
    }
    EXPECT_EQ(Record(id)["tryNum"], 2);
    EXPECT_TRUE(wd->IsTry());
    // Loading the file again replaces what is in memory, so the next check sees only what was
    // written to disk.
    _game.save.InitAt(_dir + "/save");
    EXPECT_TRUE(save.WorldPlayDic().at(id).isTry) << "kept in the file";
}

// The maker's clear opens at five tries, so each start must reach the backend.
TEST_F(WorldStageDataManagerTest, FiveStartsOpenTheMakersClear) {
    const std::string id = OtherStage("FIVE");
    WorldStageData* wd = Cached(id);
    ASSERT_NE(wd, nullptr);
    // True only for the LOCKED error. A success or a request without an answer leaves the optional
    // empty, which compares unequal, so both give false.
    auto locked = [&] {
        std::optional<ConnectionManager::MAKER_CLEAR_ERROR> failed;
        _game.connection.GetMakerClear(
            id, [](const std::string&, int32_t) {}, [&](ConnectionManager::MAKER_CLEAR_ERROR e) { failed = e; });
        Drain();
        return failed == ConnectionManager::MAKER_CLEAR_ERROR::LOCKED;
    };
    // The lock is checked before each start, with 0 to 4 starts behind it, and opens after the
    // fifth. The stage's tryNum is still 1 then, so the lock cannot be read from that number.
    for (int start = 0; start < 5; ++start) {
        EXPECT_TRUE(locked()) << start;
        wd->SetTry(true);
        Drain();
    }
    EXPECT_FALSE(locked());
    EXPECT_EQ(Record(id)["tryNum"], 1);
}

// The lost start has already set IsTry locally. If a start were sent only while IsTry is false,
// the second one would send nothing and the player would never be counted.
TEST_F(WorldStageDataManagerTest, AFailedTryIsCountedByTheNextStart) {
    const std::string id = OtherStage("LOST");
    WorldStageData* wd = Cached(id);
    ASSERT_NE(wd, nullptr);
    _game.connection.SetBackend(&Dead());
    wd->SetTry(true);
    Drain(Dead());
    EXPECT_TRUE(wd->IsTry());
    _game.connection.SetBackend(_me.get());
    wd->SetTry(true);
    Drain();
    EXPECT_EQ(Record(id)["tryNum"], 1);
}

// The expected recommend values follow from 1 for a try and 5 for a like: 1 + 5 = 6 for one
// player, 12 for two, and 12 - 5 = 7 once one like is taken back.
TEST_F(WorldStageDataManagerTest, LikeOncePerPlayerAndTakingItBackSendsMinusOne) {
    const std::string id = OtherStage("LIKE");
    WorldStageData* wd = Cached(id);
    ASSERT_NE(wd, nullptr);
    // A like counts only from a player who tried the stage, as one does by playing it first.
    wd->SetTry(true);
    Drain();
    CountingReceiver receiver;
    // Added after the try has been drained, so the try's own change is not among the calls counted
    // below.
    wd->AddChangedCbList(&receiver);
    int cbs = 0;
    auto cb = [&] { ++cbs; };

    wd->SetLikeState(true, cb);
    EXPECT_FALSE(wd->IsLike()) << "not before the answer";
    Drain();
    EXPECT_EQ(cbs, 1);
    EXPECT_TRUE(wd->IsLike());
    EXPECT_EQ(receiver.calls, 1);
    EXPECT_EQ(receiver.lastLikeNum, 1);
    EXPECT_EQ(Record(id)["likeNum"], 1);
    EXPECT_EQ(Record(id)["recommend"], 6);

    wd->SetLikeState(true, cb);
    Drain();
    EXPECT_EQ(cbs, 1) << "already liked: nothing sent, nothing called";
    EXPECT_EQ(Record(id)["likeNum"], 1);

    {
        OtherPlayer other(*this);
        WorldStageData& theirs = other.Stage(*wd);
        theirs.SetTry(true);
        // Sent right behind the try with no Drain between them, and both still count, which brings
        // recommend from 6 to 12.
        theirs.SetLikeState(true, cb);
        Drain(*_other);
        EXPECT_TRUE(theirs.IsLike());
    }
    EXPECT_EQ(Record(id)["likeNum"], 2);
    EXPECT_EQ(Record(id)["recommend"], 12);

    wd->SetLikeState(false, cb);
    Drain();
    EXPECT_FALSE(wd->IsLike());
    EXPECT_EQ(Record(id)["likeNum"], 1);
    EXPECT_EQ(Record(id)["recommend"], 7);
    // The entry still held 1 from before the other player's like, so subtracting locally would
    // give 0. The 1 comes from the returned record, where 2 became 1.
    EXPECT_EQ(wd->LikeNum(), 1);

    // A failed like changes nothing but still answers, so the button can be offered again.
    _game.connection.SetBackend(&Dead());
    // Reset because the other player's like and the one taken back used the same callback.
    cbs = 0;
    wd->SetLikeState(true, cb);
    Drain(Dead());
    EXPECT_EQ(cbs, 1);
    EXPECT_FALSE(wd->IsLike());
    _game.connection.SetBackend(_me.get());
    EXPECT_EQ(Record(id)["likeNum"], 1);
    _game.save.InitAt(_dir + "/save");
    EXPECT_FALSE(save.WorldPlayDic().at(id).isLike);
    wd->RemoveChangedCbList(&receiver);
}

TEST_F(WorldStageDataManagerTest, MarksAreCappedAtTwenty) {
    _game.connection.SetBackend(nullptr);
    std::vector<WorldStageData*> stages;
    // The bound is inclusive, which makes one stage more than the limit. The last one is the stage
    // that gets refused.
    for (int i = 0; i <= Define::WORLD_MARK_MAX_NUM; ++i) stages.push_back(&LocalStage());
    CountingReceiver receiver;
    stages[0]->AddChangedCbList(&receiver);
    for (int i = 0; i < Define::WORLD_MARK_MAX_NUM; ++i)
        ASSERT_TRUE(stages[static_cast<size_t>(i)]->SetMarkState(true));
    // The receiver sits on the first stage only, so marking the others does not reach it.
    EXPECT_EQ(receiver.calls, 1);
    WorldStageData& extra = *stages.back();
    EXPECT_FALSE(extra.SetMarkState(true));
    EXPECT_FALSE(extra.IsMark());
    EXPECT_EQ(cache.GetWorldPlayData(extra.ObjectId()), nullptr) << "nothing changes";
    EXPECT_EQ(cache.GetMarkCount(), Define::WORLD_MARK_MAX_NUM);

    // Taking a mark back frees a place, so the stage refused above can now be marked and the count
    // returns to the limit.
    EXPECT_TRUE(stages[0]->SetMarkState(false));
    EXPECT_EQ(receiver.calls, 2);
    EXPECT_TRUE(extra.SetMarkState(true));
    EXPECT_EQ(cache.GetMarkCount(), Define::WORLD_MARK_MAX_NUM);
    const auto marks = cache.GetMarkList();
    EXPECT_EQ(std::count(marks.begin(), marks.end(), stages[0]->ObjectId()), 0);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), extra.ObjectId()), 1);

    _game.save.InitAt(_dir + "/save");
    EXPECT_EQ(cache.GetMarkCount(), Define::WORLD_MARK_MAX_NUM) << "marks are in the file";
    stages[0]->RemoveChangedCbList(&receiver);
}

// The first clear raises the player's own count and calls the first clear receiver at once, while
// the entry's receivers wait for the backend's record. A later, better clear changes only local
// data, so they are told without waiting.
TEST_F(WorldStageDataManagerTest, FirstClearIsCountedOnceAndBetterClearsStayLocal) {
    FirstClearCounter firsts;
    cache.SetFirstClearReceiver(&firsts);
    const std::string id = OtherStage("CLEAR");
    WorldStageData* wd = Cached(id);
    ASSERT_NE(wd, nullptr);
    CountingReceiver receiver;
    wd->AddChangedCbList(&receiver);
    const int32_t count = save.WorldClearCount();

    wd->SetClearStep(7);
    EXPECT_EQ(firsts.calls, 1);
    EXPECT_EQ(save.WorldClearCount(), count + 1);
    EXPECT_EQ(receiver.calls, 0) << "told when the counted record returns";
    Drain();
    EXPECT_EQ(receiver.calls, 1);
    EXPECT_EQ(Record(id)["clearNum"], 1);
    // A clear adds nothing to recommend, unlike a try or a like.
    EXPECT_EQ(Record(id)["recommend"], 0);

    // Fewer steps are better, so 5 replaces 7. The stage was already cleared, so clearNum and the
    // player's count stay as they are.
    wd->SetClearStep(5);
    EXPECT_EQ(receiver.calls, 2) << "told at once";
    Drain();
    EXPECT_EQ(wd->ClearStep(), 5);
    EXPECT_EQ(Record(id)["clearNum"], 1);
    EXPECT_EQ(firsts.calls, 1);
    EXPECT_EQ(save.WorldClearCount(), count + 1);
    wd->RemoveChangedCbList(&receiver);
}

TEST_F(WorldStageDataManagerTest, ThirtiethFirstClearSetsTheReviewFlag) {
    _game.connection.SetBackend(nullptr);
    // Starts two below the threshold T. The first clear gives T - 1, the repeat on the same stage
    // adds nothing, the second stage reaches T and sets the flag, and the third gives T + 1 with
    // the flag still set.
    save.SetWorldClearCount(Define::SHOW_REVIEW_WORLD_CLEAR - 2);
    WorldStageData& a = LocalStage();
    a.SetClearStep(9);
    EXPECT_FALSE(save.IsProgressFlag(SaveManager::PROGRESS_REVIEW_WORLD));
    a.SetClearStep(8);
    EXPECT_EQ(save.WorldClearCount(), Define::SHOW_REVIEW_WORLD_CLEAR - 1) << "a repeated clear does not count";
    EXPECT_FALSE(save.IsProgressFlag(SaveManager::PROGRESS_REVIEW_WORLD));

    LocalStage().SetClearStep(9);
    EXPECT_EQ(save.WorldClearCount(), Define::SHOW_REVIEW_WORLD_CLEAR);
    EXPECT_TRUE(save.IsProgressFlag(SaveManager::PROGRESS_REVIEW_WORLD));
    LocalStage().SetClearStep(9);
    EXPECT_TRUE(save.IsProgressFlag(SaveManager::PROGRESS_REVIEW_WORLD));
    _game.save.InitAt(_dir + "/save");
    EXPECT_TRUE(save.IsProgressFlag(SaveManager::PROGRESS_REVIEW_WORLD));
    EXPECT_EQ(save.WorldClearCount(), Define::SHOW_REVIEW_WORLD_CLEAR + 1);
}

TEST_F(WorldStageDataManagerTest, ReloadWaitsOutTheIntervalOnTheGameClock) {
    double now = 0.0;
    // The clock reads a local by reference, so the test moves time by assigning to it. It is set
    // before the stage is fetched, so the entry's age counts from 0.
    cache.SetClock([&] { return now; });
    const std::string id = OtherStage("RELOAD");
    WorldStageData* wd = Cached(id);
    ASSERT_NE(wd, nullptr);
    CountingReceiver receiver;
    wd->AddChangedCbList(&receiver);
    // A try counts once per player, so each one comes from a new player.
    auto otherTries = [&] {
        auto player = Open();
        RawCreate(*player, "Account", {{"isDelete", false}});
        RawSave(*player, "EditStage", id,
                {{"tryNum", online::Backend::Increment(1)}, {"recommend", online::Backend::Increment(1)}});
    };

    otherTries();
    now = 180.0;  // a new entry counts from 0; 180 s is not yet older than the interval
    wd->ReloadEditStage(false);
    EXPECT_FALSE(wd->IsReloading());
    Drain();
    EXPECT_EQ(wd->TryNum(), 0);

    // The age is now 180.5 s, just over the interval, so the unforced reload is sent.
    now = 180.5;
    wd->ReloadEditStage(false);
    EXPECT_TRUE(wd->IsReloading());
    wd->ReloadEditStage(true);  // ignored while one is under way
    Drain();
    EXPECT_FALSE(wd->IsReloading());
    EXPECT_EQ(wd->TryNum(), 1);
    EXPECT_EQ(receiver.calls, 1);

    otherTries();
    // The entry is 300 - 180.5 = 119.5 s old, so the unforced call does nothing. Passing true
    // skips the age check and fetches the second try.
    now = 300.0;
    wd->ReloadEditStage(false);
    Drain();
    EXPECT_EQ(wd->TryNum(), 1) << "replaced at 180.5, so fresh until 360.5";
    wd->ReloadEditStage(true);
    Drain();
    EXPECT_EQ(wd->TryNum(), 2);
    EXPECT_EQ(receiver.calls, 2);

    // A failed reload leaves the entry as it was.
    WorldStageData& gone = LocalStage();
    // This stage was never uploaded, so the fetch fails. The reloading state must end all the
    // same, because later reloads are ignored while it lasts.
    gone.ReloadEditStage(true);
    Drain();
    EXPECT_FALSE(gone.IsReloading());
    EXPECT_EQ(gone.StageName(), "LOCAL");
    wd->RemoveChangedCbList(&receiver);
}

TEST_F(WorldStageDataManagerTest, ReceiversAreToldInOrderAndMayLeaveWhileBeingTold) {
    _game.connection.SetBackend(nullptr);
    WorldStageData& wd = LocalStage();
    std::vector<std::string> calls;
    // Logs its name and can remove itself, and one other receiver, from inside the call, which
    // changes the list while it is being walked.
    struct Named : IWorldStageDataReceiver {
        std::string name;
        std::vector<std::string>* log = nullptr;
        WorldStageData* leaveFrom = nullptr;
        IWorldStageDataReceiver* alsoRemove = nullptr;
        void ChangedWorldStageData(WorldStageData&) override {
            log->push_back(name);
            if (leaveFrom) {
                leaveFrom->RemoveChangedCbList(this);
                if (alsoRemove) leaveFrom->RemoveChangedCbList(alsoRemove);
            }
        }
    };
    Named a, b, c;
    a.name = "a";
    b.name = "b";
    c.name = "c";
    a.log = b.log = c.log = &calls;
    wd.AddChangedCbList(&a);
    wd.AddChangedCbList(&b);
    // Adding a receiver twice is allowed, and it is then told twice, each time at its own place in
    // the order.
    wd.AddChangedCbList(&a);
    wd.SetMarkState(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    calls.clear();
    // One removal takes out both entries of a. If only the first went, the log below would read b,
    // a instead of b alone.
    wd.RemoveChangedCbList(&a);
    wd.AddChangedCbList(&c);
    b.leaveFrom = &wd;
    b.alsoRemove = &c;  // b takes c with it: c is not told
    wd.SetMarkState(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    calls.clear();
    // Both b and c left during the last round, so the list is empty and this change is told to
    // nobody.
    wd.SetMarkState(true);
    EXPECT_TRUE(calls.empty());
}

// The entry stays in the cache after the save is erased, but its mark is read from the save each
// time, so it is gone at once. Marking again then builds a new record in the emptied save.
TEST_F(WorldStageDataManagerTest, ErasedSaveIsSeenAtOnce) {
    _game.connection.SetBackend(nullptr);
    WorldStageData& wd = LocalStage();
    ASSERT_TRUE(wd.SetMarkState(true));
    EXPECT_EQ(cache.GetMarkCount(), 1);
    save.DeleteAllData();
    EXPECT_FALSE(wd.IsMark());
    EXPECT_EQ(cache.GetMarkCount(), 0);
    ASSERT_TRUE(wd.SetMarkState(true));
    EXPECT_TRUE(save.WorldPlayDic().at(wd.ObjectId()).isMark);
}

}  // namespace
