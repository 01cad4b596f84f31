// The hints at play start, the editor tutorial and the in-play menu's help, on the game's window
// canvas with the phase machine and the shipped help table.
#include <gtest/gtest.h>

#include <string>

#include "../ui/WindowFixture.h"
#include "core/rules/Define.h"
#include "texts/HelpMaster.h"
#include "ui/menu/MenuWindowCalls.h"
#include "ui/windows/HelpPageModel.h"
#include "ui/windows/HelpWindowModel.h"
#include "ui/windows/MenuWindowModel.h"

namespace uiwindows {
namespace {

using GROUP = HelpManager::GROUP;

// Drives real phase changes and simulated time, then reads which page or window is open, so the
// rule that picks a hint, its delay and the progress flags that end it are tested together. Play
// enters a level through READY and PLAY, Wait lets the delay run out, Shown gives the key of the
// page, and CloseAll clears the screen for the next step. Saved scores and flags carry over from
// step to step within a test, so the order of the steps matters.
class HelpHintsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a table that did not load
        // is reported by its own message and not as missing hints.
        ASSERT_EQ(game->help.Master().CheckLoaded(), "");
    }
    HelpWindowModel& Help() const { return *Window(WINDOW::HELP).GetComponent<HelpWindowModel>(); }
    SaveManager& Save() const { return game->save; }
    // Enters the play phase of `level` as a transition does: the level becomes current, then PLAY.
    void Play(int level) {
        // Going by way of READY makes each call a new entry into PLAY, even when PLAY is already
        // the current phase.
        main->NextPhase(PHASE::READY);
        Frame();
        // The level has to be in place before PLAY is entered, because the hint depends on the
        // level at that moment.
        game->play.SetLevel(level);
        game->play.SetNextLevel(level);
        main->NextPhase(PHASE::PLAY);
        Frame();
        // ASSERT returns from Play only; the calling test goes on after a failure here.
        ASSERT_EQ(main->Phase(), PHASE::PLAY);
    }
    // The single page shown now, or "" when no help window is open.
    std::string Shown() const {
        bool open = false;
        for (WINDOW w : Open()) open = open || w == WINDOW::HELP;
        // The open check comes first because Help() dereferences the window's component, and the
        // empty check because front() needs a page. So "" also stands for an open window without
        // pages.
        if (!open || Help().Pages().empty()) return "";
        return Help().Pages().front()->HelpKey();
    }
    void CloseAll() {
        // Open() is read again after every Escape and its wait, so stacked windows are closed one
        // after another.
        while (!Open().empty()) {
            Escape();
            Wait(0.2f);
        }
    }
};

TEST_F(HelpHintsTest, AnUnclearedStageShowsItsTutorialButNotOnARetry) {
    Play(1);
    Wait(0.1f);
    EXPECT_TRUE(Open().empty()) << "shown after 0.15 s";
    Wait(0.1f);
    EXPECT_EQ(Shown(), "1");
    EXPECT_EQ(Help().Mode(), HelpWindowModel::MODE::SINGLE);
    CloseAll();
    Play(1);  // a retry: the previous level is this level
    // Half a second is well past the delay, so an empty screen means that no hint is coming, not
    // that it is late.
    Wait(0.5f);
    EXPECT_TRUE(Open().empty());
    // Passing through the menu level changes the previous level, so the next Play(1) is no longer
    // a retry.
    Play(Define::STAGE_MENU_LEVEL);
    Play(1);  // back from the menu, still uncleared
    Wait(0.2f);
    EXPECT_EQ(Shown(), "1");
    CloseAll();
    // A best score marks stage 1 as cleared. The way through the menu rules out the retry rule,
    // which leaves the clear as the reason for the silence.
    Save().SetBestStepScore(1, 3);
    Play(Define::STAGE_MENU_LEVEL);
    Play(1);
    Wait(0.5f);
    EXPECT_TRUE(Open().empty()) << "a cleared stage";
}

TEST_F(HelpHintsTest, TutorialsByLevel) {
    // Keys are names and not level numbers: level 7 opens "5" and level 40 opens "10". An empty
    // key stands for a level that opens nothing.
    const struct {
        int level;
        const char* key;
    } cases[] = {{2, "2"},
                 {3, "3"},
                 {4, ""},
                 {7, "5"},
                 {12, "6"},
                 {20, "7"},
                 {30, "8"},
                 {40, "10"},
                 {41, ""},
                 {Define::STAGE_WORLD_LEVEL, ""},
                 {Define::STAGE_TEST_PLAY_LEVEL, ""}};
    for (const auto& c : cases) {
        // Every level is entered from the menu level and without a saved score, so neither the
        // retry rule nor the cleared rule can silence a hint.
        Play(Define::STAGE_MENU_LEVEL);
        Play(c.level);
        Wait(0.3f);
        EXPECT_EQ(Shown(), c.key) << c.level;
        CloseAll();
    }
}

TEST_F(HelpHintsTest, UnlockNoticesComeOnceEachWorldFirst) {
    // Both unlocks are pending from the start, so the test sees which notice comes first and what
    // holds them back.
    Save().DoneProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD);
    Save().DoneProgressFlag(SaveManager::PROGRESS_UNLOCK_EDIT);
    // A stage with its own tutorial keeps the notices for later.
    Play(40);
    Wait(0.3f);
    EXPECT_EQ(Shown(), "10");
    CloseAll();
    EXPECT_FALSE(Save().IsProgressFlag(SaveManager::PROGRESS_READ_UNLOCK_WORLD));
    // A cleared stage shows nothing.
    Save().SetBestStepScore(36, 9);
    Play(36);
    Wait(0.3f);
    EXPECT_EQ(Shown(), "");
    // Stage 37 is uncleared and has no tutorial of its own, so three entries use up the notices:
    // "9" for the world, "11" for the editor, then nothing. The later entries are retries of the
    // same level, which does not hold a notice back.
    const char* expected[] = {"9", "11", ""};
    for (const char* key : expected) {
        Play(37);
        Wait(0.15f);
        EXPECT_TRUE(Open().empty()) << "shown after 0.2 s";
        Wait(0.1f);
        EXPECT_EQ(Shown(), key);
        CloseAll();
    }
    EXPECT_TRUE(Save().IsProgressFlag(SaveManager::PROGRESS_READ_UNLOCK_WORLD));
    EXPECT_TRUE(Save().IsProgressFlag(SaveManager::PROGRESS_READ_UNLOCK_EDIT));
}

TEST_F(HelpHintsTest, TheReviewPromptFollowsStage80Once) {
    // The base level has no score yet, so nothing opens, and this entry must not use up the prompt
    // that is expected below.
    Play(81);
    Wait(0.3f);
    EXPECT_TRUE(Open().empty());
    Save().SetBestStepScore(Define::SHOW_REVIEW_BASE_LEVEL, 12);
    Play(81);
    // Unlike the help pages, the prompt is expected without a delay, so single frames are enough.
    // Entering stage 81 a second time in a row does not suppress it either.
    Frame();
    EXPECT_EQ(Open(), (std::vector<WINDOW>{WINDOW::REVIEW}));
    EXPECT_TRUE(Save().IsProgressFlag(SaveManager::PROGRESS_READ_REVIEW_BASE));
    CloseAll();
    Play(82);
    Wait(0.3f);
    EXPECT_TRUE(Open().empty());
}

TEST_F(HelpHintsTest, TheEditorTutorialIsShownOnTheFirstVisitOnly) {
    for (int visit = 0; visit < 2; ++visit) {
        main->NextPhase(PHASE::EDIT);
        Frame();
        Wait(0.3f);
        if (visit == 0) {
            ASSERT_EQ(Open(), (std::vector<WINDOW>{WINDOW::HELP}));
            EXPECT_EQ(Help().Mode(), HelpWindowModel::MODE::PAGER);
            EXPECT_EQ(Help().MaxPage(), 4);
            EXPECT_EQ(Help().Pages().front()->HelpKey(), "edit_tutorial_1");
            // The flag is already set while the window is open on its first page, so being shown
            // is what counts, not reading to the end.
            EXPECT_TRUE(Save().IsProgressFlag(SaveManager::PROGRESS_READ_EDIT_TUTORIAL));
        } else {
            EXPECT_TRUE(Open().empty());
        }
        CloseAll();
        // Leaves EDIT so that the second pass enters it anew, with the flag of the first pass
        // still saved.
        main->NextPhase(PHASE::READY);
        Frame();
    }
}

TEST_F(HelpHintsTest, TheInPlayMenuOpensTheRulesOrTheEditorPages) {
    // A cleared stage opens no hint, so the Escape below meets no help window and opens the menu.
    Save().SetBestStepScore(5, 4);
    Play(5);
    Escape();
    Wait(0.3f);
    auto& menu = *Window(WINDOW::MENU).GetComponent<MenuWindowModel>();
    Tap(At("MenuWindow/WindowArea/PlayMode/Help"));
    Wait(0.3f);
    ASSERT_EQ(Open(), (std::vector<WINDOW>{WINDOW::MENU, WINDOW::HELP}));
    EXPECT_EQ(Help().MaxPage(), 9);
    EXPECT_EQ(Help().Pages().front()->HelpKey(), "play_1");
    // Closes the help only; the menu beneath it stays open for the second half of the test.
    Escape();
    Wait(0.3f);
    // The mode is switched on the open menu itself, without entering the editor, and the pages
    // must follow the mode.
    menu.Setup(MenuWindowModel::MODE::EDIT);
    Tap(At("MenuWindow/WindowArea/EditMode/Help"));
    Wait(0.3f);
    EXPECT_EQ(Help().MaxPage(), 5);
    EXPECT_EQ(Help().Pages().front()->HelpKey(), "edit_menu_1");
}

TEST_F(HelpHintsTest, TheMenuHelpButtonsOpenTheirGroups) {
    const struct {
        int group;
        size_t pages;
        const char* first;
    } cases[] = {{menu_window_calls::HELP_MAIN, 10, "main_1"},
                 {menu_window_calls::HELP_BASE, 2, "base_1"},
                 {menu_window_calls::HELP_WORLD, 3, "world_1"},
                 {menu_window_calls::HELP_EDIT, 2, "edit_1"}};
    for (const auto& c : cases) {
        menu_window_calls::ShowHelp(game->Context(), c.group);
        Wait(0.3f);
        // The list is compared whole, so each group's window has to be closed before the next one
        // opens.
        ASSERT_EQ(Open(), (std::vector<WINDOW>{WINDOW::HELP})) << c.group;
        EXPECT_EQ(Help().Mode(), HelpWindowModel::MODE::PAGER);
        EXPECT_EQ(static_cast<size_t>(Help().MaxPage()), c.pages) << c.group;
        EXPECT_EQ(Help().Pages().front()->HelpKey(), c.first);
        CloseAll();
    }
}

}  // namespace
}  // namespace uiwindows
