// Text with the real font: measuring, rasterising, rich-text sizes, wrapping and auto size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "platform/SdlFontService.h"

namespace {

// Checks measuring, drawing and layout of text against the real game font instead of a stub. The
// font is opened once for the suite and kept in a static pointer; around each test it is installed
// as the global font service and taken out again, so Text components use the same service the
// tests query directly for expected values. Each test has its own scene, filled through MakeText.
// Several tests change a Text's fields in place and ask again, so its answers have to follow the
// current fields.
class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // The suite takes ownership from the smart pointer here, and TearDownTestSuite deletes it;
        // after a failed open that delete gets null, which is harmless.
        fonts = platform::SdlFontService::OpenGameFont(error).release();
        ASSERT_NE(fonts, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }
    void SetUp() override { engine::Fonts::SetService(fonts); }
    // Runs before the scene member is destroyed, so Text components are torn down with no font
    // service installed.
    void TearDown() override { engine::Fonts::SetService(nullptr); }

    // The size is the box that wrapping and auto size work against. The scene owns the object, so
    // the returned reference must not outlive it.
    engine::Text& MakeText(const std::string& s, engine::Vec2 size, float fontSize = 40.0f) {
        engine::GameObject& o = scene.CreateObject("text");
        o.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, size);
        auto& t = o.AddComponent<engine::Text>();
        t.text = s;
        t.fontSize = fontSize;
        return t;
    }

    static platform::SdlFontService* fonts;
    engine::Scene scene;
};
platform::SdlFontService* FontTest::fonts = nullptr;

TEST_F(FontTest, TheGameFontCoversJapaneseAndInfinity) {
    EXPECT_NE(fonts->face().path.find("CJK"), std::string::npos) << fonts->face().path;
    const engine::FontMetrics m = fonts->Metrics(40);
    EXPECT_GT(m.ascent, 20.0f);
    EXPECT_GT(m.descent, 0.0f);
    EXPECT_GE(m.lineHeight, m.ascent + m.descent - 1.0f);
    for (const char* s : {"∞", "ステージ", "漢字", "STAGE 7"}) {
        SCOPED_TRACE(s);
        EXPECT_GT(fonts->MeasureWidth(s, 40), 10.0f);
        const engine::Bitmap b = fonts->Rasterise(s, 40);
        ASSERT_GT(b.width, 0);
        // The height comes from the metrics, rounded to the nearest pixel, and not from the
        // glyphs: 46.3 + 11.6 would give 58 for all four strings.
        EXPECT_EQ(b.height, static_cast<int>(m.ascent + m.descent + 0.5f));
        int inked = 0;
        // Counts pixels more than half opaque, so a blank bitmap of the right size still fails.
        for (uint32_t p : b.pixels) inked += (p >> 24) > 128 ? 1 : 0;
        EXPECT_GT(inked, 20);
    }
    EXPECT_EQ(fonts->MeasureWidth("", 40), 0.0f);
    EXPECT_EQ(fonts->Rasterise("", 40).width, 0);
    // A full-width character is about one em; a Latin letter narrower.
    EXPECT_NEAR(fonts->MeasureWidth("漢", 40), 40.0f, 2.0f);
    EXPECT_LT(fonts->MeasureWidth("i", 40), 20.0f);
}

// One face serves every size: text drawn after other sizes matches a face opened at its size.
TEST_F(FontTest, SwitchingSizesKeepsEachSizesGlyphs) {
    const std::pair<const char*, int> runs[] = {{"STAGE 7", 40}, {"ステージ ∞", 18}, {"Settings", 64}, {"12", 40}};
    for (const auto& [text, size] : runs) {
        SCOPED_TRACE(std::string(text) + " at " + std::to_string(size));
        std::string error;
        // This second service only ever works at one size, which makes it the reference for the
        // shared one.
        const auto fresh = platform::SdlFontService::Open(fonts->face(), error);
        ASSERT_NE(fresh, nullptr) << error;
        const engine::Bitmap expected = fresh->Rasterise(text, size);
        const float expectedWidth = fresh->MeasureWidth(text, size);
        const engine::FontMetrics expectedMetrics = fresh->Metrics(size);
        // None of these equals the run's own size (for 40 they are 47, 12 and 90), so each pass
        // forces a switch away and back.
        for (int other : {size + 7, 12, 90}) {
            fonts->Rasterise("x", other);
            const engine::Bitmap b = fonts->Rasterise(text, size);
            EXPECT_EQ(b.width, expected.width);
            EXPECT_EQ(b.height, expected.height);
            EXPECT_TRUE(b.pixels == expected.pixels);
            // Measuring at another size is tried separately from drawing, as either could leave
            // the face at the wrong size.
            fonts->MeasureWidth("wide text", other);
            EXPECT_EQ(fonts->MeasureWidth(text, size), expectedWidth);
            EXPECT_EQ(fonts->Metrics(size).ascent, expectedMetrics.ascent);
            EXPECT_EQ(fonts->Metrics(size).lineHeight, expectedMetrics.lineHeight);
        }
    }
}

TEST_F(FontTest, PreferredSizesFollowTheTextAndSizeTags) {
    engine::Text& t = MakeText("ABCD", {2000, 200});
    const float w = t.PreferredWidth();
    EXPECT_GT(w, 60.0f);
    t.text = "ABCDABCD";
    EXPECT_NEAR(t.PreferredWidth(), 2 * w, 3.0f);
    // Half-size spaces around a slash, as the stage counters compose them.
    t.text = "37<size=50%> </size>/<size=50%> </size>100";
    // The width must fall between "37/100" and "37 / 100": the tags add no width as text, and the
    // spaces shrink without vanishing.
    const float tagged = t.PreferredWidth();
    t.text = "37 / 100";
    EXPECT_LT(tagged, t.PreferredWidth());
    t.text = "37/100";
    EXPECT_GT(tagged, t.PreferredWidth());
    // An unknown tag is text.
    t.text = "<blink>";
    EXPECT_GT(t.PreferredWidth(), 60.0f);
    // Two lines at spacing 1 are two line heights.
    t.text = "A\nB";
    EXPECT_NEAR(t.PreferredHeight(), 2 * fonts->Metrics(40).lineHeight, 1.0f);
}

TEST_F(FontTest, WrapsAtWordsAndBetweenJapaneseCharacters) {
    engine::Text& latin = MakeText("one two three four five six", {300, 600});
    const engine::TextLayout& l = latin.Layout();
    ASSERT_GT(l.lines.size(), 1u);
    for (const auto& line : l.lines) {
        EXPECT_LE(line.width, 300.5f);
        // Stops the test here, because front() on an empty list is undefined.
        ASSERT_FALSE(line.runs.empty());
        EXPECT_NE(line.runs.front().text.front(), ' ');  // breaks fall on the spaces
    }
    EXPECT_GT(latin.PreferredHeight(), fonts->Metrics(40).lineHeight * 1.5f);

    // Five full-width characters per line in 200 units; the closing mark stays with its word.
    engine::Text& ja = MakeText("あいうえおかきくけ。こさしすせそ", {200, 600});
    const engine::TextLayout& j = ja.Layout();
    // Sixteen characters of about 40 units need some 640 units, more than three lines of 200 can
    // hold.
    ASSERT_GE(j.lines.size(), 3u);
    for (const auto& line : j.lines) {
        // Searching backwards from position 0 can only match at the very start, so 0 means the
        // line begins with the mark.
        EXPECT_NE(line.runs.front().text.rfind("。", 0), 0u) << "a line starts with a closing mark";
    }
    ja.wrap = false;
    EXPECT_EQ(ja.Layout().lines.size(), 1u);
}

TEST_F(FontTest, AutoSizeShrinksToFit) {
    engine::Text& t = MakeText("A rather long sentence for a small box", {300, 100}, 60.0f);
    t.autoSize = true;
    t.minSize = 10;
    t.maxSize = 60;
    const float used = t.UsedFontSize();
    EXPECT_LT(used, 60.0f);
    EXPECT_GE(used, 10.0f);
    EXPECT_LE(t.Layout().height, 100.01f);
    t.text = "A";
    // A short text goes back up to maxSize; the smaller size found for the sentence must not
    // stick.
    EXPECT_FLOAT_EQ(t.UsedFontSize(), 60.0f);
}

}  // namespace
