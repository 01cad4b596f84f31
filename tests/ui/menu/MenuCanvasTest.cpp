// The menu on the whole game scene: the hand-over from the title, page locks, the page history,
// the stage grid and the player's totals.
#include <gtest/gtest.h>

#include "core/BuiltinStages.h"

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"
#include "support/GameTest.h"
#include "ui/menu/BasePageModel.h"
#include "ui/menu/MainMnuButtonModel.h"
#include "ui/menu/MenuCanvasModel.h"
#include "ui/menu/StageSelectButtonModel.h"
#include "ui/menu/WorldPageModel.h"
#include "ui/windows/AdPlayWindowModel.h"
#include "ui/windows/WindowCanvasModel.h"

namespace {

using PAGE = MenuCanvasModel::PAGE;
using ACTION = MenuCanvasModel::PAGE_ACTION;
using PHASE = MainController::PHASE;

// The whole game in a fresh data folder with the embedded backend, brought to the menu.
class MenuTest : public GameTest {
protected:
    void StartGame(const std::function<void(SaveManager&)>& prepare = {}) {
        GameOptions options = Options();
        game = std::make_unique<GameSession>(options);
        if (prepare) prepare(Ctx().save);
        Frames(2);
    }
    void ToMenu(const std::function<void(SaveManager&)>& prepare = {}) {
        StartGame(prepare);
        TapScreen();
        Wait(1.0f);
        ASSERT_EQ(Main().Phase(), PHASE::MENU);
    }

    MainController& Main() { return *Ctx().controllers.Main(); }
    UiController& Ui() { return *Ctx().controllers.Ui(); }
    MenuCanvasModel& Menu() { return *Ui()._menuCanvas->GetComponent<MenuCanvasModel>(); }
    engine::GameObject& Page(PAGE page) { return *Menu()._pageAry[static_cast<size_t>(page)]; }
    BasePageModel& Base() { return *Page(PAGE::BASE).GetComponent<BasePageModel>(); }
    WorldPageModel& World() { return *Page(PAGE::WORLD).GetComponent<WorldPageModel>(); }
    engine::GameObject& MainMenuButton(PAGE page) { return *Menu()._mainMenuButtonAry[static_cast<size_t>(page)]; }
    void Click(engine::GameObject& object) { object.GetComponent<engine::Button>()->onClick.Invoke(); }
    void ClickPage(PAGE page) {
        Click(MainMenuButton(page));
        Wait(0.6f);
    }
    static std::string TextOf(const engine::GameObject* object) {
        const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(none)";
    }
    StageSelectButtonModel& Stage(int level) {
        return *Base().StageButton(level)->GetComponent<StageSelectButtonModel>();
    }
    // The reward window when it is open, or null.
    AdPlayWindowModel* Reward() {
        const std::vector<WindowCanvasModel::WINDOW> open = Ctx().windows.Open();
        if (open.empty() || open.back() != WindowCanvasModel::WINDOW::AD_PLAY) return nullptr;
        return Ui()._windowCanvas->GetComponentInChildren<AdPlayWindowModel>();
    }
    void Confirm() {
        ASSERT_NE(Reward(), nullptr);
        Click(*Reward()->gameObject().Find("WindowArea")->Find("Confirm"));
        Wait(0.3f);
    }
    void Cancel() {
        ASSERT_NE(Reward(), nullptr);
        Click(*Reward()->gameObject().Find("WindowArea")->Find("Cancel"));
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
    Wait(0.3f);
    EXPECT_EQ(Main().Phase(), PHASE::TITLE) << "MENU only once the menu has arrived";
    EXPECT_TRUE(Ui()._menuCanvas->activeSelf());
    Wait(0.6f);
    EXPECT_EQ(Main().Phase(), PHASE::MENU);
    EXPECT_FALSE(Ui()._titleCanvas->activeSelf());
    EXPECT_FLOAT_EQ(Menu()._contentArea->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0.0f);
    EXPECT_EQ(Menu().Page(), PAGE::BASE);
    EXPECT_EQ(Menu().PageActionList(), std::vector<ACTION>{ACTION::BASE});
    EXPECT_EQ(TextOf(Menu()._titleText), "STAGES");
    // The pages stand one screen apart.
    for (int i = 0; i < MenuCanvasModel::PAGE_NUM; ++i) {
        EXPECT_FLOAT_EQ(Page(static_cast<PAGE>(i)).GetComponent<engine::RectTransform>()->anchoredPosition().x,
                        1080.0f * i);
    }
}

TEST_F(MenuTest, AFreshGameShowsLockedPagesStageOneOpenAndNoTotals) {
    ToMenu();
    EXPECT_FALSE(MainMenuButton(PAGE::BASE).GetComponent<MainMnuButtonModel>()->IsLock());
    for (PAGE page : {PAGE::WORLD, PAGE::EDIT}) {
        const auto* lock = MainMenuButton(page).GetComponent<MainMnuButtonModel>();
        EXPECT_TRUE(lock->IsLock());
        EXPECT_TRUE(lock->_lockImage->activeSelf());
    }
    EXPECT_FALSE(Stage(1).IsLocked());
    EXPECT_EQ(TextOf(Stage(1)._bestStepScoreText), "-");
    EXPECT_TRUE(Stage(1)._bestStepScoreIcon->activeSelf());
    EXPECT_FALSE(Stage(1)._lockIconImage->activeSelf());
    for (int level = 2; level <= Define::STAGE_MAX_LEVEL; ++level) {
        EXPECT_TRUE(Stage(level).IsLocked()) << level;
        EXPECT_TRUE(Stage(level)._lockIconImage->activeSelf()) << level;
        EXPECT_FALSE(Stage(level)._bestStepScoreText->activeSelf()) << level;
    }
    EXPECT_EQ(TextOf(Base()._clearStageNumText), "0<size=50%> </size>/<size=50%> </size>100");
    EXPECT_EQ(TextOf(Base()._totalStepNumText), "-");

    // A locked page button does not open its page.
    Click(MainMenuButton(PAGE::WORLD));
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
    ClickPage(PAGE::WORLD);
    EXPECT_EQ(Menu().Page(), PAGE::WORLD);
    EXPECT_EQ(TextOf(Menu()._titleText), "WORLD");
    EXPECT_FLOAT_EQ(Menu()._mainArea->GetComponent<engine::RectTransform>()->anchoredPosition().x, -1080.0f);
    Click(*World()._tabButtonAry[static_cast<size_t>(WorldPage::NEW)]);
    Wait(0.5f);
    EXPECT_EQ(Menu().PageActionList(), (std::vector<ACTION>{ACTION::BASE, ACTION::WORLD_RECOMMEND, ACTION::WORLD_NEW}));
    EXPECT_TRUE(Ui().MenuCanvasIsBackPage());

    Ui().MenuCanvasBackPage();
    Wait(0.6f);
    EXPECT_EQ(World().Page(), WorldPage::RECOMMEND);
    EXPECT_EQ(Menu().Page(), PAGE::WORLD);
    EXPECT_EQ(Menu().PageActionList(), (std::vector<ACTION>{ACTION::BASE, ACTION::WORLD_RECOMMEND}));

    Ui().MenuCanvasBackPage();
    Wait(0.6f);
    EXPECT_EQ(Menu().Page(), PAGE::BASE);
    EXPECT_EQ(TextOf(Menu()._titleText), "STAGES");
    EXPECT_FLOAT_EQ(Menu()._mainArea->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0.0f);
    EXPECT_EQ(Menu().PageActionList(), std::vector<ACTION>{ACTION::BASE});
    EXPECT_FALSE(Ui().MenuCanvasIsBackPage()) << "the escape key is left to the exit question";

    // Edit and back; the world page returns on the tab it was left on.
    ClickPage(PAGE::EDIT);
    EXPECT_EQ(Menu().PageActionList(), (std::vector<ACTION>{ACTION::BASE, ACTION::EDIT}));
    ClickPage(PAGE::WORLD);
    EXPECT_EQ(Menu().PageActionList(), (std::vector<ACTION>{ACTION::BASE, ACTION::EDIT, ACTION::WORLD_RECOMMEND}));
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
    auto interactable = [this](PAGE page) { return MainMenuButton(page).GetComponent<engine::Button>()->interactable; };
    EXPECT_FALSE(interactable(PAGE::BASE));
    EXPECT_TRUE(interactable(PAGE::WORLD));
    EXPECT_TRUE(interactable(PAGE::EDIT)) << "a locked button still takes the tap that offers the unlock";
    Click(MainMenuButton(PAGE::WORLD));
    Wait(0.2f);
    for (PAGE page : {PAGE::BASE, PAGE::WORLD, PAGE::EDIT}) EXPECT_FALSE(interactable(page));
    Wait(0.4f);
    EXPECT_TRUE(interactable(PAGE::BASE));
    EXPECT_FALSE(interactable(PAGE::WORLD));
    EXPECT_TRUE(interactable(PAGE::EDIT));
}

TEST_F(MenuTest, StageButtonsShowLocksBestsAndInfinity) {
    ToMenu([](SaveManager& save) {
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
    const Case cases[] = {
        {1, false, "12", false},   {2, false, nullptr, true},  {3, false, "-", false},
        {4, true, nullptr, false}, {99, true, nullptr, false}, {100, false, "-", false},
    };
    for (const Case& c : cases) {
        StageSelectButtonModel& s = Stage(c.level);
        EXPECT_EQ(s.IsLocked(), c.locked) << c.level;
        EXPECT_EQ(s._lockIconImage->activeSelf(), c.locked) << c.level;
        EXPECT_EQ(s._bestStepScoreIcon->activeSelf(), !c.locked) << c.level;
        EXPECT_EQ(s._bestStepScoreText->activeSelf(), c.best != nullptr) << c.level;
        if (c.best) {
            EXPECT_EQ(TextOf(s._bestStepScoreText), c.best) << c.level;
        }
        EXPECT_EQ(s._bestStepScoreInfinityImage->activeSelf(), c.bestInfinity) << c.level;
        const bool levelInfinity = c.level >= 100;
        EXPECT_EQ(s._stageLevelInfinityImage->activeSelf(), levelInfinity) << c.level;
        EXPECT_EQ(s._stageLevelText->activeSelf(), !levelInfinity) << c.level;
        if (!levelInfinity) {
            EXPECT_EQ(TextOf(s._stageLevelText), std::to_string(c.level));
        }
    }
    EXPECT_EQ(TextOf(Base()._clearStageNumText), "2<size=50%> </size>/<size=50%> </size>100");
}

TEST_F(MenuTest, TheGridHasFourColumnsOf215FromTheTopOfItsContent) {
    ToMenu();
    const auto* scroll = Base()._stageSelectScrollArea->GetComponent<engine::ScrollRect>();
    EXPECT_FLOAT_EQ(scroll->content()->Size().y, 5375.0f);
    struct Case {
        int level;
        float x, y;
    };
    const Case cases[] = {{1, -322.5f, -107.5f}, {2, -107.5f, -107.5f},  {4, 322.5f, -107.5f},
                          {5, -322.5f, -322.5f}, {99, 107.5f, -5267.5f}, {100, 322.5f, -5267.5f}};
    for (const Case& c : cases) {
        const engine::Vec3 local = Base().StageButton(c.level)->transform().localPosition;
        EXPECT_FLOAT_EQ(local.x, c.x) << c.level;
        EXPECT_FLOAT_EQ(local.y, c.y) << c.level;
    }
    // The sub-menu row: centred, 215 apart, at the settings button's height.
    const float y = Base()._settingButton->GetComponent<engine::RectTransform>()->anchoredPosition().y;
    const engine::GameObject* row[] = {Base()._settingButton, Base()._helpButton, Base()._rankingButton,
                                       Base()._shareButton};
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 at = row[i]->GetComponent<engine::RectTransform>()->anchoredPosition();
        EXPECT_FLOAT_EQ(at.x, 215.0f * (static_cast<float>(i) - 1.5f));
        EXPECT_FLOAT_EQ(at.y, y);
    }
}

TEST_F(MenuTest, AnOpenStageStartsAndALockedOneDoesNot) {
    ToMenu();
    Click(*Base().StageButton(2));
    Frames(1);
    EXPECT_EQ(Main().Phase(), PHASE::MENU);
    EXPECT_EQ(Ctx().play.NextLevel(), Define::STAGE_TITLE_LEVEL);
    Click(*Base().StageButton(1));
    EXPECT_EQ(Ctx().play.NextLevel(), 1);
    EXPECT_EQ(Main().NextPhase(), PHASE::READY);
    Frames(1);
    EXPECT_EQ(Main().Phase(), PHASE::READY);
}

TEST_F(MenuTest, ConfirmingALockedPageUnlocksItWithoutOpeningItAndMarksItsHintRead) {
    ToMenu();
    SaveManager& save = Ctx().save;
    Click(MainMenuButton(PAGE::EDIT));
    Wait(0.3f);
    ASSERT_NE(Reward(), nullptr);
    EXPECT_EQ(Reward()->Mode(), AdPlayWindowModel::MODE::UNLOCK_EDIT);
    Cancel();
    EXPECT_TRUE(Menu().IsPageLock(PAGE::EDIT)) << "cancel grants nothing";

    Click(MainMenuButton(PAGE::WORLD));
    Wait(0.3f);
    ASSERT_NE(Reward(), nullptr);
    EXPECT_EQ(Reward()->Mode(), AdPlayWindowModel::MODE::UNLOCK_WORLD);
    Confirm();
    EXPECT_FALSE(Menu().IsPageLock(PAGE::WORLD));
    EXPECT_FALSE(MainMenuButton(PAGE::WORLD).GetComponent<MainMnuButtonModel>()->_lockImage->activeSelf());
    EXPECT_TRUE(Menu().IsPageLock(PAGE::EDIT));
    EXPECT_TRUE(save.IsProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD));
    EXPECT_TRUE(save.IsProgressFlag(SaveManager::PROGRESS_READ_UNLOCK_WORLD));
    EXPECT_FALSE(save.IsProgressFlag(SaveManager::PROGRESS_UNLOCK_EDIT));
    EXPECT_EQ(Menu().Page(), PAGE::BASE) << "the page opens on the next tap";
    EXPECT_EQ(Ctx().windows.Open(), std::vector<WindowCanvasModel::WINDOW>{WindowCanvasModel::WINDOW::MESSAGE});
    Ctx().windows.HideLast();
    Wait(0.3f);
    ClickPage(PAGE::WORLD);
    EXPECT_EQ(Menu().Page(), PAGE::WORLD);
}

TEST_F(MenuTest, ConfirmingALockedStageOpensExactlyThatStageWithoutStartingIt) {
    ToMenu();
    Click(*Base().StageButton(5));
    Wait(0.3f);
    ASSERT_NE(Reward(), nullptr);
    EXPECT_EQ(Reward()->Mode(), AdPlayWindowModel::MODE::UNLOCK_STAGE);
    Confirm();
    EXPECT_FALSE(Stage(5).IsLocked());
    EXPECT_TRUE(Ctx().save.GetUnlockStage(5));
    EXPECT_EQ(TextOf(Stage(5)._bestStepScoreText), "-");
    for (int level : {2, 3, 4, 6}) EXPECT_TRUE(Stage(level).IsLocked()) << level;
    EXPECT_EQ(Main().Phase(), PHASE::MENU);
    EXPECT_NE(Main().NextPhase(), PHASE::READY);
}

TEST_F(MenuTest, AStageTappedWhileTheMenuSlidesInStartsWithoutPassingThroughMenu) {
    StartGame();
    TapScreen();
    Wait(0.4f);
    ASSERT_EQ(Main().Phase(), PHASE::TITLE);
    Click(*Base().StageButton(1));
    Frames(1);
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
    const Case cases[] = {{0, "-"}, {1, "1"}, {2345, "2345"}, {10000, "10000"}, {10001, "10000"}, {99999, "10000"}};
    for (const Case& c : cases) EXPECT_EQ(BasePageModel::TotalStepNumText(c.total), c.text) << c.total;
}

TEST_F(MenuTest, TheTotalCountsABestOfMoreThan100As100AndNeedsEveryStage) {
    ToMenu([](SaveManager& save) {
        for (int level = 1; level < Define::STAGE_MAX_LEVEL; ++level) save.SetBestStepScore(level, 10);
    });
    EXPECT_EQ(TextOf(Base()._totalStepNumText), "-") << "stage 100 is not cleared";
    EXPECT_EQ(TextOf(Base()._clearStageNumText), "99<size=50%> </size>/<size=50%> </size>100");
    Ctx().save.SetBestStepScore(Define::STAGE_MAX_LEVEL, 150);
    Menu().Setup();
    // Beside it, how far above the sum of the pars it is.
    EXPECT_EQ(TextOf(Base()._totalStepNumText), std::to_string(99 * 10 + 100) + "<size=50%> +" +
                                                    std::to_string(99 * 10 + 100 - BuiltinStages::ParTotal()) +
                                                    "</size>");
    EXPECT_EQ(TextOf(Base()._clearStageNumText), "100<size=50%> </size>/<size=50%> </size>100");
}

}  // namespace

namespace {

// The par shows on every open stage; a best that meets it wears the crown instead of the star.
TEST_F(MenuTest, ParShowsOnOpenStagesAndABestAtParIsCrowned) {
    const int32_t par1 = BuiltinStages::Par(1), par2 = BuiltinStages::Par(2);
    ASSERT_GT(par1, 0);
    ToMenu([&](SaveManager& save) {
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
        EXPECT_EQ(TextOf(Stage(c.level)._parText), "PAR " + std::to_string(BuiltinStages::Par(c.level))) << c.level;
        EXPECT_EQ(Stage(c.level)._crownImage->activeSelf(), c.crowned) << c.level;
        EXPECT_EQ(Stage(c.level)._bestStepScoreIcon->activeSelf(), !c.crowned) << c.level;
    }
    EXPECT_FALSE(Stage(4)._parText->activeSelf()) << "a locked stage shows no par";
}

}  // namespace
