// The in-play menu: the previous and next stage buttons and their grey, exit, help, and the
// sound and vibration controls it shares with the settings.
#include <gtest/gtest.h>

#include <cmath>

#include "WindowFixture.h"
#include "audio/SeList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "looks/LookNames.h"
#include "session/Windows.h"
#include "ui/CommonButtonView.h"
#include "ui/windows/AdPlayWindowModel.h"
#include "ui/windows/MenuWindowModel.h"

namespace uiwindows {
namespace {

using MODE = MenuWindowModel::MODE;

// Plays a stage, opens the menu over it and works its buttons, sliders and toggle by screen taps.
// Play must come first, since it sets the level from which the menu decides its buttons and brings
// the main state to PLAY. A button that leaves the stage shows up in two places, the next level in
// game->play and the requested phase in main, and the phase itself follows when frames run.
// Volumes and vibration are checked both in the save and in the recording devices, whose lists are
// cleared before the part under test.
class MenuWindowTest : public WindowFixture {
protected:
    MenuWindowModel& Menu() const { return *Window(WINDOW::MENU).GetComponent<MenuWindowModel>(); }
    void Play(int level) {
        // Cleared before, so no first-play tutorial comes up over the menu under test.
        if (level > 0) game->save.SetBestStepScore(level, 9);
        // Level and next level start out equal, so a different NextLevel later in a test comes
        // from the button pressed: after Play(1), the next button makes it 2.
        game->play.SetLevel(level);
        game->play.SetNextLevel(level);
        // This only asks for the phase. The frame below carries it out, which is why the phase is
        // checked after it. The ASSERT needs a void function and ends this helper, not the test
        // that called it.
        main->NextPhase(PHASE::PLAY);
        Frame();
        ASSERT_EQ(main->Phase(), PHASE::PLAY);
    }
    // The stage button as the player sees it: hidden, grey or normal.
    std::string Look(const engine::GameObject* button) const {
        // Tested before the grey state, so an inactive button reads as hidden whether or not it is
        // also grey.
        if (!button->activeSelf()) return "hidden";
        return button->GetComponent<CommonButtonView>()->IsGrayout() ? "grey" : "normal";
    }
    float PanelHeight() const { return Menu().WindowArea().Size().y; }
    // Screen point at fraction n along a slider.
    engine::Vec2 OnSlider(const engine::GameObject& slider, float n) const {
        // A rectangle with x 100 and width 400 gives x 200 for n = 0.25. The height is halved to
        // stay on the middle of the track.
        const engine::RectF r = slider.GetComponent<engine::RectTransform>()->ScreenRect();
        return {r.x + r.w * n, r.y + r.h * 0.5f};
    }
    int Effects(int id) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise. The count runs from the last time the
        // list was cleared.
        for (const auto& e : devices.audio.effects) n += e.id == id;
        return n;
    }
};

// Stage 1 has nothing before it and stage 100 nothing after it, so that button is hidden; an
// existing but locked neighbour is grey. At level 50 with 49 unlocked, previous is normal and next
// is grey. The world and test play levels hide both buttons, and the panel shrinks from 1310 to
// 1150. The best score that Play stores does not unlock a neighbour: level 1 with no unlock still
// has a grey next button.
TEST_F(MenuWindowTest, PreviousAndNextFollowTheLevelAndTheLocks) {
    const struct {
        int level;
        std::vector<int> unlocked;
        const char* prev;
        const char* next;
        float height;
    } cases[] = {
        {1, {}, "hidden", "grey", 1310},
        {1, {2}, "hidden", "normal", 1310},
        {50, {49}, "normal", "grey", 1310},
        {50, {51}, "grey", "normal", 1310},
        {100, {}, "grey", "hidden", 1310},
        {Define::STAGE_WORLD_LEVEL, {}, "hidden", "hidden", 1150},
        {Define::STAGE_TEST_PLAY_LEVEL, {}, "hidden", "hidden", 1150},
    };
    for (const auto& c : cases) {
        // The pointer difference is the index of the case, 0 for the first. A folder for each case
        // keeps the unlocks of one out of the next: 50 is played once with 49 open and once with
        // 51.
        const std::string folder = dir + "/" + std::to_string(&c - cases);
        std::filesystem::create_directories(folder);
        // The save must be moved to the new folder before the unlocks and before Play, because
        // both write to the current save.
        game->save.InitAt(folder);
        for (int level : c.unlocked) game->save.SetUnlockStage(level);
        Play(c.level);
        Escape();
        ASSERT_EQ(Open(), (std::vector<WINDOW>{WINDOW::MENU})) << c.level;
        EXPECT_TRUE(At("MenuWindow/WindowArea/PlayMode").activeSelf());
        EXPECT_FALSE(At("MenuWindow/WindowArea/EditMode").activeSelf());
        EXPECT_EQ(Look(&At("MenuWindow/WindowArea/PlayMode/Prev")), c.prev) << c.level;
        EXPECT_EQ(Look(&At("MenuWindow/WindowArea/PlayMode/Next")), c.next) << c.level;
        EXPECT_FLOAT_EQ(PanelHeight(), c.height) << c.level;
        EXPECT_FLOAT_EQ(Menu().WindowArea().Size().x, 920.0f);
        Wait(0.3f);
        Escape();
        Wait(0.2f);
        EXPECT_TRUE(Open().empty()) << "the escape key closes the menu again";
    }
}

TEST_F(MenuWindowTest, ALockedNextStageIsUnlockedThroughTheRewardWindowAndThenStarted) {
    Play(1);
    ui->ShowPlayMenu();
    Wait(0.3f);
    Tap(At("MenuWindow/WindowArea/PlayMode/Next"));
    EXPECT_EQ(Open(), (std::vector<WINDOW>{WINDOW::MENU, WINDOW::AD_PLAY})) << "a grey button still reacts";
    EXPECT_EQ(Window(WINDOW::AD_PLAY).GetComponent<AdPlayWindowModel>()->Mode(), AdPlayWindowModel::MODE::UNLOCK_STAGE);
    EXPECT_EQ(main->NextPhase(), PHASE::PLAY) << "nothing starts";
    Wait(0.3f);
    Tap(At("AdPlayWindow/WindowArea/Confirm"));
    // Checked without a wait: the tap itself stores the unlock, and the menu beneath repaints its
    // button while the reward window is still closing.
    EXPECT_TRUE(game->save.GetUnlockStage(2));
    EXPECT_EQ(Look(&At("MenuWindow/WindowArea/PlayMode/Next")), "normal");
    Wait(0.3f);
    EXPECT_EQ(Open(), (std::vector<WINDOW>{WINDOW::MENU, WINDOW::MESSAGE}));
    Escape();
    Wait(0.3f);
    ASSERT_EQ(Open(), (std::vector<WINDOW>{WINDOW::MENU}));

    Tap(At("MenuWindow/WindowArea/PlayMode/Next"));
    // The same button now starts the stage. The tap sets the next level and asks for READY; the
    // phase changes and the menu closes during the wait that follows.
    EXPECT_EQ(game->play.NextLevel(), 2);
    EXPECT_EQ(main->NextPhase(), PHASE::READY);
    Wait(0.3f);
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(main->Phase(), PHASE::READY);
}

TEST_F(MenuWindowTest, CancellingTheRewardLeavesTheStageLocked) {
    Play(10);
    ui->ShowPlayMenu();
    Wait(0.3f);
    // Level 10 makes stage 9 the one behind the previous button. It has to be grey here, or the
    // tap would not lead to the reward window.
    ASSERT_EQ(Look(&At("MenuWindow/WindowArea/PlayMode/Prev")), "grey");
    Tap(At("MenuWindow/WindowArea/PlayMode/Prev"));
    Wait(0.3f);
    Tap(At("AdPlayWindow/WindowArea/Cancel"));
    Wait(0.3f);
    EXPECT_FALSE(game->save.GetUnlockStage(9));
    EXPECT_EQ(Look(&At("MenuWindow/WindowArea/PlayMode/Prev")), "grey");
    EXPECT_EQ(Open(), (std::vector<WINDOW>{WINDOW::MENU}));
    EXPECT_EQ(main->NextPhase(), PHASE::PLAY);
}

TEST_F(MenuWindowTest, ExitGoesBackToTheEditorAfterATestPlayAndToTheMenuOtherwise) {
    const struct {
        int level;
        int next;
    } cases[] = {{3, Define::STAGE_MENU_LEVEL},
                 {Define::STAGE_WORLD_LEVEL, Define::STAGE_MENU_LEVEL},
                 {Define::STAGE_TEST_PLAY_LEVEL, Define::STAGE_EDIT_LEVEL}};
    for (const auto& c : cases) {
        Play(c.level);
        ui->ShowPlayMenu();
        Wait(0.3f);
        Tap(At("MenuWindow/WindowArea/PlayMode/Exit"));
        // Level 3 and the world level lead to the menu level, the test play level to the edit
        // level. All of them go through READY, and Play brings the phase back to PLAY for the next
        // case.
        EXPECT_EQ(game->play.NextLevel(), c.next) << c.level;
        EXPECT_EQ(main->NextPhase(), PHASE::READY);
        Wait(0.3f);
        EXPECT_TRUE(Open().empty());
    }
}

TEST_F(MenuWindowTest, HelpAndTemplatesOpenOverTheMenu) {
    Play(4);
    ui->ShowPlayMenu();
    Wait(0.3f);
    Tap(At("MenuWindow/WindowArea/PlayMode/Help"));
    EXPECT_EQ(Open(), (std::vector<WINDOW>{WINDOW::MENU, WINDOW::HELP}));
    Wait(0.3f);
    Escape();
    Wait(0.3f);

    // The menu is still open under the help that was just closed. Showing it again adds no second
    // entry, as the lists below hold MENU once. Setup then switches the same window from the play
    // group to the edit group.
    game->windows.Show(WINDOW::MENU);
    Menu().Setup(MODE::EDIT);
    EXPECT_FALSE(At("MenuWindow/WindowArea/PlayMode").activeSelf());
    EXPECT_TRUE(At("MenuWindow/WindowArea/EditMode").activeSelf());
    EXPECT_FLOAT_EQ(PanelHeight(), 1150.0f);
    Wait(0.3f);
    Tap(At("MenuWindow/WindowArea/EditMode/Template"));
    EXPECT_EQ(Open(), (std::vector<WINDOW>{WINDOW::MENU, WINDOW::TEMPLATE}));
    Wait(0.3f);
    Tap(At("MenuWindow/WindowArea/EditMode/Help"));  // under the template window: refused
    EXPECT_EQ(Open(), (std::vector<WINDOW>{WINDOW::MENU, WINDOW::TEMPLATE}));
}

TEST_F(MenuWindowTest, TheEffectVolumeIsCommittedOnceWhenTheFingerLeaves) {
    game->save.SetSeValue(1.0f);
    Play(4);
    ui->ShowPlayMenu();
    Wait(0.3f);
    const engine::GameObject& slider = At("MenuWindow/WindowArea/Effects/Slider");
    EXPECT_FLOAT_EQ(slider.GetComponent<engine::Slider>()->value(), 1.0f);
    // Drops the sounds made so far, so the counts below start at the press.
    devices.audio.effects.clear();
    Press(OnSlider(slider, 0.98f));
    // Steps through 0.9, 0.8 and so on down to about 0.3. The bound is 0.29 because repeated
    // subtraction is inexact and a bound of 0.3 could lose the last step; the move after the loop
    // then lands on 0.3 itself.
    for (float n = 0.9f; n > 0.29f; n -= 0.1f) MoveTo(OnSlider(slider, n));
    MoveTo(OnSlider(slider, 0.3f));
    EXPECT_EQ(Effects(SeList::ID_001), 0) << "no tap during the drag";
    // The drag already stands at 0.3, yet the save keeps 1.0 until the release.
    EXPECT_FLOAT_EQ(game->save.SeValue(), 1.0f);
    Release(OnSlider(slider, 0.3f));
    Frames(2);
    ASSERT_EQ(Effects(SeList::ID_001), 1);
    EXPECT_NEAR(game->save.SeValue(), 0.3f, 0.01f);
    // The sound's own volume is scaled by the stored value, so the tap after the release plays at
    // 0.3 of its base.
    const float base = game->controllers.Sound()->se.Data(SeList::ID_001).volume;
    EXPECT_NEAR(devices.audio.effects.back().volume, base * 0.3f, 0.01f) << "the tap samples the new volume";

    // A tap on the track commits at once.
    Wait(0.1f);
    TapAt(OnSlider(slider, 0.6f));
    Frame();
    // The list was not cleared in between, so this is one sound from the drag and one from the
    // tap.
    EXPECT_EQ(Effects(SeList::ID_001), 2);
    EXPECT_NEAR(game->save.SeValue(), 0.6f, 0.01f);
}

TEST_F(MenuWindowTest, TheMusicVolumeFollowsTheSliderAtOnce) {
    Play(4);
    ui->ShowPlayMenu();
    Wait(0.3f);
    const engine::GameObject& slider = At("MenuWindow/WindowArea/Music/Slider");
    devices.audio.musicVolumes.clear();
    Press(OnSlider(slider, 0.5f));
    EXPECT_NEAR(game->save.BgmValue(), 0.5f, 0.01f);
    ASSERT_FALSE(devices.audio.musicVolumes.empty());
    // Volume at slider 0.5, kept as a reference: at 0.25 the device must get half of it, whatever
    // the factor between slider and device is.
    const float afterPress = devices.audio.musicVolumes.back();
    MoveTo(OnSlider(slider, 0.25f));
    EXPECT_NEAR(game->save.BgmValue(), 0.25f, 0.01f) << "stored during the drag";
    EXPECT_NEAR(devices.audio.musicVolumes.back(), afterPress * 0.5f, 0.01f);
    Release(OnSlider(slider, 0.25f));

    // Shown again, the sliders show what is stored.
    game->save.SetBgmValue(0.7f);
    // The menu is open already. Calling this again makes it read the save, which was changed
    // behind its back.
    ui->ShowPlayMenu();
    EXPECT_FLOAT_EQ(slider.GetComponent<engine::Slider>()->value(), 0.7f);
}

TEST_F(MenuWindowTest, SwitchingVibrationOnGivesALongVibrationAndOffNone) {
    Play(4);
    ui->ShowPlayMenu();
    Wait(0.3f);
    engine::GameObject& toggle = At("MenuWindow/WindowArea/Vibration/Toggle");
    // The test relies on vibration being on at the start, so that the first tap switches it off.
    ASSERT_TRUE(game->save.IsVibration());
    EXPECT_TRUE(toggle.GetComponent<ToggleButtonModel>()->IsOn());
    devices.haptics.vibrations.clear();
    Tap(toggle);
    EXPECT_FALSE(game->save.IsVibration());
    EXPECT_FALSE(toggle.GetComponent<ToggleButtonModel>()->IsOn());
    EXPECT_TRUE(devices.haptics.vibrations.empty());
    Wait(0.1f);
    Tap(toggle);
    EXPECT_TRUE(game->save.IsVibration());
    EXPECT_EQ(toggle.GetComponent<engine::Image>()->sprite, LookNames::UI_TOGGLE_ON);
    // The whole list is compared: exactly one vibration of 100, from switching on.
    EXPECT_EQ(devices.haptics.vibrations, (std::vector<int>{100}));
}

}  // namespace
}  // namespace uiwindows
