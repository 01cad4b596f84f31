// The world page in the real game scene on the embedded backend: when its tabs fetch, what the
// filter and the marks show, and the search form's refusals.
#include <gtest/gtest.h>

#include "TestLayouts.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "looks/LookNames.h"
#include "online/ConnectionManager.h"
#include "online/WorldStageDataManager.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"
#include "support/GameTest.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"
#include "ui/menu/MenuCanvasModel.h"
#include "ui/menu/WorldPageModel.h"
#include "ui/menu/WorldReloadAreaModel.h"
#include "ui/menu/WorldStageListButtonModel.h"
#include "ui/windows/MessageWindowModel.h"
#include "ui/windows/WindowCanvasModel.h"

namespace {

using PAGE = WorldPage;

// The search button's path is built from this one, so this constant has to be defined first.
const std::string WORLD_PAGE = "MenuCanvas/Content/MainArea/WorldPage/";
const std::string SEARCH_BUTTON = WORLD_PAGE + "List/Pager/SearchArea/SearchWindow/Search";

// Each test starts past the title with three stages online and the world page not yet opened.
class WorldPageTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game = std::make_unique<GameSession>(Options());
        ASSERT_TRUE(TapPastTitle());
        // Three stages online, uploaded from the player's own slots.
        for (int slot = 0; slot < 3; ++slot) {
            // Slots 0, 1 and 2 get Layout(700), Layout(701) and Layout(702).
            SaveManager::SlotData sd = *Ctx().save.GetSlotData(slot);
            sd.stageData = testlayouts::Layout(700 + slot);
            sd.clearStep = testlayouts::CLEAR_STEP;
            sd.clearMoves = testlayouts::CLEAR_MOVES;
            Ctx().save.SetSlotData(slot, sd);
            // The callback writes to this local by reference, so the frames that deliver the
            // answer must run before the loop's pass ends. Each upload is thus finished before the
            // next begins.
            bool ok = false;
            Ctx().connection.UploadEditStage(
                slot, [&] { ok = true; }, nullptr);
            Frames(2);
            ASSERT_TRUE(ok);
        }
    }
    UiController& Ui() { return *Ctx().controllers.Ui(); }
    // The page's model can be reached without opening the page, which lets a test look at its rows
    // before anything is fetched.
    WorldPageModel& Page() { return Ui().MenuCanvas()->WorldPage(); }
    // Unlocks the world page and opens it with its main menu button, as a player would.
    void OpenPage() {
        // The flag is set before the menu is set up again, so that the setup finds the world page
        // unlocked and the button can be tapped.
        Ctx().save.DoneProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD);
        Ui().MenuCanvas()->Setup();
        ASSERT_TRUE(Tap("MenuCanvas/Content/MainMenuWorld"));
        Wait(0.6f);
    }
    void Tab(PAGE page) {
        // The names are indexed by the page's enum value, so they must stand in the enum's order;
        // a new tab needs its name at the matching place.
        const char* names[] = {"TabRecommend", "TabNew", "TabMark", "TabSearch"};
        ASSERT_TRUE(Tap(WORLD_PAGE + names[static_cast<int>(page)]));
        Wait(0.6f);
    }
};

TEST_F(WorldPageTest, TabsFetchWhenFirstSeenAndKeepTheirRowsWithinFifteenMinutes) {
    WorldPageModel& page = Page();
    EXPECT_TRUE(page.Rows(PAGE::RECOMMEND).empty()) << "nothing is fetched before the page is seen";
    OpenPage();
    Frames(3);
    // The page opens on the recommended tab, so its rows arrive without a tap on any tab. The row
    // pointers are copied here, and finding the same ones after a visit to another tab shows that
    // the rows were not built anew.
    const std::vector<engine::GameObject*> recommended = page.Rows(PAGE::RECOMMEND);
    EXPECT_EQ(recommended.size(), 3u);
    Tab(PAGE::NEW);
    EXPECT_EQ(page.Rows(PAGE::NEW).size(), 3u);
    Tab(PAGE::RECOMMEND);
    EXPECT_EQ(page.Rows(PAGE::RECOMMEND), recommended) << "the kept rows, not a new fetch";
    EXPECT_FALSE(page.IsLoading(PAGE::RECOMMEND));
}

TEST_F(WorldPageTest, TheFilterLeavesTheNoticeAndTheReloadAreaWhenEveryStageIsCleared) {
    WorldPageModel& page = Page();
    OpenPage();
    Tab(PAGE::NEW);
    ASSERT_EQ(page.Rows(PAGE::NEW).size(), 3u);
    for (engine::GameObject* row : page.Rows(PAGE::NEW)) {
        const std::string id = row->GetComponent<WorldStageListButtonModel>()->ObjectId();
        // All three stages get a clear step, so the filter for uncompleted stages has nothing left
        // to show.
        Ctx().worldStages.GetWorldStageData(id)->SetClearStep(4);
    }
    Frames(2);
    // The reload area's toggle turns the filter on and shows the same ids again.
    engine::GameObject* content = page.Rows(PAGE::NEW).front()->parent();
    ASSERT_TRUE(Tap(WORLD_PAGE + "List/Pager/NewArea/List/Content/WorldReloadArea/NotCompleted"));
    Wait(0.3f);
    // The filter is kept in the save for each tab, so the tap must have changed the stored setting
    // and not just the list.
    EXPECT_TRUE(Ctx().save.GetWorldIsNotCompleted(PAGE::NEW));
    EXPECT_TRUE(page.Rows(PAGE::NEW).empty());
    EXPECT_TRUE(page.IsNotice(PAGE::NEW));
    bool hasArea = false;
    // The content object was taken from a row before the tap, because afterwards no row is left to
    // ask for its parent. Children already marked as destroyed may still be listed, so they do not
    // count.
    for (const auto& child : content->children())
        hasArea = hasArea || (!child->IsDestroyed() && child->GetComponent<WorldReloadAreaModel>());
    EXPECT_TRUE(hasArea) << "the reload area stays, to turn the filter off again";
}

TEST_F(WorldPageTest, MarksDecideTheMarkedTabAndABlankSearchIsRefused) {
    WorldPageModel& page = Page();
    OpenPage();
    Frames(3);
    Tab(PAGE::MARK);
    EXPECT_TRUE(page.IsNotice(PAGE::MARK)) << "no marks: the notice, and nothing is asked";
    EXPECT_FALSE(page.IsLoading(PAGE::MARK));
    // The recommended tab keeps its rows while another tab is shown, so an id can be taken from it
    // here.
    const std::string id = page.Rows(PAGE::RECOMMEND).front()->GetComponent<WorldStageListButtonModel>()->ObjectId();
    ASSERT_TRUE(Ctx().worldStages.GetWorldStageData(id)->SetMarkState(true));
    // The mark was set while the marked tab was open. Leaving and coming back makes the tab read
    // the marks again, and it then lists just the one stage.
    Tab(PAGE::RECOMMEND);
    Tab(PAGE::MARK);
    ASSERT_EQ(page.Rows(PAGE::MARK).size(), 1u);
    EXPECT_EQ(page.Rows(PAGE::MARK).front()->GetComponent<WorldStageListButtonModel>()->ObjectId(), id);

    Tab(PAGE::SEARCH);
    // Nothing has been typed yet, so the search must stop at a message. The list of open windows
    // shows that this message is the only one.
    ASSERT_TRUE(Tap(SEARCH_BUTTON));
    Wait(0.4f);
    const std::vector<WindowCanvasModel::WINDOW> open = Ctx().windows.Open();
    ASSERT_EQ(open, std::vector<WindowCanvasModel::WINDOW>{WindowCanvasModel::WINDOW::MESSAGE});
    EXPECT_EQ(ObjectAt("WindowCanvas/MessageWindow")->GetComponent<MessageWindowModel>()->Text(),
              Ctx().texts.GetText("menu_world_007"));
    EXPECT_TRUE(ObjectAt(SEARCH_BUTTON)->GetComponent<engine::Button>()->interactable) << "the form can search again";
}

TEST_F(WorldPageTest, TheSearchButtonLooksGreyedOnlyWhileTheFieldIsBlank) {
    OpenPage();
    Tab(PAGE::SEARCH);
    // Both references are read before and after the typing, so the test follows one button through
    // its change of look. The view's own state and the sprite actually set are checked separately.
    const CommonButtonView& view = *ObjectAt(SEARCH_BUTTON)->GetComponent<CommonButtonView>();
    const engine::Image& background = *ObjectAt(SEARCH_BUTTON)->GetComponent<engine::Image>();
    EXPECT_TRUE(view.IsGrayout());
    EXPECT_EQ(background.sprite, LookNames::UI_BUTTON_GRAY);
    // A finger taps the code field and types.
    ASSERT_TRUE(Tap("SearchWindow/CodeField"));
    engine::InputState& in = game->scene().input();
    // The text has to be set between the start of the frame and its tick: starting a frame clears
    // the input of the last one, and the tick is what hands the text to the field.
    in.BeginFrame();
    in.text = "AB";
    game->Tick(FRAME);
    Frames(2);
    // Makes sure the field took the typing first; otherwise a button that stayed grey could just
    // mean that the tap had missed the field.
    ASSERT_EQ(ObjectAt(WORLD_PAGE + "List/Pager/SearchArea/SearchWindow/CodeField")
                  ->GetComponent<engine::InputField>()
                  ->text(),
              "AB");
    EXPECT_FALSE(view.IsGrayout());
    EXPECT_EQ(background.sprite, LookNames::UI_BUTTON) << "the normal look, not the grey one";
}

}  // namespace
