// The message window's modes, actions and flags, pressed as a player presses them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>

#include "WindowFixture.h"
#include "engine/PlatformServices.h"
#include "engine/ui/Text.h"
#include "session/Windows.h"
#include "social/SponsorAreaModel.h"
#include "support/NoSpaceDisk.h"
#include "texts/LocalizedManager.h"
#include "ui/windows/MessageWindowModel.h"

namespace uiwindows {
namespace {

using MODE = MessageWindowModel::MODE;

// Presses the message window's buttons, close button and escape key, counts the actions that run,
// and then checks the notices the game itself puts into that window. ShowMessage comes first in a
// test, because every showing starts from the defaults; actions, labels and flags are set after
// it. The save fixtures use BeforeSave to damage, replace or fill up the save's place before the
// game opens it, so their tests begin with a message already on screen. Calls to ChangedInitPhase
// and ChangedMenuPhase then repeat a screen's entry to show that a notice is not given twice.
std::string Label(const engine::GameObject* button) {
    const engine::GameObject* label = button->Find("Label");
    return label->activeSelf() ? label->GetComponent<engine::Text>()->text : "(hidden)";
}

class MessageWindowTest : public WindowFixture {
protected:
    // Setup follows Show in this order so that text and mode belong to the new showing. The
    // reference stays usable over later showings, since they reuse the same window.
    MessageWindowModel& ShowMessage(const std::string& text, MODE mode) {
        auto& message = Show<MessageWindowModel>(WINDOW::MESSAGE);
        message.Setup(text, mode);
        return message;
    }
    // The order of the two tests matters: back() on an empty list is undefined, so IsShown has to
    // rule that out first. True only when the message is the newest window.
    bool IsOpen() const { return game->windows.IsShown() && Open().back() == WINDOW::MESSAGE; }
    // Covers a window's slide in or out; closing is done within 0.2 seconds in the tests below.
    void Settle() { Wait(0.3f); }
};

TEST_F(MessageWindowTest, ModesShowTheirButtonGroupAndEveryShowingStartsFromTheDefaults) {
    auto& message = ShowMessage("Two lines\nof text", MODE::TWO);
    EXPECT_TRUE(At("MessageWindow/WindowArea/TwoMode").activeSelf());
    EXPECT_FALSE(At("MessageWindow/WindowArea/OneMode").activeSelf());
    EXPECT_EQ(message.Text(), "Two lines\nof text");
    EXPECT_EQ(Label(&At("MessageWindow/WindowArea/TwoMode/Ok")), "OK");
    EXPECT_EQ(Label(&At("MessageWindow/WindowArea/TwoMode/Cancel")), "Cancel");
    // One call relabels the OK button of both groups, including the group that is not displayed
    // now. Label looks at the label's own active flag, so it can read a button inside a hidden
    // group.
    message.SetupButtonText(MessageWindowModel::TYPE::OK, "Yes");
    // An empty text switches the label object off; it does not leave a blank label showing.
    message.SetupButtonText(MessageWindowModel::TYPE::CANCEL, "");
    EXPECT_EQ(Label(&At("MessageWindow/WindowArea/OneMode/Ok")), "Yes");
    EXPECT_EQ(Label(&At("MessageWindow/WindowArea/TwoMode/Ok")), "Yes");
    EXPECT_EQ(Label(&At("MessageWindow/WindowArea/TwoMode/Cancel")), "(hidden)");
    int runs = 0;
    message.OkAction([&runs] { ++runs; });
    // Action and flag are set but not used in this showing. They are there to be forgotten by the
    // next one.
    message.SetCloseSkip(true);
    Settle();

    // Shown again while still open, with no close in between: the reset must come from the showing
    // itself.
    ShowMessage("One", MODE::ONE);
    EXPECT_FALSE(At("MessageWindow/WindowArea/TwoMode").activeSelf());
    EXPECT_TRUE(At("MessageWindow/WindowArea/OneMode").activeSelf());
    EXPECT_EQ(Label(&At("MessageWindow/WindowArea/OneMode/Ok")), "OK");
    EXPECT_EQ(Label(&At("MessageWindow/WindowArea/TwoMode/Cancel")), "Cancel");
    Settle();
    // With the old action still there, runs would become 1; with the old skip still there, the
    // window would stay open.
    Tap(At("MessageWindow/WindowArea/OneMode/Ok"));
    EXPECT_EQ(runs, 0) << "the action of the earlier showing is gone";
    Wait(0.2f);
    EXPECT_FALSE(game->windows.IsShown()) << "and so is its close skip";
}

TEST_F(MessageWindowTest, EachButtonRunsItsActionOnceAndCloses) {
    const struct {
        const char* name;
        MODE mode;
        bool pressOk;
        int ok;
        int cancel;
    } cases[] = {
        {"one OK", MODE::ONE, true, 1, 0},
        {"two OK", MODE::TWO, true, 1, 0},
        {"two cancel", MODE::TWO, false, 0, 1},
    };
    for (const auto& c : cases) {
        int ok = 0;
        int cancel = 0;
        auto& message = ShowMessage(c.name, c.mode);
        message.OkAction([&ok] { ++ok; });
        message.CancelAction([&cancel] { ++cancel; });
        Settle();
        // The two groups have an OK button each, so the mode decides which one can be pressed.
        // Cancel exists in the two-button group alone.
        engine::GameObject* button = c.pressOk ? (c.mode == MODE::ONE ? &At("MessageWindow/WindowArea/OneMode/Ok")
                                                                      : &At("MessageWindow/WindowArea/TwoMode/Ok"))
                                               : &At("MessageWindow/WindowArea/TwoMode/Cancel");
        Tap(*button);
        Tap(*button);  // a second press while it slides out
        Wait(0.2f);
        // Both counters are checked, so a press that ran the other button's action as well would
        // be noticed. The second tap must leave the 1 at 1.
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(cancel, c.cancel) << c.name;
        EXPECT_FALSE(game->windows.IsShown()) << c.name;
    }
}

TEST_F(MessageWindowTest, CloseSkipKeepsTheWindowOpenForOnePress) {
    int runs = 0;
    auto& message = ShowMessage("again?", MODE::ONE);
    message.OkAction([&runs] { ++runs; });
    // The flag lasts for one press. The first OK runs the action, uses the flag up and leaves the
    // window open, with runs at 1; the second runs the same action again and closes, with runs at
    // 2.
    message.SetCloseSkip(true);
    Settle();
    Tap(At("MessageWindow/WindowArea/OneMode/Ok"));
    Settle();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(IsOpen()) << "the action ran and the window stayed";
    Tap(At("MessageWindow/WindowArea/OneMode/Ok"));
    Settle();
    EXPECT_EQ(runs, 2) << "it kept its action";
    EXPECT_FALSE(game->windows.IsShown());
}

TEST_F(MessageWindowTest, CloseOkActionMakesClosingCountAsOk) {
    int runs = 0;
    auto& message = ShowMessage("note", MODE::TWO);
    message.OkAction([&runs] { ++runs; });
    message.SetCloseOkAction(true);
    Settle();
    // Uses the close button and not Cancel: with the flag set, a plain close runs the OK action.
    Tap(*message.CloseButton());
    Settle();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(game->windows.IsShown());

    // Pressing OK runs it once: the close that follows finds no action left.
    auto& again = ShowMessage("note", MODE::ONE);
    again.OkAction([&runs] { ++runs; });
    again.SetCloseOkAction(true);
    Settle();
    Tap(At("MessageWindow/WindowArea/OneMode/Ok"));
    Settle();
    // The counter goes on from 1. One more run gives 2; if both the press and the close had run
    // the action, it would be 3.
    EXPECT_EQ(runs, 2);

    // Without the flag, closing is not OK.
    auto& plain = ShowMessage("note", MODE::ONE);
    plain.OkAction([&runs] { ++runs; });
    Settle();
    Escape();
    Settle();
    // Still 2: the flag was not set for this showing, and the earlier one did not carry over.
    EXPECT_EQ(runs, 2);
}

TEST_F(MessageWindowTest, AnActionThatShowsTheWindowAgainKeepsTheNewMessage) {
    auto& message = ShowMessage("first", MODE::TWO);
    // The action shows the window again from inside the press that is about to close it. The close
    // must then be dropped, or it would take the second message away with the first.
    message.OkAction([this] { ShowMessage("second", MODE::ONE); });
    Settle();
    Tap(At("MessageWindow/WindowArea/TwoMode/Ok"));
    Settle();
    EXPECT_TRUE(IsOpen());
    // Read through the reference from the first showing, which is the same window object.
    EXPECT_EQ(message.Text(), "second");
}

TEST_F(MessageWindowTest, EscapeOnTheMenuWithNoPageToGoBackToAsksToQuit) {
    // The phase is only requested here; the frame after it performs the change. Escape has its
    // quit meaning on the menu, so the phase is asserted first.
    main->NextPhase(PHASE::MENU);
    Frame();
    ASSERT_EQ(main->Phase(), PHASE::MENU);
    Escape();
    ASSERT_EQ(Open(), (std::vector<WINDOW>{WINDOW::MESSAGE}));
    auto* message = Window(WINDOW::MESSAGE).GetComponent<MessageWindowModel>();
    EXPECT_EQ(message->Text(), game->texts.GetText("exit_001"));
    // There is no cancel button to press. Declining is done by closing, as the next test does.
    EXPECT_EQ(message->Mode(), MODE::ONE);
    Settle();
    Tap(At("MessageWindow/WindowArea/OneMode/Ok"));
    // OK only raises the request, and the window is still open after the wait that follows.
    EXPECT_TRUE(game->requests.QuitRequested());
    Settle();
    EXPECT_TRUE(IsOpen()) << "the question stays while the game ends";
}

TEST_F(MessageWindowTest, EscapeClosesTheQuitQuestionAndQuitsNothing) {
    main->NextPhase(PHASE::MENU);
    Frame();
    Escape();
    ASSERT_EQ(Open(), (std::vector<WINDOW>{WINDOW::MESSAGE}));
    // Lets the question come in fully before the second escape, which has to act on it and not on
    // the menu.
    Settle();
    Escape();
    Settle();
    EXPECT_FALSE(game->windows.IsShown());
    EXPECT_FALSE(game->requests.QuitRequested());
}

TEST_F(MessageWindowTest, TheSponsorFailureMessageJoinsItsTwoTexts) {
    const MessageWindowModel* message = SponsorAreaModel::ShowFailMessage(game->Context());
    // The notice uses MESSAGE2, a window apart from the usual MESSAGE. Comparing the pointers
    // proves that the returned model is the one in that window.
    ASSERT_EQ(message, Window(WINDOW::MESSAGE2).GetComponent<MessageWindowModel>());
    EXPECT_EQ(message->Mode(), MODE::ONE);
    EXPECT_EQ(message->Text(),
              game->texts.GetText("error_message_002") + "\n\n" + game->texts.GetText("error_message_001"));
}

class DamagedSaveTest : public WindowFixture {
    void BeforeSave() override {
        // 5000 equal bytes are no SQLite database, so the file exists but cannot be read as a
        // save. The temporary stream closes at the end of the statement, before the game opens the
        // file.
        std::ofstream(dir + "/" + SaveManager::SAVE_FILE_NAME, std::ios::binary) << std::string(5000, '\x5a');
    }
};

TEST_F(DamagedSaveTest, ThePlayerIsToldOnceOnTheFirstScreen) {
    // The test has opened nothing: the message comes from the start the fixture has run.
    ASSERT_EQ(Open(), (std::vector<WINDOW>{WINDOW::MESSAGE}));
    const auto* message = Window(WINDOW::MESSAGE).GetComponent<MessageWindowModel>();
    // rfind with position 0 can match at the start alone, so 0 means that the text begins with the
    // notice and a blank line.
    EXPECT_EQ(message->Text().rfind(game->texts.GetText("save_damaged_001") + "\n\n", 0), 0u);
    // Only the fixed part of the set-aside file's name is searched for, since what follows the
    // dash is not known to the test.
    EXPECT_NE(message->Text().find("SaveFile.sqlite.damaged-"), std::string::npos) << message->Text();
    Escape();
    Wait(0.3f);
    EXPECT_FALSE(game->windows.IsShown());
    ui->ChangedInitPhase();  // the title again, as after an account deletion
    EXPECT_FALSE(game->windows.IsShown());
}

// A save that is read but not written: the first screen says why, with the save's path, once.
struct SaveNoticeCase {
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture; the save's path is all
    // they get. It runs before the game opens the save.
    void (*prepare)(const std::string& savePath);
    const char* key;
};

// The parameter is already set when the fixture starts up, so BeforeSave can use it to prepare the
// place for the save.
class SaveNoticeTest : public WindowFixture, public ::testing::WithParamInterface<SaveNoticeCase> {
    void BeforeSave() override { GetParam().prepare(dir + "/" + SaveManager::SAVE_FILE_NAME); }
};

TEST_P(SaveNoticeTest, ThePlayerIsToldOnceOnTheFirstScreen) {
    ASSERT_EQ(Open(), (std::vector<WINDOW>{WINDOW::MESSAGE}));
    const auto* message = Window(WINDOW::MESSAGE).GetComponent<MessageWindowModel>();
    EXPECT_EQ(message->Mode(), MODE::ONE);
    // The whole text is compared, which ties the reason to its case and makes sure that the path
    // is the one of this test's folder.
    EXPECT_EQ(message->Text(), game->texts.GetText(GetParam().key) + "\n\n<size=70%>" + dir + "/" +
                                   SaveManager::SAVE_FILE_NAME + "</size>");
    Escape();
    Wait(0.3f);
    EXPECT_FALSE(game->windows.IsShown());
    ui->ChangedInitPhase();
    EXPECT_FALSE(game->windows.IsShown());
}

// The first case makes a valid save and then marks it with a higher version. The second puts a
// directory where the file should be, so no file can be opened or created under that name. The
// last argument turns the name field into the test's name, for which googletest accepts letters,
// digits and underscores, without duplicates.
INSTANTIATE_TEST_SUITE_P(States, SaveNoticeTest,
                         ::testing::Values(SaveNoticeCase{"NewerVersion",
                                                          [](const std::string& path) {
                                                              SaveFile file;
                                                              file.Open(path);
                                                              file.Write("stamina_score", SaveFile::Value::Int(3));
                                                              // Closed before SQLite opens the same file directly,
                                                              // so the value is on disk and the version is changed
                                                              // in a finished save.
                                                              file.Close();
                                                              sqlite3* db = nullptr;
                                                              sqlite3_open(path.c_str(), &db);
                                                              // user_version is a number SQLite keeps in the file
                                                              // for the application's own use. Setting it to 9 is
                                                              // enough to make the game treat the save as newer.
                                                              sqlite3_exec(db, "PRAGMA user_version = 9", nullptr,
                                                                           nullptr, nullptr);
                                                              sqlite3_close(db);
                                                          },
                                                          "save_newer_001"},
                                           SaveNoticeCase{"DirectoryInPlace",
                                                          [](const std::string& path) { ::mkdir(path.c_str(), 0700); },
                                                          "save_unwritable_001"}),
                         [](const ::testing::TestParamInfo<SaveNoticeCase>& c) { return std::string(c.param.name); });

// A disk with no space for the save, already full at start: the player is told on the first
// screen; filled again in play, on the next entry into the menu. The game's frames retry.
class DiskFullSaveTest : public WindowFixture {
protected:
    void BeforeSave() override {
        SaveFile file;
        file.Open(dir + "/" + SaveManager::SAVE_FILE_NAME);
        // The key counts from 000 while the game counts stages from 1: this 7 is what
        // GetBestStepScore(1) returns in the test.
        file.Write("best_step_score_000", SaveFile::Value::Int(7));
        file.Close();
        // Filled last, because the score above still needs room to be written.
        disk.Fill();
    }
    // Both notices in the test, at the start and on the menu, must have exactly this text.
    std::string Notice() const {
        return game->texts.GetText("save_disk_full_001") + "\n\n<size=70%>" + dir + "/" + SaveManager::SAVE_FILE_NAME +
               "</size>";
    }

    // A member, so it exists before BeforeSave fills it and the test can free and fill the same
    // disk later.
    nospace::NoSpaceDisk disk;
};

TEST_F(DiskFullSaveTest, ThePlayerIsToldAtStartAndOnTheMenuAfterPlayFillsTheDisk) {
    ASSERT_EQ(Open(), (std::vector<WINDOW>{WINDOW::MESSAGE}));
    EXPECT_EQ(Window(WINDOW::MESSAGE).GetComponent<MessageWindowModel>()->Text(), Notice());
    EXPECT_EQ(game->save.GetBestStepScore(1), 7) << "the save is read";
    Escape();
    Wait(0.3f);
    // A change made while the disk is full cannot be written yet. It waits, and the retry further
    // down has something to write.
    game->save.SetStaminaScore(3);
    ui->ChangedMenuPhase();
    EXPECT_FALSE(game->windows.IsShown()) << "still full: told once";

    disk.Free();
    Wait(5.5f);  // the phase machine's frames try the waiting change again
    // The state has to be back to SAVING before the disk is filled again. Only then does the
    // second filling count as a new event that is worth a new notice.
    EXPECT_EQ(game->save.SaveState(), SaveManager::SAVE_STATE::SAVING);
    ui->ChangedMenuPhase();
    EXPECT_FALSE(game->windows.IsShown());

    disk.Fill();
    // This write hits the full disk again. The notice is held back until the menu is entered,
    // where the next call shows it.
    game->save.SetBestStepScore(2, 9);
    EXPECT_FALSE(game->windows.IsShown()) << "not in the middle of play";
    ui->ChangedMenuPhase();
    ASSERT_EQ(Open(), (std::vector<WINDOW>{WINDOW::MESSAGE}));
    EXPECT_EQ(Window(WINDOW::MESSAGE).GetComponent<MessageWindowModel>()->Text(), Notice());
    Escape();
    Wait(0.3f);
    // The second notice is given once as well, though the disk is still full.
    ui->ChangedMenuPhase();
    EXPECT_FALSE(game->windows.IsShown());
}

}  // namespace
}  // namespace uiwindows
