// The edit screen's windows and belt in the real game scene: the detail window's commit rule,
// the belt's layout and pull, and the template window's grid and edits.
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameSession.h"
#include "core/EditMapChipModel.h"
#include "core/EditStageController.h"
#include "core/StageController.h"
#include "editor/BeltConveyorScrollView.h"
#include "editor/DetailWindowModel.h"
#include "editor/EditCanvasModel.h"
#include "editor/TemplateWindowModel.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/GameContext.h"
#include "session/Screens.h"
#include "session/Windows.h"
#include "support/GameTest.h"
#include "texts/LocalizedManager.h"
#include "ui/BaseMapChipUiView.h"
#include "ui/menu/EditPageModel.h"
#include "ui/menu/EditStageButtonModel.h"
#include "ui/menu/MenuCanvasModel.h"
#include "ui/windows/WindowCanvasModel.h"

namespace {

using MAP_TYPE = StageDataModel::MAP_TYPE;
using MapData = StageDataModel::MapData;

// Drives the edit screen through the real scene: setup brings the game to the editor on this slot,
// then the tests tap objects found by path and compare the windows with the board and the save.
// Edits pass through stages, from the window's own values to the board or belt and to the stored
// data, and most checks look at which stage a change has reached. Waits between taps and checks
// give the windows time to open or close, so their order matters.
constexpr int SLOT = 8;

class EditorScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameOptions options = Options();
        options.startEditSlot = SLOT;
        game = std::make_unique<GameSession>(options);
        for (int i = 0; i < 300 && Main().Phase() != MainController::PHASE::EDIT; ++i) Frames(1);
        ASSERT_EQ(Main().Phase(), MainController::PHASE::EDIT);
        // HideAll reaches windows that are already active, so the tutorial gets time to open
        // first; the second wait lets its hide finish before a test starts.
        Wait(0.5f);
        Ctx().windows.HideAll();  // the editor tutorial
        Wait(0.5f);
    }
    MainController& Main() { return *Ctx().controllers.Main(); }
    UiController& Ui() { return *Ctx().controllers.Ui(); }
    StageController& Stage() { return *Ctx().controllers.Stage(); }
    EditStageController& Editor() { return *Stage().EditStage(); }
    EditCanvasModel& Canvas() { return *Ui().EditCanvas(); }
    SaveManager& Save() { return Ctx().save; }
    SaveManager::SlotData& Slot() { return *Save().GetSlotData(SLOT); }
    static void Click(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        // Invokes the action directly, without a pointer event, so a window lying over the button
        // does not get in the way.
        object->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // The object under `root` whose path ends with `tail` (whole names), shown or not.
    engine::GameObject& Find(const std::string& root, const std::string& tail) {
        engine::GameObject* top = game->scene().FindByPath(root);
        EXPECT_NE(top, nullptr) << root;
        // With no object at the root path, the failure is recorded and the search goes through the
        // whole scene instead.
        std::vector<engine::GameObject*> stack{top ? top : &game->scene().Root()};
        while (!stack.empty()) {
            engine::GameObject* object = stack.back();
            stack.pop_back();
            const std::string path = object->Path();
            // The tail must be preceded by a slash: "Save" matches "WindowArea/Save" but not
            // "WindowArea/AutoSave". A path equal to the tail does not match, as it has no slash
            // before it.
            if (path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
                path[path.size() - tail.size() - 1] == '/') {
                return *object;
            }
            // The stack gives back the child pushed last, so where several objects match, the one
            // in the later sibling's branch is returned.
            for (const auto& child : object->children()) stack.push_back(child.get());
        }
        ADD_FAILURE() << "no object at " << root << " ... " << tail;
        return game->scene().Root();
    }
    using GameTest::Tap;
    void Tap(const std::string& root, const std::string& tail, int times = 1) {
        // Looks the object up again for each tap, so a tap that rebuilds part of the window does
        // not leave a stale reference for the next.
        for (int i = 0; i < times; ++i) Tap(Find(root, tail));
    }
    engine::GameObject* Place(const MapData& md, int index) {
        // Turns a cell index into the centre of its tile, with cell 0 at the bottom left. Index 13
        // gives column 3 and row 2, so x = 3 - 2 = 1 and y = 2 - 3.5 = -1.5.
        const float x = static_cast<float>(index % 5) - 2.0f;
        const float y = static_cast<float>(index / 5) - 3.5f;
        engine::GameObject* chip = Stage().AddEditMapChip(md, {x, y, 0.0f}, -1, false);
        chip->GetComponent<EditMapChipModel>()->OnMovedAction(chip);
        Frames(1);
        return chip;
    }
    TemplateWindowModel& OpenTemplates() {
        engine::GameObject* window = Ctx().windows.Show(WindowCanvasModel::WINDOW::TEMPLATE);
        Wait(0.6f);
        return *window->GetComponent<TemplateWindowModel>();
    }
};

TEST_F(EditorScreenTest, TheDetailWindowCommitsOnlyAChangedChip) {
    engine::GameObject* five = Place(MapData(MAP_TYPE::NUMBER, false, 5), 12);
    engine::GameObject* seven = Place(MapData(MAP_TYPE::NUMBER, false, -7), 13);
    // The recorded clear serves as a probe: a committed change resets the slot's clear step to 0,
    // so a step still at 6 proves that nothing was committed.
    Ctx().play.RecordClear(Define::STAGE_TEST_PLAY_LEVEL, 6, "DDDDDD");
    DetailWindowModel& detail = Canvas().Detail();
    const std::string window = "EditCanvas/DetailWindow";
    Ui().EditCanvasSelectedMapChip(five);
    Wait(0.3f);
    // Two steps up and two down take 5 to 7 and back, so the window closes with the value it
    // opened with.
    Tap(window, "NumberMode/ArrowR01", 2);
    Tap(window, "NumberMode/ArrowL01", 2);
    Tap(window, "WindowArea/Close");
    Wait(0.3f);
    EXPECT_EQ(Slot().clearStep, 6) << "back to what it was: nothing saved";
    EXPECT_FALSE(detail.gameObject().activeSelf());

    Ui().EditCanvasSelectedMapChip(five);
    Wait(0.3f);
    Tap(window, "NumberMode/ArrowR01");
    Ui().EditCanvasSelectedMapChip(seven);  // another chip: the first is committed, the window stays
    EXPECT_TRUE(detail.gameObject().activeSelf());
    // The single step made 5 into 6, and selecting the other chip wrote it to cell 12 without the
    // window being closed.
    EXPECT_EQ(Editor().Stage().MapDataAry()[12].number, 6);
    EXPECT_EQ(Slot().clearStep, 0);
    Wait(0.3f);
    Tap(window, "NumberMode/ArrowR02");
    // Read from the chip itself, because the edit in the open window has not been committed by a
    // close or another selection.
    EXPECT_EQ(seven->GetComponent<EditMapChipModel>()->MapData().number, 100);
    EXPECT_TRUE(Find(window, "NumberMode/Infinity").activeSelf());
    // From the upper limit of 100, two of these taps reach the lower limit of -100.
    Tap(window, "NumberMode/ArrowL02", 2);
    EXPECT_EQ(seven->GetComponent<EditMapChipModel>()->MapData().number, -100);
    Tap(window, "WindowArea/Delete");
    Wait(0.3f);
    EXPECT_EQ(Editor().Stage().MapDataAry()[13].type, MAP_TYPE::NONE);
    EXPECT_EQ(Editor().ChipAt(13), nullptr);
    EXPECT_FALSE(detail.gameObject().activeSelf());
}

TEST_F(EditorScreenTest, TheBeltLaysOutItsChipsAndPicksTheOneUnderTheDragStart) {
    Save().TemplateList(
        {MapData(MAP_TYPE::NUMBER, false, -100), MapData(MAP_TYPE::NUMBER, false, 7), MapData(MAP_TYPE::BOLT)});
    Ctx().screens.Edit()->SetupBeltConveyorScrollView();
    Frames(2);
    const auto& chips = Canvas().TemplateList();
    ASSERT_EQ(chips.size(), 3u);
    // The chips stand 180 apart, starting at 60.
    const float xs[] = {60, 240, 420};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(chips[i]->GetComponent<engine::RectTransform>()->anchoredPosition().x, xs[i]);
    const engine::RectTransform* content = Canvas().Belt().content();
    const float parent = content->gameObject().parent()->GetComponent<engine::RectTransform>()->Size().x;
    // The content is at least as wide as the area around it, so the expected width depends on
    // which of the two is larger.
    EXPECT_FLOAT_EQ(content->Size().x, std::max(630.0f, parent));
    EXPECT_FALSE(Find("EditCanvas", "BeltArea/ArrowL/On").activeSelf());
    EXPECT_FALSE(Find("EditCanvas", "BeltArea/ArrowR/On").activeSelf()) << "three chips fit: nothing to scroll to";
    // The number -100 is shown by the infinity sign in place of digits, just as 100 is in the
    // detail window.
    const BaseMapChipUiView& minus = *chips[0]->GetComponent<BaseMapChipUiView>();
    EXPECT_FALSE(minus.gameObject().Find("Number")->activeSelf());
    EXPECT_TRUE(minus.gameObject().Find("Infinity")->activeSelf());

    struct Case {
        float x;
        int n;
        int index;
    };
    // The pairs sit on both sides of each border: the second chip takes x from 225 to 404, a span
    // of 180 like the chip spacing. A start far to the right is held at the last chip, and an
    // empty belt gives -1.
    for (const Case& c : {Case{224, 3, 0}, Case{225, 3, 1}, Case{404, 3, 1}, Case{405, 3, 2}, Case{5000, 3, 2},
                          Case{0, 1, 0}, Case{0, 0, -1}}) {
        EXPECT_EQ(BeltConveyorScrollView::TemplateIndexAt(c.x, c.n), c.index) << c.x << " of " << c.n;
    }
    Save().TemplateList({});
    Ctx().screens.Edit()->SetupBeltConveyorScrollView();
    Frames(2);
    EXPECT_TRUE(Canvas().TemplateList().empty());
    EXPECT_FALSE(Find("EditCanvas", "BeltArea/ArrowL/On").activeSelf());
    EXPECT_FALSE(Find("EditCanvas", "BeltArea/ArrowR/On").activeSelf());
}

TEST_F(EditorScreenTest, TheTemplateGridLeavesACellForAddingUpToFifty) {
    TemplateWindowModel& window = OpenTemplates();
    const std::string root = window.gameObject().Path();
    ASSERT_EQ(window.TemplateList().size(), 8u);
    engine::GameObject& grid = Find(root, "Templates");
    auto& scroll = *grid.GetComponent<engine::ScrollRect>();
    const auto* content = scroll.content();
    // Eight templates and the add cell make nine cells, which at five to a row need two rows: 40 +
    // 2 * 190 = 420.
    EXPECT_FLOAT_EQ(content->Size().y, 420.0f);
    engine::GameObject& add = Find(root, "Templates/Content/AddButton");
    // Each tap on the add cell, scrolled into view as a finger would.
    const auto tapAdd = [&] {
        // Each added row makes the content taller and moves the add cell, so the scroll is set to
        // the bottom again before every tap, with a frame for it to take effect.
        scroll.SetVerticalNormalizedPosition(0.0f);
        Frames(1);
        Tap(add);
    };
    // Eight stored templates and 41 new ones make 49, one short of the limit, so the add cell is
    // still there.
    for (int i = 0; i < 41; ++i) tapAdd();
    ASSERT_EQ(window.TemplateList().size(), 49u);
    EXPECT_TRUE(add.activeSelf());
    // Cell 49: row 9, column 4.
    const float w = grid.GetComponent<engine::RectTransform>()->Size().x;
    const float h = content->Size().y;
    const engine::Vec2 at = add.GetComponent<engine::RectTransform>()->anchoredPosition();
    // Positions are measured from the centre of the content. The first column lies 40 in from the
    // left edge plus half of a 150 wide cell, which is 40 - (w - 150) / 2, and each further column
    // adds 190. The add cell has index 49 = 9 * 5 + 4.
    EXPECT_FLOAT_EQ(at.x, 40 - (w - 150) / 2 + 190 * 4);
    EXPECT_FLOAT_EQ(at.y, (h - 150) / 2 - 40 - 190 * 9);
    tapAdd();
    EXPECT_EQ(window.TemplateList().size(), 50u);
    // The fiftieth template takes the last cell, so no room is left for adding.
    EXPECT_FALSE(add.activeSelf());
    // Closing without Save keeps the stored eight.
    Ctx().windows.HideLast();
    Wait(0.4f);
    // The window held 50 templates when it closed, so its edits were made on a list of its own and
    // not on the stored one.
    EXPECT_EQ(Save().TemplateList().size(), 8u);
}

TEST_F(EditorScreenTest, ATemplateKeepsItsValuesAcrossTabsAndClampsItsNumber) {
    TemplateWindowModel& window = OpenTemplates();
    const std::string root = window.gameObject().Path();
    // Fetches the entry anew on each call, so a check sees the values as they are after the latest
    // tap.
    const auto md = [&window](int i) { return window.TemplateList()[static_cast<size_t>(i)]->md; };
    Tap(*window.TemplateList()[0]->obj);  // number -1
    EXPECT_EQ(window.SelectedIndex(), 0);
    Tap(root, "NumberMode/ArrowL02");
    Tap(root, "NumberMode/ArrowL01");
    EXPECT_EQ(md(0).number, -100);
    // From the lower limit, 97 steps up give -100 + 97 = -3. The lock is switched here too, while
    // the number tab is open.
    Tap(root, "NumberMode/ArrowR01", 97);
    Tap(root, "NumberMode/Lock/Toggle");
    EXPECT_EQ(md(0).number, -3);
    Tap(root, "NumberMode/ArrowR02");
    EXPECT_EQ(md(0).number, 100);
    EXPECT_TRUE(Find(root, "NumberMode/Infinity").activeSelf());
    // 93 steps down from 100 leave 7, an ordinary value that the number tab has to bring back
    // later.
    Tap(root, "NumberMode/ArrowL01", 93);
    Tap(root, "CommonArea/TrapTab");
    EXPECT_EQ(md(0).type, MAP_TYPE::BOLT) << "a number turned trap is a bolt";
    // Picks a kind other than the default bolt, so the last visit to the trap tab can show that
    // the choice was remembered.
    Tap(root, "TrapMode/Zero");
    Tap(root, "CommonArea/BlockTab");
    EXPECT_EQ(md(0).type, MAP_TYPE::BLOCK);
    // A block carries number 0 in its data, so the 7 has to be remembered apart from it.
    EXPECT_EQ(md(0).number, 0);
    Tap(root, "CommonArea/NumberTab");
    const MapData back(MAP_TYPE::NUMBER, true, 7);
    EXPECT_TRUE(md(0).IsSame(&back)) << "the number and lock come back with the number tab";
    Tap(root, "CommonArea/TrapTab");
    EXPECT_EQ(md(0).type, MAP_TYPE::ZERO) << "the trap kind chosen before";
    Tap(*window.TemplateList()[0]->obj);
    EXPECT_EQ(window.SelectedIndex(), -1) << "a second tap deselects";
    EXPECT_TRUE(Find(root, "NoSelectMode").activeSelf());
    Tap(root, "WindowArea/Save");
    Wait(0.4f);
    // Index 0 is compared in the store and on the belt, since saving has to update both in the
    // same order.
    EXPECT_EQ(Save().TemplateList()[0].type, MAP_TYPE::ZERO);
    EXPECT_EQ(Canvas().TemplateList()[0]->GetComponent<BaseMapChipUiView>()->MapType(), MAP_TYPE::ZERO)
        << "the belt is rebuilt";
}

TEST_F(EditorScreenTest, TheEditPageShowsEachSlotsStateAndOpensTheEditorOnlyWhenNotUploaded) {
    StageDataModel one;
    one.MapDataAry()[22] = MapData(MAP_TYPE::NUMBER, false, 4);
    // Both slots get the same layout and slot 0 an upload id as well, while slot 2 stays empty.
    // That gives the three states whose texts are compared below.
    for (int slot : {0, 1}) {
        SaveManager::SlotData sd = *Save().GetSlotData(slot);
        sd.stageData = one.Encode();
        if (slot == 0) sd.editStageObjId = "Uploaded01";
        Save().SetSlotData(slot, sd);
    }
    EditPageModel& model = *Ui().MenuCanvas()->gameObject().GetComponentInChildren<EditPageModel>();
    // The slots were changed behind the page's back, so it is set up again to read them.
    model.SetupPage();
    const std::string slots = "MenuCanvas/Content/MainArea/EditPage/Slots/Content/Slot";
    // Slot ids count from 0 and object names from 1: slot 0 is "Slot1", and slot 29 is "Slot30".
    const auto text = [&](int slot) { return TextAt(slots + std::to_string(slot + 1) + "/Description"); };
    const auto picture = [&](int slot) { return IsShown(slots + std::to_string(slot + 1) + "/StageArea"); };
    EXPECT_EQ(text(0), Ctx().texts.GetText("menu_edit_005"));
    EXPECT_EQ(text(1), Ctx().texts.GetText("menu_edit_004"));
    EXPECT_EQ(text(2), Ctx().texts.GetText("menu_edit_003"));
    EXPECT_TRUE(picture(0));
    EXPECT_TRUE(picture(1));
    EXPECT_FALSE(picture(2));
    EXPECT_EQ(model.SlotButton(29)->GetComponent<engine::RectTransform>()->anchoredPosition(),
              (engine::Vec2{300, -4275}));
    EXPECT_EQ(TextAt(slots + "30/Number"), "30");
    EXPECT_FLOAT_EQ(ObjectAt(slots + "30")->parent()->GetComponent<engine::RectTransform>()->Size().y, 4500.0f);

    // Sets a known level first, so that the check after the click can show that the uploaded slot
    // left it alone.
    Ctx().play.SetNextLevel(Define::STAGE_MENU_LEVEL);
    Click(model.SlotButton(0));
    EXPECT_EQ(Ctx().play.NextLevel(), Define::STAGE_MENU_LEVEL) << "an uploaded stage is not edited";
    EXPECT_EQ(Ctx().windows.Open(), (std::vector<WindowCanvasModel::WINDOW>{WindowCanvasModel::WINDOW::STAGE_INFO}));
    Click(model.SlotButton(1));
    EXPECT_EQ(Ctx().play.NextLevel(), Define::STAGE_EDIT_LEVEL);
    EXPECT_EQ(Ctx().play.SlotId(), 1);
}

}  // namespace
