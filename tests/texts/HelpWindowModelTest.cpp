// The help window on the game's window canvas: single pages, the pager's positions, buttons and
// page text, picture sizing, and turning pages with real taps.
#include "ui/windows/HelpWindowModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "../ui/WindowFixture.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/SdlFontService.h"
#include "texts/HelpMaster.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"
#include "ui/windows/HelpPageModel.h"

namespace uiwindows {
namespace {

using GROUP = HelpManager::GROUP;
using MODE = HelpWindowModel::MODE;

// Opens the help window on the game's canvas with a small table of its own, and checks its layout,
// its buttons and the page count, whose slash between half-size spaces is the string here. SetUp
// loads the table and files a test picture; the tests open the window by ShowPager or ShowSingle,
// let it settle and read its parts by path. The fixture's helpers look the window up at each call,
// so they hold only while it exists. The font service is shared by the whole suite, while the
// resource root is set and put back around every test.
const char* const HALF_SPACE_SLASH = "<size=50%> </size>/<size=50%> </size>";

class HelpWindowTest : public WindowFixture {
protected:
    // The game's font, so texts have their real heights.
    static void SetUpTestSuite() {
        std::string error;
        // release() hands the service over to the static pointer, so TearDownTestSuite has to
        // delete it. Opening it once spares each test the work.
        fonts = platform::SdlFontService::OpenGameFont(error).release();
        ASSERT_NE(fonts, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }
    void SetUp() override {
        // Set before the base SetUp, so that whatever the base builds is already measured with the
        // game's font.
        engine::Fonts::SetService(fonts);
        WindowFixture::SetUp();
        // The fourth-page group is written out of page order: pages are placed by number.
        const std::string masters = dir + "/res/Masters";
        std::filesystem::create_directories(masters);
        // Group 3 is the four-page pager. Of the pages opened by key, "alone" uses the test
        // picture 99, "plain" has no picture, and "lost" names picture 98, which this fixture does
        // not file.
        std::ofstream(masters + "/help_master.json") << R"({"ary":[
            {"key":"w3","group":3,"page":3,"image":1,"text_key":"help_303"},
            {"key":"w1","group":3,"page":1,"image":1,"text_key":"help_301"},
            {"key":"w4","group":3,"page":4,"image":0,"text_key":"help_302"},
            {"key":"w2","group":3,"page":2,"image":99,"text_key":"help_302"},
            {"key":"alone","group":0,"page":1,"image":99,"text_key":"help_001"},
            {"key":"plain","group":0,"page":1,"image":0,"text_key":"help_001"},
            {"key":"lost","group":0,"page":1,"image":98,"text_key":"help_001"}]})";
        engine::Resources::SetRoot(dir + "/res");
        // Load replaces the table of the running game, so it must come after the base SetUp, which
        // provides the game.
        ASSERT_EQ(game->help.Master().Load(), "");
        // A picture of 400 × 300 units filed under a number the game draws no picture for.
        engine::Sprite picture;
        picture.bitmap = engine::Bitmap(400, 300);
        picture.pixelsPerUnit = 1.0f;
        // The name is the one that image 99 resolves to, so "w2" and "alone" find this picture.
        scene->sprites().Add("Sprites/Help/help_099", picture);
    }
    void TearDown() override {
        // The resource root and the font service outlive the fixture, so both are put back. The
        // service is cleared last, after the base has taken down what may still use it.
        engine::Resources::SetRoot(VANTILE_RESOURCE_DIR);
        WindowFixture::TearDown();
        engine::Fonts::SetService(nullptr);
    }
    static platform::SdlFontService* fonts;
    HelpWindowModel& Help() const { return *Window(WINDOW::HELP).GetComponent<HelpWindowModel>(); }
    engine::ScrollRect& Row() const { return *At("HelpWindow/WindowArea/Pages").GetComponent<engine::ScrollRect>(); }
    float PageWidth() const {
        return At("HelpWindow/WindowArea/Pages").GetComponent<engine::RectTransform>()->Size().x;
    }
    std::string PageText() const {
        return At("HelpWindow/WindowArea/PagerMode/PageText").GetComponent<engine::Text>()->text;
    }
    // A button must both take taps and look active; one that is greyed but still tappable, or the
    // reverse, counts as disabled.
    bool Enabled(engine::GameObject* button) const {
        return Interactable(button) && !button->GetComponent<CommonButtonView>()->IsGrayout();
    }
    // at() throws for a page that is not there instead of reading past the end of the list.
    HelpPageModel& PageAt(size_t i) const { return *Help().Pages().at(i); }
    // The picture ("Image") or the text ("Text") of a page.
    static engine::GameObject* PagePart(const HelpPageModel& page, const char* part) {
        return page.gameObject().Find("Content")->Find(part);
    }
    engine::RectTransform& RectOf(engine::GameObject* object) const {
        return *object->GetComponent<engine::RectTransform>();
    }
};

platform::SdlFontService* HelpWindowTest::fonts = nullptr;

TEST_F(HelpWindowTest, APagerOfFourPagesTurnsByItsButtons) {
    ASSERT_NE(HelpWindowModel::ShowPager(game->Context(), GROUP::WORLD), nullptr);
    Wait(0.3f);
    ASSERT_EQ(Open(), (std::vector<WINDOW>{WINDOW::HELP}));
    EXPECT_EQ(Help().Mode(), MODE::PAGER);
    EXPECT_TRUE(At("HelpWindow/WindowArea/PagerMode").activeSelf());
    EXPECT_FALSE(At("HelpWindow/WindowArea/SingleMode").activeSelf());
    EXPECT_EQ(Help().MaxPage(), 4);
    const float w = PageWidth();
    // The row is as wide as its pages side by side, four viewport widths here.
    EXPECT_FLOAT_EQ(Row().content()->Size().x, 4.0f * w);
    ASSERT_EQ(Help().Pages().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(PageAt(i).HelpKey(), "w" + std::to_string(i + 1));
        EXPECT_EQ(PageAt(i).gameObject().name(), "Page" + std::to_string(i + 1));
        // A page is placed by its centre: page 1 at 0.5 widths, page 4 at 3.5. The table lists w3
        // first, so placing pages in file order would fail here.
        EXPECT_FLOAT_EQ(RectOf(&PageAt(i).gameObject()).anchoredPosition().x, w * (static_cast<float>(i) + 0.5f)) << i;
    }

    // Pictures are drawn for the page in view and its neighbours only.
    EXPECT_TRUE(PageAt(0).IsImageLoaded());
    EXPECT_TRUE(PageAt(1).IsImageLoaded());
    EXPECT_FALSE(PageAt(2).IsImageLoaded());
    EXPECT_FALSE(PagePart(PageAt(2), "Image")->activeSelf());
    // Page 3 is two pages away and its picture is not loaded, yet its 400 units are already
    // reserved, so the text below need not move when the picture comes.
    EXPECT_FLOAT_EQ(PageAt(2).ImageHeight(), 400.0f) << "room is kept for the picture";

    // A null press stands for the state right after opening; the other fields are what is expected
    // once the press has taken effect.
    struct Step {
        engine::GameObject* press;
        int page;
        bool prev, next;
    };
    HelpWindowModel& help = Help();
    engine::GameObject* prev = &At("HelpWindow/WindowArea/PagerMode/Prev");
    engine::GameObject* next = &At("HelpWindow/WindowArea/PagerMode/Next");
    // The walk presses next once more on page 4 and prev once more on page 1, where the button is
    // disabled and the page must stay.
    const Step steps[] = {
        {nullptr, 1, false, true}, {next, 2, true, true},  {next, 3, true, true},
        {next, 4, true, false},    {next, 4, true, false}, {prev, 3, true, true},
        {prev, 2, true, true},     {prev, 1, false, true}, {prev, 1, false, true},
    };
    for (const Step& s : steps) {
        if (s.press) Tap(*s.press);
        // Waits longer than the 0.2 s turn, so the position is read at rest.
        Wait(0.25f);
        EXPECT_EQ(help.CurrentPage(), s.page);
        // Four pages have three steps between them, so the position is (page - 1) / 3: 0.333 on
        // page 2 and 1 on page 4.
        EXPECT_NEAR(Row().horizontalNormalizedPosition(), static_cast<float>(s.page - 1) / 3.0f, 0.002f) << s.page;
        // The page shown is the one in the viewport.
        const engine::RectF view =
            At("HelpWindow/WindowArea/Pages").GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::RectF page = RectOf(&PageAt(static_cast<size_t>(s.page - 1)).gameObject()).ScreenRect();
        // The scroll position alone would not show pages lying in the wrong places, so the page's
        // left edge is also compared with the viewport's on screen.
        EXPECT_NEAR(page.x, view.x, 1.0f) << s.page;
        EXPECT_EQ(PageText(), std::to_string(s.page) + HALF_SPACE_SLASH + "4");
        EXPECT_EQ(Enabled(prev), s.prev) << s.page;
        EXPECT_EQ(Enabled(next), s.next) << s.page;
        // Page 3 has become a neighbour of the page in view, so the picture held back at the start
        // must be loaded now.
        if (s.page == 2) {
            EXPECT_TRUE(PageAt(2).IsImageLoaded());
        }
    }
}

TEST_F(HelpWindowTest, PageNumbersAreClampedAndTheTurnAnimates) {
    HelpWindowModel& help = *HelpWindowModel::ShowPager(game->Context(), GROUP::WORLD);
    Wait(0.3f);
    // 9 is clamped to the last page, 4, and -2 below to the first. With false the row jumps at
    // once, so the position is read without a wait.
    help.SetupPage(9, false);
    EXPECT_EQ(help.CurrentPage(), 4);
    EXPECT_NEAR(Row().horizontalNormalizedPosition(), 1.0f, 0.002f);
    help.SetupPage(-2, false);
    EXPECT_EQ(help.CurrentPage(), 1);
    EXPECT_NEAR(Row().horizontalNormalizedPosition(), 0.0f, 0.002f);
    // Moved over 0.2 s: part-way after a few frames, there at the end.
    help.SetupPage(3, true);
    // The row starts at 0 and page 3 lies at 2/3, about 0.667. A value between 0.05 and 0.657
    // shows a turn that has begun but not arrived.
    Frames(3);
    const float during = Row().horizontalNormalizedPosition();
    EXPECT_GT(during, 0.05f);
    EXPECT_LT(during, 2.0f / 3.0f - 0.01f);
    Wait(0.25f);
    EXPECT_NEAR(Row().horizontalNormalizedPosition(), 2.0f / 3.0f, 0.002f);
    // The row is not dragged by the player: the buttons turn it.
    EXPECT_FALSE(Row().horizontal);
}

TEST_F(HelpWindowTest, ASinglePageHasTheOkFooterAndClosesWithIt) {
    HelpWindowModel& help = *HelpWindowModel::ShowPager(game->Context(), GROUP::WORLD);
    Wait(0.3f);
    // Starts from page 3, so switching to a single page must also reset the page number and the
    // row's position, not just the list of pages.
    help.SetupPage(3, false);
    help.SetupSingle("plain");
    Frame();
    EXPECT_EQ(help.Mode(), MODE::SINGLE);
    EXPECT_TRUE(At("HelpWindow/WindowArea/SingleMode").activeSelf());
    EXPECT_FALSE(At("HelpWindow/WindowArea/PagerMode").activeSelf());
    EXPECT_EQ(help.MaxPage(), 1);
    EXPECT_EQ(help.CurrentPage(), 1);
    ASSERT_EQ(help.Pages().size(), 1u);
    EXPECT_EQ(PageAt(0).HelpKey(), "plain");
    // The four pages of the group are gone from the row.
    EXPECT_EQ(Row().content()->gameObject().children().size(), 1u);
    // With one page the row shrinks from four widths to one, which leaves nothing to scroll.
    EXPECT_FLOAT_EQ(Row().content()->Size().x, PageWidth());
    EXPECT_NEAR(Row().horizontalNormalizedPosition(), 0.0f, 0.002f);
    Tap(At("HelpWindow/WindowArea/SingleMode/Ok"));
    Wait(0.3f);
    EXPECT_TRUE(Open().empty());
}

TEST_F(HelpWindowTest, APictureIsShown800WideAndTheTextStartsBelowIt) {
    HelpWindowModel& help = *HelpWindowModel::ShowSingle(game->Context(), "alone");
    Wait(0.3f);
    const HelpPageModel& page = PageAt(0);
    ASSERT_TRUE(PagePart(page, "Image")->activeSelf());
    EXPECT_EQ(PagePart(page, "Image")->GetComponent<engine::Image>()->sprite, "Sprites/Help/help_099");
    // The picture is 400 × 300 and is brought to 800 wide in its own shape: 300 * 800 / 400 = 600.
    EXPECT_FLOAT_EQ(page.ImageHeight(), 600.0f);
    EXPECT_FLOAT_EQ(RectOf(PagePart(page, "Image")).Size().x, 800.0f);
    EXPECT_FLOAT_EQ(RectOf(PagePart(page, "Image")).Size().y, 600.0f);
    EXPECT_FLOAT_EQ(RectOf(PagePart(page, "Image")).offsetMax().y, -20.0f);
    // Offsets from the top edge are negative: 20 above the picture, 600 for it and 40 below it put
    // the text at -660.
    EXPECT_FLOAT_EQ(RectOf(PagePart(page, "Text")).offsetMax().y, -660.0f);
    const engine::Text& text = *PagePart(page, "Text")->GetComponent<engine::Text>();
    EXPECT_EQ(text.text, game->texts.GetText("help_001"));
    EXPECT_GT(page.TextHeight(), 100.0f);
    EXPECT_FLOAT_EQ(page.TextHeight(), text.PreferredHeight());
    const engine::ScrollRect& scroll = *page.gameObject().GetComponent<engine::ScrollRect>();
    // The content is the sum of its parts with 20 more at the bottom, so the scroll range follows
    // the measured height of the text.
    EXPECT_FLOAT_EQ(scroll.content()->Size().y, 20.0f + 600.0f + 40.0f + page.TextHeight() + 20.0f);

    // No picture asked for and a picture that cannot be found end alike: the image is hidden and
    // has no height, but both gaps remain, so the text starts at -(20 + 0 + 40) = -60.
    for (const char* key : {"plain", "lost"}) {
        // Sets up the open window again, which replaces its page, so the page is fetched anew and
        // the earlier reference is not used.
        help.SetupSingle(key);
        const HelpPageModel& bare = PageAt(0);
        EXPECT_FALSE(PagePart(bare, "Image")->activeSelf()) << key;
        EXPECT_FLOAT_EQ(bare.ImageHeight(), 0.0f) << key;
        EXPECT_FLOAT_EQ(RectOf(PagePart(bare, "Text")).offsetMax().y, -60.0f) << key;
    }
}

TEST_F(HelpWindowTest, AGroupWithoutPagesShowsAnEmptyWindowThatCloses) {
    // The test table has no rows for this group; the window opens all the same and falls back to
    // the single footer.
    HelpWindowModel& help = *HelpWindowModel::ShowPager(game->Context(), GROUP::EDIT);
    Wait(0.3f);
    EXPECT_EQ(help.MaxPage(), 0);
    EXPECT_TRUE(help.Pages().empty());
    EXPECT_TRUE(At("HelpWindow/WindowArea/SingleMode").activeSelf());
    EXPECT_FALSE(At("HelpWindow/WindowArea/PagerMode").activeSelf());
    // Without pages there is no number to clamp to, so the current page stays 0 whichever page is
    // asked for.
    help.SetupPage(2, true);
    help.SetupPage(0, false);
    EXPECT_EQ(help.CurrentPage(), 0);
    Escape();
    Wait(0.3f);
    EXPECT_TRUE(Open().empty());
}

TEST_F(HelpWindowTest, ALongPageScrollsUpAndDown) {
    engine::Sprite tall;
    tall.bitmap = engine::Bitmap(400, 400);
    tall.pixelsPerUnit = 1.0f;
    // Replaces the fixture's picture under the same name before the window opens. Being square, it
    // is shown 800 tall instead of 600.
    scene->sprites().Add("Sprites/Help/help_099", tall);
    HelpWindowModel::ShowSingle(game->Context(), "alone");
    Wait(0.3f);
    engine::ScrollRect& page = *PageAt(0).gameObject().GetComponent<engine::ScrollRect>();
    const float view = page.viewport()->Size().y;
    ASSERT_GT(page.content()->Size().y, view) << "a picture 800 tall and eight lines are taller than the window";
    // 1 is the top end of the scroll range, so a page opens at its beginning.
    EXPECT_NEAR(page.verticalNormalizedPosition(), 1.0f, 0.002f);
    const engine::Vec2 at = CentreOf(PageAt(0).gameObject());
    Press(at);
    // Ten moves of 40 drag the content 400 up the screen, which brings lower parts into view and
    // makes the position fall from 1.
    for (int i = 1; i <= 10; ++i) MoveTo({at.x, at.y - 40.0f * static_cast<float>(i)});
    Release({at.x, at.y - 400.0f});
    // Leaves time for any movement after the release to end before the position is read.
    Wait(1.0f);
    EXPECT_LT(page.verticalNormalizedPosition(), 0.9f);
}

}  // namespace
}  // namespace uiwindows
