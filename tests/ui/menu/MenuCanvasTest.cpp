// The menu on the whole game scene: the hand-over from the title, page locks, the page history,
// the stage grid and the player's totals.
#include <gtest/gtest.h>

#include "core/BuiltinStages.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "base/Log.h"
#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "flow/GameServices.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"
#include "support/GameTest.h"
#include "ui/CommonButtonView.h"
#include "ui/menu/BasePageModel.h"
#include "ui/menu/MenuCanvasModel.h"
#include "ui/menu/StageSelectButtonModel.h"
#include "ui/menu/WorldPageModel.h"
#include "ui/windows/AdPlayWindowModel.h"
#include "ui/windows/MessageWindowModel.h"
#include "ui/windows/WindowCanvasModel.h"

namespace {

using PAGE = MenuCanvasModel::PAGE;
using ACTION = MenuCanvasModel::PAGE_ACTION;
using PHASE = MainController::PHASE;

const std::string MENU = "MenuCanvas/Content";
const std::string BASE_PAGE = MENU + "/MainArea/BasePage";
const std::string STAGE_GRID = BASE_PAGE + "/StageScroll/Content";
const std::string REWARD = "WindowCanvas/AdPlayWindow";

// The names stand in the order of the PAGE values, which serve as the index: BASE 0, WORLD 1, EDIT
// 2. A page added to or moved in the enum needs the same change here, or a test would look at the
// wrong page.
std::string PagePath(PAGE page) {
    const char* names[] = {"BasePage", "WorldPage", "EditPage"};
    return MENU + "/MainArea/" + names[static_cast<int>(page)];
}
// Same index rule as PagePath. These buttons lie directly under Content and not under MainArea, so
// they stay in place while the pages slide: PAGE::WORLD gives MenuCanvas/Content/MainMenuWorld.
std::string MainMenuPath(PAGE page) {
    const char* names[] = {"MainMenuBase", "MainMenuWorld", "MainMenuEdit"};
    return MENU + "/" + names[static_cast<int>(page)];
}
std::string StagePath(int level) { return STAGE_GRID + "/Stage" + std::to_string(level); }

// The whole game in a fresh data folder with the embedded backend, brought to the menu. Taps
// go through the event routing at the widgets' dump paths.
class MenuTest : public GameTest {
protected:
    // prepare runs once the session has opened its save but before the first frame, so the game
    // meets the changed save from its first frame on. An empty function is skipped. The two frames
    // then bring the title up.
    void StartGame(const std::function<void(SaveManager&)>& prepare = {}) {
        GameOptions options = Options();
        game = std::make_unique<GameSession>(options);
        if (prepare) prepare(Ctx().save);
        Frames(2);
    }
    // Goes the player's way: title, one tap, slide-in. One second outlasts the slide, and the
    // phase turns to MENU only when it has ended. A failed ASSERT here leaves just this helper, so
    // the test itself would run on.
    void ToMenu(const std::function<void(SaveManager&)>& prepare = {}) {
        StartGame(prepare);
        TapScreen();
        Wait(1.0f);
        ASSERT_EQ(Main().Phase(), PHASE::MENU);
    }

    MainController& Main() { return *Ctx().controllers.Main(); }
    UiController& Ui() { return *Ctx().controllers.Ui(); }
    MenuCanvasModel& Menu() { return *Ui().MenuCanvas(); }
    WorldPageModel& World() { return Menu().WorldPage(); }
    float AnchoredX(const std::string& path) {
        return ObjectAt(path)->GetComponent<engine::RectTransform>()->anchoredPosition().x;
    }
    // Waits longer than the slide takes, since the page buttons refuse taps until it ends. A
    // locked page isn't opened by this; it offers the unlock instead.
    void TapPage(PAGE page) {
        ASSERT_TRUE(Tap(MainMenuPath(page)));
        Wait(0.6f);
    }
    // Levels count from 1 to STAGE_MAX_LEVEL. The button is dereferenced at once, so the level
    // must have one and the menu must be built.
    StageSelectButtonModel& Stage(int level) {
        return *Menu().BasePage().StageButton(level)->GetComponent<StageSelectButtonModel>();
    }
    // The reward window when it is open, or null.
    AdPlayWindowModel* Reward() {
        const std::vector<WindowCanvasModel::WINDOW> open = Ctx().windows.Open();
        // Open lists windows in order of first showing, so the newest is at the back. A reward
        // window that lies under a later one counts as not open here.
        if (open.empty() || open.back() != WindowCanvasModel::WINDOW::AD_PLAY) return nullptr;
        return ObjectAt(REWARD)->GetComponent<AdPlayWindowModel>();
    }
    void Confirm() {
        ASSERT_NE(Reward(), nullptr);
        ASSERT_TRUE(Tap(REWARD + "/WindowArea/Confirm"));
        Wait(0.3f);
    }
    void Cancel() {
        ASSERT_NE(Reward(), nullptr);
        ASSERT_TRUE(Tap(REWARD + "/WindowArea/Cancel"));
        Wait(0.3f);
    }
};

TEST_F(MenuTest, TheFirstTapMakesTheAccountAndTheMenuSlidesInOnTheBasePage) {
    StartGame();
    EXPECT_EQ(Main().Phase(), PHASE::TITLE);
    EXPECT_TRUE(Ctx().save.AccountObjectId().empty());
    TapScreen();
    Frames(1);
    EXPECT_FALSE(Ctx().save.AccountObjectId().empty()) << "the embedded backend answers in the next frame";
    // At 0.3 seconds the menu canvas is active but still sliding, so the phase holds at TITLE;
    // another 0.6 seconds take it past the arrival.
    Wait(0.3f);
    EXPECT_EQ(Main().Phase(), PHASE::TITLE) << "MENU only once the menu has arrived";
    EXPECT_TRUE(ObjectAt("MenuCanvas")->activeSelf());
    Wait(0.6f);
    EXPECT_EQ(Main().Phase(), PHASE::MENU);
    EXPECT_FALSE(ObjectAt("TitleCanvas")->activeSelf());
    EXPECT_FLOAT_EQ(AnchoredX(MENU), 0.0f);
    EXPECT_EQ(Menu().Page(), PAGE::BASE);
    EXPECT_EQ(Menu().PageActionList(), std::vector<ACTION>{ACTION::BASE});
    EXPECT_EQ(TextAt(MENU + "/Header/Title"), "STAGES");
    // The pages stand one screen apart.
    for (int i = 0; i < MenuCanvasModel::PAGE_NUM; ++i) {
        EXPECT_FLOAT_EQ(AnchoredX(PagePath(static_cast<PAGE>(i))), 1080.0f * i);
    }
}

TEST_F(MenuTest, AFreshGameShowsLockedPagesStageOneOpenAndNoTotals) {
    ToMenu();
    EXPECT_FALSE(Menu().IsPageLock(PAGE::BASE));
    EXPECT_FALSE(IsShown(MainMenuPath(PAGE::BASE) + "/Lock"));
    for (PAGE page : {PAGE::WORLD, PAGE::EDIT}) {
        EXPECT_TRUE(Menu().IsPageLock(page));
        EXPECT_TRUE(IsShown(MainMenuPath(page) + "/Lock"));
    }
    EXPECT_FALSE(Stage(1).IsLocked());
    EXPECT_EQ(TextAt(StagePath(1) + "/Best"), "-");
    EXPECT_TRUE(IsShown(StagePath(1) + "/BestIcon"));
    EXPECT_FALSE(IsShown(StagePath(1) + "/Lock"));
    for (int level = 2; level <= Define::STAGE_MAX_LEVEL; ++level) {
        EXPECT_TRUE(Stage(level).IsLocked()) << level;
        EXPECT_TRUE(IsShown(StagePath(level) + "/Lock")) << level;
        EXPECT_FALSE(IsShown(StagePath(level) + "/Best")) << level;
    }
    EXPECT_EQ(TextAt(BASE_PAGE + "/ClearCount/Value"), "0<size=50%> </size>/<size=50%> </size>100");
    EXPECT_EQ(TextAt(BASE_PAGE + "/TotalSteps/Value"), "-");

    // A locked page button does not open its page.
    ASSERT_TRUE(Tap(MainMenuPath(PAGE::WORLD)));
    Wait(0.6f);
    EXPECT_EQ(Menu().Page(), PAGE::BASE);
    EXPECT_EQ(Menu().PageActionList(), std::vector<ACTION>{ACTION::BASE});
}

TEST_F(MenuTest, TheProgressFlagsUnlockThePages) {
    struct Case {
        int32_t flags;
        bool worldLocked, editLocked;
    };
    const Case cases[] = {
        {0, true, true},
        {SaveManager::PROGRESS_UNLOCK_WORLD, false, true},
        {SaveManager::PROGRESS_UNLOCK_EDIT, true, false},
        {SaveManager::PROGRESS_UNLOCK_WORLD | SaveManager::PROGRESS_UNLOCK_EDIT, false, false},
        // The read flags alone open nothing.
        {SaveManager::PROGRESS_READ_UNLOCK_WORLD | SaveManager::PROGRESS_READ_UNLOCK_EDIT, true, true},
    };
    ToMenu();
    for (const Case& c : cases) {
        SaveManager& save = Ctx().save;
        // Wiped for each case, so that an unlock from the case before can't decide this one. Setup
        // then applies the flags to the menu, which was built before they were set.
        save.DeleteAllData();
        if (c.flags) save.DoneProgressFlag(c.flags);
        Menu().Setup();
        EXPECT_EQ(Menu().IsPageLock(PAGE::WORLD), c.worldLocked) << c.flags;
        EXPECT_EQ(Menu().IsPageLock(PAGE::EDIT), c.editLocked) << c.flags;
        EXPECT_FALSE(Menu().IsPageLock(PAGE::BASE)) << c.flags;
    }
}

TEST_F(MenuTest, TheHistoryWalksBackThroughPagesAndWorldTabs) {
    ToMenu([](SaveManager& save) {
        save.DoneProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD | SaveManager::PROGRESS_UNLOCK_EDIT);
    });
    // The history grows by one entry for each page or tab opened here: BASE, then WORLD_RECOMMEND,
    // since the world page opens on that tab, then WORLD_NEW after the tap on TabNew.
    TapPage(PAGE::WORLD);
    EXPECT_EQ(Menu().Page(), PAGE::WORLD);
    EXPECT_EQ(TextAt(MENU + "/Header/Title"), "WORLD");
    EXPECT_FLOAT_EQ(AnchoredX(MENU + "/MainArea"), -1080.0f);
    ASSERT_TRUE(Tap(PagePath(PAGE::WORLD) + "/TabNew"));
    Wait(0.5f);
    EXPECT_EQ(Menu().PageActionList(), (std::vector<ACTION>{ACTION::BASE, ACTION::WORLD_RECOMMEND, ACTION::WORLD_NEW}));
    EXPECT_TRUE(Ui().MenuCanvasIsBackPage());

    // A step back removes the newest entry and shows the one under it. WORLD_NEW goes first, which
    // changes just the tab; the next step leaves the world page for BASE, and a lone entry leaves
    // no page to go back to.
    Ui().MenuCanvasBackPage();
    Wait(0.6f);
    EXPECT_EQ(World().Page(), WorldPage::RECOMMEND);
    EXPECT_EQ(Menu().Page(), PAGE::WORLD);
    EXPECT_EQ(Menu().PageActionList(), (std::vector<ACTION>{ACTION::BASE, ACTION::WORLD_RECOMMEND}));

    Ui().MenuCanvasBackPage();
    Wait(0.6f);
    EXPECT_EQ(Menu().Page(), PAGE::BASE);
    EXPECT_EQ(TextAt(MENU + "/Header/Title"), "STAGES");
    EXPECT_FLOAT_EQ(AnchoredX(MENU + "/MainArea"), 0.0f);
    EXPECT_EQ(Menu().PageActionList(), std::vector<ACTION>{ACTION::BASE});
    EXPECT_FALSE(Ui().MenuCanvasIsBackPage()) << "the escape key is left to the exit question";

    // Edit and back; the world page returns on the tab it was left on.
    TapPage(PAGE::EDIT);
    EXPECT_EQ(Menu().PageActionList(), (std::vector<ACTION>{ACTION::BASE, ACTION::EDIT}));
    TapPage(PAGE::WORLD);
    EXPECT_EQ(Menu().PageActionList(), (std::vector<ACTION>{ACTION::BASE, ACTION::EDIT, ACTION::WORLD_RECOMMEND}));
    // WORLD_RECOMMEND sits on top of EDIT, so one step back lands on EDIT and not on BASE: the
    // history follows the order of visits, not the order of the pages.
    Ui().MenuCanvasBackPage();
    Wait(0.6f);
    EXPECT_EQ(Menu().Page(), PAGE::EDIT);
    EXPECT_EQ(Menu().PageActionList(), (std::vector<ACTION>{ACTION::BASE, ACTION::EDIT}));

    // A new set-up (coming back to the menu) starts the history again on the current page.
    Menu().Setup();
    EXPECT_EQ(Menu().PageActionList(), std::vector<ACTION>{ACTION::EDIT});
}

TEST_F(MenuTest, MainMenuButtonsTakeNoTapsDuringASlideAndTheCurrentOneNever) {
    ToMenu([](SaveManager& save) { save.DoneProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD); });
    auto interactable = [this](PAGE page) {
        return ObjectAt(MainMenuPath(page))->GetComponent<engine::Button>()->interactable;
    };
    EXPECT_FALSE(interactable(PAGE::BASE));
    EXPECT_TRUE(interactable(PAGE::WORLD));
    EXPECT_TRUE(interactable(PAGE::EDIT)) << "a locked button still takes the tap that offers the unlock";
    ASSERT_TRUE(Tap(MainMenuPath(PAGE::WORLD)));
    // 0.2 seconds falls inside the slide, when all three buttons refuse taps. After 0.4 more it is
    // over, and just the button of the page in view stays off.
    Wait(0.2f);
    for (PAGE page : {PAGE::BASE, PAGE::WORLD, PAGE::EDIT}) EXPECT_FALSE(interactable(page));
    Wait(0.4f);
    EXPECT_TRUE(interactable(PAGE::BASE));
    EXPECT_FALSE(interactable(PAGE::WORLD));
    EXPECT_TRUE(interactable(PAGE::EDIT));
}

TEST_F(MenuTest, StageButtonsShowLocksBestsAndInfinity) {
    ToMenu([](SaveManager& save) {
        // Stage 1 gets a best but no unlock, as it is open from the start. The best of 150 on
        // stage 2 is above the 100 that a best counts for at most, so the infinity sign takes the
        // place of the number.
        save.SetUnlockStage(2);
        save.SetUnlockStage(3);
        save.SetUnlockStage(100);
        save.SetBestStepScore(1, 12);
        save.SetBestStepScore(2, 150);
    });
    struct Case {
        int level;
        bool locked;
        const char* best;  // nullptr: the best text is hidden
        bool bestInfinity;
    };
    // Stages 4 and 99 are locked and hide all about the best. Stage 100 is open without a best:
    // its own number shows as the infinity sign, while its best is a plain dash.
    const Case cases[] = {
        {1, false, "12", false},   {2, false, nullptr, true},  {3, false, "-", false},
        {4, true, nullptr, false}, {99, true, nullptr, false}, {100, false, "-", false},
    };
    for (const Case& c : cases) {
        const std::string stage = StagePath(c.level);
        EXPECT_EQ(Stage(c.level).IsLocked(), c.locked) << c.level;
        EXPECT_EQ(IsShown(stage + "/Lock"), c.locked) << c.level;
        EXPECT_EQ(IsShown(stage + "/BestIcon"), !c.locked) << c.level;
        EXPECT_EQ(IsShown(stage + "/Best"), c.best != nullptr) << c.level;
        if (c.best) {
            EXPECT_EQ(TextAt(stage + "/Best"), c.best) << c.level;
        }
        EXPECT_EQ(IsShown(stage + "/BestInfinity"), c.bestInfinity) << c.level;
        const bool levelInfinity = c.level >= 100;
        EXPECT_EQ(IsShown(stage + "/LevelInfinity"), levelInfinity) << c.level;
        EXPECT_EQ(IsShown(stage + "/Level"), !levelInfinity) << c.level;
        if (!levelInfinity) {
            EXPECT_EQ(TextAt(stage + "/Level"), std::to_string(c.level));
        }
    }
    EXPECT_EQ(TextAt(BASE_PAGE + "/ClearCount/Value"), "2<size=50%> </size>/<size=50%> </size>100");
}

// True when the two share some area. The comparisons are strict, so neighbours that just touch
// pass: with a from x 0 to 10 and b from 10 to 15, b.x < a.x + a.w is 10 < 10, false.
bool Overlap(const engine::RectF& a, const engine::RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

engine::RectF ScreenRectOf(engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->ScreenRect();
}

// What a player meets on the stage grid: the wheel over it brings every stage button into view
// where a finger reaches it, no two buttons cover each other, and the sub-menu row stays clear.
TEST_F(MenuTest, WheelingDownTheGridBringsEveryStageWithinReachAndNoButtonsOverlap) {
    ToMenu();
    std::vector<engine::GameObject*> stages;
    for (int level = 1; level <= Define::STAGE_MAX_LEVEL; ++level) stages.push_back(ObjectAt(StagePath(level)));
    for (size_t i = 0; i < stages.size(); ++i) {
        ASSERT_NE(stages[i], nullptr) << i + 1;
        for (size_t j = i + 1; j < stages.size(); ++j)
            EXPECT_FALSE(Overlap(ScreenRectOf(*stages[i]), ScreenRectOf(*stages[j]))) << i + 1 << " and " << j + 1;
    }
    const std::string subMenu[] = {"Setting", "Help", "Ranking", "Share"};
    engine::GameObject& grid = *ObjectAt(BASE_PAGE + "/StageScroll");
    for (size_t i = 0; i < std::size(subMenu); ++i) {
        engine::GameObject& button = *ObjectAt(BASE_PAGE + "/" + subMenu[i]);
        EXPECT_EQ(TapBlocker(button), "") << subMenu[i];
        EXPECT_FALSE(Overlap(ScreenRectOf(button), ScreenRectOf(grid))) << subMenu[i];
        for (size_t j = i + 1; j < std::size(subMenu); ++j)
            EXPECT_FALSE(Overlap(ScreenRectOf(button), ScreenRectOf(*ObjectAt(BASE_PAGE + "/" + subMenu[j]))))
                << subMenu[i] << " and " << subMenu[j];
    }

    std::vector<bool> reached(stages.size(), false);
    // Once a stage has been reached it stays marked, since the rows at the top leave the view as
    // the grid moves on. The last check needs each stage to have been in reach at some moment, not
    // all at once.
    auto look = [&] {
        for (size_t i = 0; i < stages.size(); ++i) reached[i] = reached[i] || TapBlocker(*stages[i]).empty();
    };
    look();
    EXPECT_FALSE(reached.back()) << "the last row starts out of view";
    const engine::Vec2 overGrid = ScreenCentre(grid);
    const auto* scroll = grid.GetComponent<engine::ScrollRect>();
    // The position reaches 0 at the bottom of the grid. The limit of 400 notches ends the loop
    // even if the grid never gets there.
    for (int notch = 0; notch < 400 && scroll->verticalNormalizedPosition() > 0.0f; ++notch) {
        engine::InputState& in = game->scene().input();
        // Drives the frame by hand, because the wheel must be set after BeginFrame has cleared the
        // last frame's input and before Tick reads it. The pointer is placed over the grid so that
        // the wheel event goes there.
        in.BeginFrame();
        in.pointer = overGrid;
        in.wheel = {0, -1};
        game->Tick(FRAME);
        look();
    }
    Wait(1.0f);
    look();
    for (size_t i = 0; i < stages.size(); ++i) EXPECT_TRUE(reached[i]) << "stage " << i + 1 << " never in reach";
    // At the bottom, the last stage takes a finger's tap: locked, it offers the unlock.
    ASSERT_TRUE(Tap(StagePath(Define::STAGE_MAX_LEVEL)));
    Wait(0.3f);
    ASSERT_NE(Reward(), nullptr);
    EXPECT_EQ(Reward()->Mode(), AdPlayWindowModel::MODE::UNLOCK_STAGE);
}

TEST_F(MenuTest, AnOpenStageStartsAndALockedOneDoesNot) {
    ToMenu();
    // Stage 2 is locked, so the tap opens the offer and leaves the next level at the title's
    // value. The offer is closed before the tap on stage 1, which it would otherwise cover.
    ASSERT_TRUE(Tap(StagePath(2)));
    Frames(1);
    EXPECT_EQ(Main().Phase(), PHASE::MENU);
    EXPECT_EQ(Ctx().play.NextLevel(), Define::STAGE_TITLE_LEVEL);
    Ctx().windows.HideLast();
    Wait(0.3f);
    ASSERT_TRUE(Tap(StagePath(1)));
    EXPECT_EQ(Ctx().play.NextLevel(), 1);
    EXPECT_EQ(Main().NextPhase(), PHASE::READY);
    Frames(1);
    EXPECT_EQ(Main().Phase(), PHASE::READY);
}

TEST_F(MenuTest, ConfirmingALockedPageUnlocksItWithoutOpeningItAndMarksItsHintRead) {
    ToMenu();
    SaveManager& save = Ctx().save;
    ASSERT_TRUE(Tap(MainMenuPath(PAGE::EDIT)));
    Wait(0.3f);
    ASSERT_NE(Reward(), nullptr);
    EXPECT_EQ(Reward()->Mode(), AdPlayWindowModel::MODE::UNLOCK_EDIT);
    Cancel();
    EXPECT_TRUE(Menu().IsPageLock(PAGE::EDIT)) << "cancel grants nothing";

    ASSERT_TRUE(Tap(MainMenuPath(PAGE::WORLD)));
    Wait(0.3f);
    ASSERT_NE(Reward(), nullptr);
    EXPECT_EQ(Reward()->Mode(), AdPlayWindowModel::MODE::UNLOCK_WORLD);
    Confirm();
    EXPECT_FALSE(Menu().IsPageLock(PAGE::WORLD));
    EXPECT_FALSE(IsShown(MainMenuPath(PAGE::WORLD) + "/Lock"));
    EXPECT_TRUE(Menu().IsPageLock(PAGE::EDIT));
    EXPECT_TRUE(save.IsProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD));
    EXPECT_TRUE(save.IsProgressFlag(SaveManager::PROGRESS_READ_UNLOCK_WORLD));
    EXPECT_FALSE(save.IsProgressFlag(SaveManager::PROGRESS_UNLOCK_EDIT));
    EXPECT_EQ(Menu().Page(), PAGE::BASE) << "the page opens on the next tap";
    EXPECT_EQ(Ctx().windows.Open(), std::vector<WindowCanvasModel::WINDOW>{WindowCanvasModel::WINDOW::MESSAGE});
    // Confirming leaves a message window open. It is closed first, so that the next tap meets the
    // page button instead of the window.
    Ctx().windows.HideLast();
    Wait(0.3f);
    TapPage(PAGE::WORLD);
    EXPECT_EQ(Menu().Page(), PAGE::WORLD);
}

TEST_F(MenuTest, ConfirmingALockedStageOpensExactlyThatStageWithoutStartingIt) {
    ToMenu();
    ASSERT_TRUE(Tap(StagePath(5)));
    Wait(0.3f);
    ASSERT_NE(Reward(), nullptr);
    EXPECT_EQ(Reward()->Mode(), AdPlayWindowModel::MODE::UNLOCK_STAGE);
    Confirm();
    EXPECT_FALSE(Stage(5).IsLocked());
    EXPECT_TRUE(Ctx().save.GetUnlockStage(5));
    EXPECT_EQ(TextAt(StagePath(5) + "/Best"), "-");
    // The neighbours on both sides stay locked, so an unlock that is off by one or opens every
    // stage up to 5 would fail here.
    for (int level : {2, 3, 4, 6}) EXPECT_TRUE(Stage(level).IsLocked()) << level;
    EXPECT_EQ(Main().Phase(), PHASE::MENU);
    EXPECT_NE(Main().NextPhase(), PHASE::READY);
}

TEST_F(MenuTest, AStageTappedWhileTheMenuSlidesInStartsWithoutPassingThroughMenu) {
    StartGame();
    TapScreen();
    // 0.4 seconds after the tap the menu is on its way in and its stage buttons already take taps,
    // while the phase is still TITLE.
    Wait(0.4f);
    ASSERT_EQ(Main().Phase(), PHASE::TITLE);
    ASSERT_TRUE(Tap(StagePath(1)));
    EXPECT_EQ(Main().Phase(), PHASE::READY);
    Wait(0.6f);
    EXPECT_EQ(Main().Phase(), PHASE::READY) << "the menu's arrival does not cut into the transition";
    Wait(1.5f);
    EXPECT_EQ(Main().Phase(), PHASE::PLAY);
    EXPECT_EQ(Main().PrevPhase(), PHASE::READY);
    EXPECT_EQ(Ctx().play.Level(), 1);
}

TEST(TotalsTest, ClearCountAndTotalStepTexts) {
    EXPECT_EQ(BasePageModel::ClearStageNumText(0), "0<size=50%> </size>/<size=50%> </size>100");
    EXPECT_EQ(BasePageModel::ClearStageNumText(37), "37<size=50%> </size>/<size=50%> </size>100");
    struct Case {
        int total;
        const char* text;
    };
    // The text stops at 10000: 10001 shows as 10000. That is the highest total the stages can
    // give, 100 stages with each best counted as at most 100. A total of 0 stands for no total and
    // shows a dash.
    const Case cases[] = {{0, "-"}, {1, "1"}, {2345, "2345"}, {10000, "10000"}, {10001, "10000"}, {99999, "10000"}};
    for (const Case& c : cases) EXPECT_EQ(BasePageModel::TotalStepNumText(c.total), c.text) << c.total;
}

TEST_F(MenuTest, TheTotalCountsABestOfMoreThan100As100AndNeedsEveryStage) {
    ToMenu([](SaveManager& save) {
        // Stops one short of the last stage, so 99 stages are cleared and the total stays a dash
        // while the clear count already moves.
        for (int level = 1; level < Define::STAGE_MAX_LEVEL; ++level) save.SetBestStepScore(level, 10);
    });
    EXPECT_EQ(TextAt(BASE_PAGE + "/TotalSteps/Value"), "-") << "stage 100 is not cleared";
    EXPECT_EQ(TextAt(BASE_PAGE + "/ClearCount/Value"), "99<size=50%> </size>/<size=50%> </size>100");
    Ctx().save.SetBestStepScore(Define::STAGE_MAX_LEVEL, 150);
    // The menu shows the new best after a set-up. 99 stages of 10 make 990, and the 150 counts as
    // 100, which gives 1090 and not 1140.
    Menu().Setup();
    // Beside it, how far above the sum of the pars it is.
    EXPECT_EQ(TextAt(BASE_PAGE + "/TotalSteps/Value"), std::to_string(99 * 10 + 100) + "<size=50%> +" +
                                                           std::to_string(99 * 10 + 100 - BuiltinStages::ParTotal()) +
                                                           "</size>");
    EXPECT_EQ(TextAt(BASE_PAGE + "/ClearCount/Value"), "100<size=50%> </size>/<size=50%> </size>100");
}

// A save whose clears came before the game kept their moves: the menu keeps its total, the grid
// marks each stage that needs a new clear, and Send names how many there are.
TEST_F(MenuTest, ClearsWithoutKeptMovesAreMarkedAndSendCountsThem) {
    const std::vector<int> withoutMoves = {7, 42, Define::STAGE_MAX_LEVEL};
    ToMenu([&withoutMoves](SaveManager& save) {
        for (int level = 1; level <= Define::STAGE_MAX_LEVEL; ++level) {
            save.SetUnlockStage(level);
            save.SetBestStepScore(level, 5);
            if (std::find(withoutMoves.begin(), withoutMoves.end(), level) == withoutMoves.end()) {
                // Five moves, to match the best of 5 set above. The stages in withoutMoves get the
                // best alone, which is how an older save looks.
                save.SetBestStepMoves(level, "LURDL");
            }
        }
    });
    // 100 stages at 5 make 500. The text goes on with the distance from the par, so just the first
    // three characters are compared.
    EXPECT_EQ(TextAt(BASE_PAGE + "/TotalSteps/Value").substr(0, 3), "500");
    for (int level : {1, 7, 8, 42, Define::STAGE_MAX_LEVEL}) {
        const bool marked = std::find(withoutMoves.begin(), withoutMoves.end(), level) != withoutMoves.end();
        EXPECT_EQ(IsShown(StagePath(level) + "/ClearAgain"), marked) << "stage " << level;
    }
    const struct {
        int clearedAgain;
        const char* message;
    } cases[] = {
        {0, "3 stages were cleared before\ntheir moves were kept."},
        {2, "1 stage was cleared before\nits moves were kept."},
    };
    for (const auto& c : cases) {
        // The cases build on each other. The first clears nothing again and finds 3 stages; the
        // second adds moves for 7 and 42, leaving stage 100 and the singular text.
        for (int i = 0; i < c.clearedAgain; ++i) Ctx().save.SetBestStepMoves(withoutMoves[i], "LURDL");
        Ctx().windows.Show(WindowCanvasModel::WINDOW::RANKING);
        Wait(0.5f);
        ASSERT_TRUE(Tap("RankingWindow/WindowArea/Send"));
        Wait(0.3f);
        // The texts keep their words together with no-break spaces.
        std::string shown = ObjectAt("WindowCanvas/MessageWindow")->GetComponent<MessageWindowModel>()->Text();
        // Swaps each no-break space, two bytes in UTF-8, for a plain one. The search starts over
        // each time and ends because each swap removes one.
        for (size_t at; (at = shown.find("\xC2\xA0")) != std::string::npos;) shown.replace(at, 2, " ");
        // rfind with position 0 can match only at the start, so this is a prefix test and the rest
        // of the message is left open.
        EXPECT_EQ(shown.rfind(c.message, 0), 0u) << shown;
        ASSERT_TRUE(Tap("MessageWindow/WindowArea/OneMode/Ok"));
        Wait(0.3f);
        Ctx().windows.Hide(WindowCanvasModel::WINDOW::RANKING);
        Wait(0.3f);
    }
    Menu().Setup();
    EXPECT_FALSE(IsShown(StagePath(7) + "/ClearAgain")) << "a new clear with its moves lifts the mark";
    EXPECT_TRUE(IsShown(StagePath(Define::STAGE_MAX_LEVEL) + "/ClearAgain"));
}

}  // namespace

namespace {

// The par shows on every open stage; a best that meets it wears the crown instead of the star.
TEST_F(MenuTest, ParShowsOnOpenStagesAndABestAtParIsCrowned) {
    const int32_t par1 = BuiltinStages::Par(1), par2 = BuiltinStages::Par(2);
    ASSERT_GT(par1, 0);
    ToMenu([&](SaveManager& save) {
        // A best equal to the par earns the crown; par plus 3 misses it; stage 3 has no best at
        // all and keeps the star.
        save.SetBestStepScore(1, par1);
        save.SetBestStepScore(2, par2 + 3);
        save.SetUnlockStage(2);
        save.SetUnlockStage(3);
    });
    struct Case {
        int level;
        bool crowned;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{3, false}}) {
        // "PAR 3", its space kept from breaking as every table text's is
        EXPECT_EQ(TextAt(StagePath(c.level) + "/Par"), "PAR\u00A0" + std::to_string(BuiltinStages::Par(c.level)))
            << c.level;
        EXPECT_EQ(IsShown(StagePath(c.level) + "/Crown"), c.crowned) << c.level;
        EXPECT_EQ(IsShown(StagePath(c.level) + "/BestIcon"), !c.crowned) << c.level;
    }
    EXPECT_FALSE(IsShown(StagePath(4) + "/Par")) << "a locked stage shows no par";
}

}  // namespace

namespace {

// A builder that leaves a menu model's reference empty stops the game when the model is made or
// enters the scene, and the log names the model and the missing members.
TEST(MenuSceneRefsDeathTest, AnIncompleteModelAbortsNamingWhatIsMissing) {
    // In this style the child process runs the test again from its start instead of forking in the
    // middle, which suits a program that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameServices services{"", 1};
    GameContext& ctx = services.Context();
    struct Case {
        const char* what;
        std::function<void(engine::Scene&)> build;
        // A regular expression searched for in the child's error output; .* lets other names stand
        // between the two.
        const char* expected;
    };
    const Case cases[] = {
        {"stage button with nothing",
         [&ctx](engine::Scene& scene) {
             scene.CreateDetached("StageButton")
                 ->AddComponent<StageSelectButtonModel>(ctx, StageSelectButtonModel::Refs{});
         },
         "StageSelectButtonModel left button empty.*StageSelectButtonModel left crownImage empty"},
        {"base page entering the scene unbound",
         [&ctx](engine::Scene& scene) {
             // Bind is never called here, and the page is made detached, so the missing references
             // come to light when Adopt puts it into the scene.
             auto page = scene.CreateDetached("BasePage");
             page->AddComponent<BasePageModel>(ctx);
             scene.Adopt(std::move(page), &scene.Root());
         },
         "BasePageModel left clearStageNumText empty.*BasePageModel left stageSelectButtonTemplate empty"},
        {"world page with three of its four tabs",
         [&ctx](engine::Scene& scene) {
             auto page = scene.CreateDetached("WorldPage");
             auto& model = page->AddComponent<WorldPageModel>(ctx);
             WorldPageModel::Refs refs;
             // i + 1 < size stops before the last slot: with four tabs, 0 to 2 are filled and slot
             // 3 stays empty.
             for (size_t i = 0; i + 1 < refs.tabButtonAry.size(); ++i)
                 refs.tabButtonAry[i] = &scene.CreateObject("Tab").AddComponent<ToggleButtonModel>("on", "off");
             model.Bind(std::move(refs));
             scene.Adopt(std::move(page), &scene.Root());
         },
         "WorldPageModel left tabButtonAry empty"},
    };
    for (const Case& c : cases) {
        // The statement runs in a child process, so the log sink set inside it doesn't last into
        // the parent. It sends the log to std::cerr, since EXPECT_DEATH matches what the child
        // writes there. The scene is made inside as well, so each case starts from an empty one.
        EXPECT_DEATH(
            {
                base::Log::SetSink([](base::LogLevel, std::string_view m) { std::cerr << m << "\n"; });
                engine::Scene scene;
                c.build(scene);
            },
            c.expected)
            << c.what;
    }
}

}  // namespace
