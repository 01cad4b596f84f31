// Every named look is drawn, non-empty, of its stated size, and the tinted ones are white.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "engine/assets/SpriteLibrary.h"
#include "engine/raster/Canvas.h"
#include "looks/LookNames.h"
#include "looks/Looks.h"

namespace {

int OpaqueCount(const engine::Bitmap& b) {
    int n = 0;
    // The top byte is the alpha; pixels at 8 or below are too faint to count as drawn.
    for (uint32_t p : b.pixels) n += (p >> 24) > 8 ? 1 : 0;
    return n;
}

// All tests share one library and one list of drawn names, so a test that redraws at another scale
// has to put scale 1 back before it ends.
class LooksTest : public testing::Test {
protected:
    // Drawn once for the suite: drawing every look takes a while.
    static engine::SpriteLibrary& Library() {
        static engine::SpriteLibrary library;
        return library;
    }
    // The names DrawAll returned, repeats included, which lets a test find a look drawn twice.
    static std::vector<std::string>& Drawn() {
        static std::vector<std::string> names;
        return names;
    }
    static void SetUpTestSuite() { Drawn() = Looks::DrawAll(Library(), 1.0f); }
    static const engine::Sprite& Get(const char* name) {
        const engine::Sprite* s = Library().Find(name);
        // ASSERT cannot be used in a function that returns a value, so a missing look is recorded
        // as a failure and an empty sprite stands in for it, letting the test run on without a
        // null reference.
        EXPECT_NE(s, nullptr) << name;
        static const engine::Sprite empty;
        return s ? *s : empty;
    }
};

TEST_F(LooksTest, EveryNamedLookIsDrawnAndVisible) {
    for (const char* name : LookNames::ALL) {
        const engine::Sprite* s = Library().Find(name);
        // Has to stop the test here, because the next line reads through the pointer.
        ASSERT_NE(s, nullptr) << name;
        // More than a fiftieth of the area must be visible: a 100 by 100 look needs at least 201
        // such pixels.
        EXPECT_GT(OpaqueCount(s->bitmap), s->bitmap.width * s->bitmap.height / 50) << name;
    }
    const std::set<std::string> named(std::begin(LookNames::ALL), std::end(LookNames::ALL));
    // A set drops repeats, so a smaller size than the array's reveals a duplicate.
    EXPECT_EQ(named.size(), std::size(LookNames::ALL)) << "a name is listed twice";
    const std::set<std::string> drawn(Drawn().begin(), Drawn().end());
    EXPECT_EQ(drawn.size(), Drawn().size()) << "a name was drawn twice";
    // Checked in one direction only: a look drawn without being listed in ALL passes.
    for (const std::string& name : named) EXPECT_TRUE(drawn.count(name)) << name;
}

TEST_F(LooksTest, SizesFollowTheStatedUnitsAndScale) {
    struct Case {
        const char* name;
        float w, h;
        bool world;
    };
    // Width and height are in units, and the flag says whether world or interface pixels per unit
    // apply.
    const Case cases[] = {
        {LookNames::PIECE_BODY_PLUS, 1, 1, true}, {LookNames::DIGITS[3], 0.3f, 0.42f, true},
        {LookNames::FACES[0], 0.56f, 0.3f, true}, {LookNames::BG_SQUARE, 1.5f, 1.5f, true},
        {LookNames::SWITCH_BLOCK, 1, 1, true},    {LookNames::RESULT_RING, 600, 600, false},
        {LookNames::UI_BUTTON, 320, 128, false},  {LookNames::PLAY_SWITCH_BAR, 190, 40, false},
    };
    // The second scale shows that bitmap size and pixelsPerUnit shrink together, which keeps a
    // look's size in units the same.
    for (float scale : {1.0f, 0.5f}) {
        Looks::DrawAll(Library(), scale);
        for (const Case& c : cases) {
            const engine::Sprite& s = Get(c.name);
            const float ppu = (c.world ? Looks::WORLD_PIXELS_PER_UNIT : Looks::UI_PIXELS_PER_UNIT) * scale;
            EXPECT_FLOAT_EQ(s.pixelsPerUnit, ppu) << c.name;
            // Bitmaps have whole pixels, so a size that works out to a fraction may be off by up
            // to one.
            EXPECT_NEAR(s.bitmap.width, c.w * ppu, 1.0f) << c.name;
            EXPECT_NEAR(s.bitmap.height, c.h * ppu, 1.0f) << c.name;
        }
    }
    // Restores the scale the other tests expect from the shared library.
    Looks::DrawAll(Library(), 1.0f);
}

TEST_F(LooksTest, FramesHaveNineSliceBorders) {
    for (const char* name :
         {LookNames::UI_PANEL, LookNames::UI_PANEL_INNER, LookNames::UI_BUTTON, LookNames::UI_BUTTON_PINK,
          LookNames::UI_BUTTON_BROWN, LookNames::UI_BUTTON_GRAY, LookNames::UI_BAR, LookNames::UI_SLIDER_TRACK,
          LookNames::UI_SLIDER_FILL, LookNames::UI_FOCUS_RING}) {
        const engine::Sprite& s = Get(name);
        for (float b : s.border) {
            EXPECT_GT(b, 0.0f) << name;
            // Opposite borders may meet but not overlap: a bitmap 128 px high allows at most 64
            // for each.
            EXPECT_LE(b * 2.0f, static_cast<float>(std::min(s.bitmap.width, s.bitmap.height))) << name;
        }
    }
    // A look that is not stretched has no border, so the values above are not simply set on every
    // sprite.
    EXPECT_EQ(Get(LookNames::PIECE_BODY_PLUS).border[0], 0.0f);
}

TEST_F(LooksTest, VariantsReallyDiffer) {
    auto same = [](const char* a, const char* b) { return Get(a).bitmap.pixels == Get(b).bitmap.pixels; };
    for (int i = 0; i < LookNames::FACE_COUNT; ++i) {
        // Starting at i + 1 compares each pair once and never a look with itself; ten digits make
        // 45 pairs.
        for (int j = i + 1; j < LookNames::FACE_COUNT; ++j)
            EXPECT_FALSE(same(LookNames::FACES[i], LookNames::FACES[j])) << i << " " << j;
    }
    for (int i = 0; i < 10; ++i) {
        for (int j = i + 1; j < 10; ++j)
            EXPECT_FALSE(same(LookNames::DIGITS[i], LookNames::DIGITS[j])) << i << " " << j;
    }
    EXPECT_FALSE(same(LookNames::PIECE_BODY_PLUS, LookNames::PIECE_BODY_MINUS));
    EXPECT_FALSE(same(LookNames::PIECE_BODY_PLUS, LookNames::PIECE_BODY_ZERO));
    EXPECT_FALSE(same(LookNames::SWITCH_OFF, LookNames::SWITCH_ON));
    EXPECT_FALSE(same(LookNames::SWITCH_BLOCK, LookNames::BLOCK));
    // The one pair that must match: NUMBER is the same picture as the plus body.
    EXPECT_TRUE(same(LookNames::NUMBER, LookNames::PIECE_BODY_PLUS));

    // The body colour says the sign: yellow above zero, pink below, pale at zero.
    auto centre = [](const char* name) {
        const engine::Bitmap& b = Get(name).bitmap;
        return engine::raster::Unpack(b.At(b.width / 2, b.height / 2));
    };
    const auto plus = centre(LookNames::PIECE_BODY_PLUS), zero = centre(LookNames::PIECE_BODY_ZERO),
               minus = centre(LookNames::PIECE_BODY_MINUS);
    // Margins between channels are tested instead of exact colours, so shades may be adjusted
    // while the hues stay apart.
    EXPECT_GT(plus.g, minus.g + 0.2f);
    EXPECT_GT(plus.r, plus.b + 0.4f);
    EXPECT_GT(minus.r, minus.g + 0.3f);
    // Since plus.r is at most 1, the check above holds plus.b below 0.6, so this also separates
    // pale from yellow.
    EXPECT_GT(zero.b, 0.75f);
}

// A tint multiplies the look's colour, so only a white look comes out in exactly the tint asked
// for.
TEST_F(LooksTest, TintedLooksAreWhite) {
    for (const char* name : {LookNames::STREAK, LookNames::BG_SQUARE, LookNames::BG_SIGN_PLUS, LookNames::BG_SIGN_MINUS,
                             LookNames::RESULT_RING, LookNames::PARTICLE_SQUARE, LookNames::PARTICLE_SIGN,
                             LookNames::UI_LIKE, LookNames::UI_MARK, LookNames::UI_LOADING, LookNames::UI_WHITE}) {
        for (uint32_t p : Get(name).bitmap.pixels) {
            // Nearly transparent pixels are skipped, as their colour hardly shows.
            if ((p >> 24) < 16) continue;
            const auto c = engine::raster::Unpack(p);
            // The smallest channel decides, so a slight cast in any one of them fails. ASSERT ends
            // the test at the first bad pixel instead of reporting thousands.
            ASSERT_GT(std::min({c.r, c.g, c.b}), 0.97f) << name;
        }
    }
}

}  // namespace
