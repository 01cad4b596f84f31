// The world page's rows, the stage information window and the play screen drawn with the game's
// real font and looks: the longest names stay on one line inside their labels in both languages,
// and a stage's miniature keeps every chip on its floor inside the frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestLayouts.h"
#include "app/SessionFrame.h"
#include "core/rules/Define.h"
#include "core/rules/StageDataModel.h"
#include "engine/GameObject.h"
#include "engine/render/IFontService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "online/ConnectionManager.h"
#include "platform/HeadlessPlatform.h"
#include "platform/SdlFontService.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"
#include "support/GameTest.h"
#include "texts/LocalizedManager.h"
#include "ui/StageAreaView.h"
#include "ui/menu/MenuCanvasModel.h"
#include "ui/menu/WorldPageModel.h"

namespace {

const std::string WORLD_PAGE = "MenuCanvas/Content/MainArea/WorldPage/";
const std::string INFO = "WindowCanvas/StageInfoWindow/WindowArea/";

class WorldViewsTest : public GameTest {
protected:
    std::unique_ptr<platform::SdlFontService> font;

    void SetUp() override {
        GameTest::SetUp();
        std::string error;
        font = platform::SdlFontService::OpenGameFont(error);
        ASSERT_TRUE(font) << error;
        engine::Fonts::SetService(font.get());
    }
    void TearDown() override {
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
        if (layout.lines.size() != 1 || layout.width > box.x + 0.5f || layout.height > box.y + 0.5f) {
            return path + " shows \"" + text->text + "\" in " + std::to_string(layout.lines.size()) + " lines, " +
                   std::to_string(layout.width) + " x " + std::to_string(layout.height) + " in a box of " +
                   std::to_string(box.x) + " x " + std::to_string(box.y);
        }
        return "";
    }
    // Uploads `sd` from slot 0 with the fixture's proven clear, opens the world page's New tab
    // and answers its rows.
    std::vector<engine::GameObject*> UploadedToTheNewTab(SaveManager::SlotData sd) {
        sd.clearStep = testlayouts::CLEAR_STEP;
        sd.clearMoves = testlayouts::CLEAR_MOVES;
        Ctx().save.SetSlotData(0, sd);
        bool uploaded = false;
        Ctx().connection.UploadEditStage(
            0, [&] { uploaded = true; }, nullptr);
        Frames(2);
        EXPECT_TRUE(uploaded);
        Ctx().save.DoneProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD);
        Ctx().controllers.Ui()->MenuCanvas()->Setup();
        EXPECT_TRUE(Tap("MenuCanvas/Content/MainMenuWorld"));
        Wait(0.6f);
        EXPECT_TRUE(Tap(WORLD_PAGE + "TabNew"));
        Wait(0.6f);
        return Ctx().controllers.Ui()->MenuCanvas()->WorldPage().Rows(WorldPage::NEW);
    }
    // Every chip of the miniature at `area` on its floor, inside the frame less its border, and
    // apart from the object at `badge`.
    void ExpectChipsInside(const std::string& area, const std::string& badge) {
        const auto rectOf = [this](const std::string& path) {
            engine::GameObject* object = ObjectAt(path);
            EXPECT_NE(object, nullptr) << path;
            return object ? object->GetComponent<engine::RectTransform>()->ScreenRect() : engine::RectF{};
        };
        const auto inside = [](const engine::RectF& in, const engine::RectF& out) {
            return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f &&
                   in.y + in.h <= out.y + out.h + 0.5f;
        };
        const auto apart = [](const engine::RectF& a, const engine::RectF& b) {
            return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        };
        engine::RectF frame = rectOf(area);
        const float bx = frame.w * StageAreaView::FRAME_BORDER, by = frame.h * StageAreaView::FRAME_BORDER;
        frame = {frame.x + bx, frame.y + by, frame.w - 2 * bx, frame.h - 2 * by};
        const engine::RectF floor = rectOf(area + "/Floor");
        EXPECT_TRUE(inside(floor, frame)) << area;
        engine::GameObject* chips = ObjectAt(area + "/Chips");
        ASSERT_NE(chips, nullptr) << area;
        EXPECT_EQ(chips->children().size(), 8u) << area << ": the four corners and the layout's own pieces";
        for (const auto& chip : chips->children()) {
            const engine::RectF r = chip->GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_TRUE(inside(r, floor)) << chip->Path() << " at " << r.x << ", " << r.y;
            EXPECT_TRUE(apart(r, rectOf(badge))) << chip->Path() << " under " << badge;
        }
    }
};

TEST_F(WorldViewsTest, TheLongestNamesStayOnOneLineInRowsTheInformationWindowAndThePlayScreen) {
    game = std::make_unique<GameSession>(Options());
    ASSERT_TRUE(TapPastTitle());
    const std::string stageName(Define::EDIT_STAGE_NAME_LENGTH, 'W');
    const std::string editorName(Define::MAX_NAME_LENGTH, 'W');
    SaveManager::SlotData sd = *Ctx().save.GetSlotData(0);
    sd.stageData = testlayouts::Layout(700);
    sd.stageName = stageName;
    sd.editorName = editorName;
    const std::vector<engine::GameObject*> rows = UploadedToTheNewTab(sd);
    ASSERT_EQ(rows.size(), 1u);
    const std::string row = rows[0]->Path() + "/";
    ASSERT_EQ(TextAt(row + "StageName"), stageName);
    ASSERT_EQ(TextAt(row + "EditorName"), editorName);
    Tap(*rows[0]);
    Wait(0.6f);
    ASSERT_EQ(TextAt(INFO + "StageName"), stageName);

    // The play screen's name label takes a world stage's name.
    ObjectAt("PlayCanvas/StageName")->GetComponent<engine::Text>()->text = stageName;
    for (LocalizedManager::CODE code : {LocalizedManager::CODE::EN, LocalizedManager::CODE::JA}) {
        Ctx().texts.SetCode(code);
        Frames(2);
        for (const std::string& path : {row + "StageName", row + "EditorName", INFO + "StageName", INFO + "EditorName",
                                        std::string("PlayCanvas/StageName")}) {
            EXPECT_EQ(Overflow(path), "") << static_cast<int>(code);
        }
    }
}

// A stage with chips in the four corners (tiles 0, 4, 35, 39), drawn as the player sees it: in
// the world row and in the information window every chip lies on the floor, inside the frame's
// border, and clear of the stamina meter.
TEST_F(WorldViewsTest, CornerChipsLieOnTheFloorInsideTheFrameInRowsAndTheInformationWindow) {
    platform::HeadlessPlatform::Options options;
    options.width = 540;
    options.height = 960;
    std::string error;
    auto headless = platform::HeadlessPlatform::Create(options, error);
    ASSERT_TRUE(headless) << error;
    headless->InstallServices();
    GameOptions o = Options();
    o.looksScale = 0.5f;
    game = std::make_unique<GameSession>(o);
    TapPastTitle();
    SaveManager::SlotData sd = *Ctx().save.GetSlotData(0);
    StageDataModel stage;
    stage.Decode(testlayouts::Layout(700));
    for (int i : {0, 4, 35, 39})
        stage.MapDataAry()[i] = StageDataModel::MapData(StageDataModel::MAP_TYPE::NUMBER, false, 5);
    sd.stageData = stage.Encode();
    const std::vector<engine::GameObject*> rows = UploadedToTheNewTab(sd);
    SessionFrame frame(*headless, *game, {.fixedStep = FRAME, .drawEveryFrame = false});
    auto shot = [&](const char* file) {
        headless->BeginFrame();
        frame.Draw();
        EXPECT_TRUE(headless->SaveScreenshot(std::string(VANTILE_BINARY_DIR) + "/" + file));
    };
    ASSERT_EQ(rows.size(), 1u);
    shot("world_row_corners.png");
    ExpectChipsInside(rows[0]->Path() + "/StageArea", WORLD_PAGE + "StaminaArea");
    Tap(*rows[0]);
    Wait(0.6f);
    shot("stage_info_corners.png");
    ExpectChipsInside(INFO + "StageArea", INFO + "StaminaArea");
}

}  // namespace
