// The longest names the game accepts, in the widest letters, drawn with the game's real font:
// each stays on one line inside its label, in both languages, wherever a name is shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestLayouts.h"
#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/render/IFontService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "online/ConnectionManager.h"
#include "platform/SdlFontService.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"
#include "support/GameTest.h"
#include "texts/LocalizedManager.h"
#include "ui/menu/MenuCanvasModel.h"
#include "ui/menu/WorldPageModel.h"

namespace {

// Runs a whole game session to bring one stage with the longest stage and editor names onto the
// screen, then measures the labels that show them. The fixture installs the real font before a
// test creates its session, so layout uses true glyph widths. The names travel from save slot 0
// through an upload to a row of the world page's new tab, and a tap on that row opens the
// information window. Overflow then turns each label into an empty string or a description of what
// went wrong, once per language.
const std::string WORLD_PAGE = "MenuCanvas/Content/MainArea/WorldPage/";
const std::string INFO = "WindowCanvas/StageInfoWindow/WindowArea/";

class NameFitTest : public GameTest {
protected:
    // The fixture owns the font while the font service keeps only a raw pointer, so the font has
    // to stay alive until TearDown clears that pointer.
    std::unique_ptr<platform::SdlFontService> font;

    void SetUp() override {
        GameTest::SetUp();
        std::string error;
        font = platform::SdlFontService::OpenGameFont(error);
        // A font that fails to open ends SetUp here, and the test body does not run with a null
        // service.
        ASSERT_TRUE(font) << error;
        engine::Fonts::SetService(font.get());
    }
    void TearDown() override {
        // The base teardown runs while the font is still installed; the pointer is cleared only
        // afterwards, and the font itself dies later with the fixture.
        GameTest::TearDown();
        engine::Fonts::SetService(nullptr);
    }
    // Where the text lies on one line inside its rectangle; empty when it does.
    std::string Overflow(const std::string& path) {
        engine::GameObject* object = ObjectAt(path);
        if (!object) return path + " is missing";
        const auto* text = object->GetComponent<engine::Text>();
        const engine::Vec2 box = object->GetComponent<engine::RectTransform>()->Size();
        const engine::TextLayout& layout = text->Layout();
        // Half a unit is allowed for rounding: a box 200 wide takes a line of 200.5 but not of
        // 200.6. A name broken into two lines fails even when both fit the box.
        if (layout.lines.size() != 1 || layout.width > box.x + 0.5f || layout.height > box.y + 0.5f) {
            return path + " shows \"" + text->text + "\" in " + std::to_string(layout.lines.size()) + " lines, " +
                   std::to_string(layout.width) + " x " + std::to_string(layout.height) + " in a box of " +
                   std::to_string(box.x) + " x " + std::to_string(box.y);
        }
        return "";
    }
};

TEST_F(NameFitTest, TheLongestNamesStayOnOneLineInRowsTheInformationWindowAndThePlayScreen) {
    game = std::make_unique<GameSession>(Options());
    Frames(30);
    TapScreen();
    Wait(1.0f);
    ASSERT_EQ(Ctx().controllers.Main()->Phase(), MainController::PHASE::MENU);
    const std::string stageName(Define::EDIT_STAGE_NAME_LENGTH, 'W');
    const std::string editorName(Define::MAX_NAME_LENGTH, 'W');
    // This is a copy of the slot, so fields not set below keep their values when it is written
    // back.
    SaveManager::SlotData sd = *Ctx().save.GetSlotData(0);
    sd.stageData = testlayouts::Layout(700);
    sd.clearStep = testlayouts::CLEAR_STEP;
    sd.clearMoves = testlayouts::CLEAR_MOVES;
    sd.stageName = stageName;
    sd.editorName = editorName;
    Ctx().save.SetSlotData(0, sd);
    bool uploaded = false;
    Ctx().connection.UploadEditStage(
        0, [&] { uploaded = true; }, nullptr);
    // The upload answers through its callback, so frames must pass before the flag can be checked.
    Frames(2);
    ASSERT_TRUE(uploaded);

    Ctx().save.DoneProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD);
    Ctx().controllers.Ui()->MenuCanvas()->Setup();
    ASSERT_TRUE(Tap("MenuCanvas/Content/MainMenuWorld"));
    Wait(0.6f);
    ASSERT_TRUE(Tap(WORLD_PAGE + "TabNew"));
    Wait(0.6f);
    const std::vector<engine::GameObject*> rows =
        Ctx().controllers.Ui()->MenuCanvas()->WorldPage().Rows(WorldPage::NEW);
    // Exactly one row means rows[0] is the stage uploaded above, and indexing it is valid.
    ASSERT_EQ(rows.size(), 1u);
    const std::string row = rows[0]->Path() + "/";
    ASSERT_EQ(TextAt(row + "StageName"), stageName);
    ASSERT_EQ(TextAt(row + "EditorName"), editorName);
    Tap(*rows[0]);
    Wait(0.6f);
    ASSERT_EQ(TextAt(INFO + "StageName"), stageName);

    // The play screen's name label takes a world stage's name.
    ObjectAt("PlayCanvas/StageName")->GetComponent<engine::Text>()->text = stageName;
    // The language changes while the same screens stay up, and two frames pass before anything is
    // measured.
    for (LocalizedManager::CODE code : {LocalizedManager::CODE::EN, LocalizedManager::CODE::JA}) {
        Ctx().texts.SetCode(code);
        Frames(2);
        for (const std::string& path : {row + "StageName", row + "EditorName", INFO + "StageName", INFO + "EditorName",
                                        std::string("PlayCanvas/StageName")}) {
            // EXPECT lets the loop go on after a failure, so one run reports each label that does
            // not fit, with the language's number.
            EXPECT_EQ(Overflow(path), "") << static_cast<int>(code);
        }
    }
}

}  // namespace
