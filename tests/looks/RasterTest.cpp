// The vector rasteriser: exact coverage, anti-aliased edges, clipping, fill rules, compositing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/raster/Canvas.h"
#include "engine/raster/CoverageMask.h"

namespace {

using namespace engine::raster;
constexpr float PI = std::numbers::pi_v<float>;
// Curves flattened this finely leave only the rasteriser's own error.
constexpr float FINE = 0.005f;

// Adds up the coverage of a w by h window at the origin. Since a pixel's coverage is the share of
// it that is filled, the sum is the shape's area inside the window in square pixels, which the
// tests compare with plain geometry.
double CoverageSum(const Path& path, int w, int h, FillRule rule = FillRule::NONZERO) {
    CoverageMask mask;
    mask.Build(path.Flatten({}, FINE), {0, 0, w, h}, rule);
    double sum = 0.0;
    for (float v : mask.Values()) sum += v;
    return sum;
}

// Gives zero outside the mask's rectangle, so a test can ask about a pixel without knowing how far
// the mask reaches. The right and bottom bounds are exclusive, as the comparisons show.
float Coverage(const CoverageMask& m, int x, int y) {
    const PixelRect& r = m.Rect();
    if (x < r.x0 || x >= r.x1 || y < r.y0 || y >= r.y1) return 0.0f;
    return m.At(x, y);
}

TEST(CoverageTest, FilledShapesCoverTheirArea) {
    struct Case {
        const char* what;
        Path path;
        double area;
    };
    Path circle, ellipse, rect, rounded, triangle;
    circle.AddCircle(32.3f, 31.7f, 20.25f);
    ellipse.AddEllipse(40.0f, 30.0f, 30.0f, 12.5f);
    rect.AddRect(3.25f, 4.5f, 40.5f, 20.25f);
    rounded.AddRoundedRect(5.0f, 5.0f, 50.0f, 30.0f, 10.0f);
    triangle.AddPolygon({{1.5f, 1.5f}, {60.5f, 10.0f}, {20.0f, 50.0f}});
    // The rounded rectangle loses, at its corners, a square of side 20 less a circle of radius 10:
    // 1500 - (4 - π) * 100 ≈ 1414.2. The triangle is half the cross product of two sides from its
    // first point: (59 * 48.5 - 18.5 * 8.5) / 2 = 1352.125.
    const Case cases[] = {
        {"circle", circle, PI * 20.25 * 20.25},
        {"ellipse", ellipse, PI * 30.0 * 12.5},
        {"rectangle", rect, 40.5 * 20.25},
        {"rounded rectangle", rounded, 50.0 * 30.0 - (4.0 - PI) * 100.0},
        {"triangle", triangle, 0.5 * std::fabs((60.5 - 1.5) * (50.0 - 1.5) - (20.0 - 1.5) * (10.0 - 1.5))},
    };
    for (const Case& c : cases) {
        // The shapes lie wholly inside 80 by 64, otherwise clipping would lower the sum. The
        // tolerance grows with the area: 0.2 % of the ellipse's 1178 is about 2.4 pixels.
        EXPECT_NEAR(CoverageSum(c.path, 80, 64), c.area, c.area * 0.002) << c.what;
    }
}

TEST(CoverageTest, EdgesAreAntiAliasedByCoveredArea) {
    Path rect;
    rect.AddRect(10.25f, 2.0f, 5.5f, 4.0f);  // covers x 10.25 .. 15.75
    CoverageMask m;
    m.Build(rect.Flatten({}), {0, 0, 20, 8}, FillRule::NONZERO);
    EXPECT_FLOAT_EQ(Coverage(m, 9, 3), 0.0f);
    // Pixel 10 spans 10 to 11 and is covered from 10.25 on, pixel 15 up to 15.75, so both hold
    // 0.75. The top and bottom edges lie on whole numbers, so row 3 adds no partial share of its
    // own.
    EXPECT_NEAR(Coverage(m, 10, 3), 0.75f, 1e-5f);
    EXPECT_NEAR(Coverage(m, 12, 3), 1.0f, 1e-5f);
    EXPECT_NEAR(Coverage(m, 15, 3), 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(Coverage(m, 16, 3), 0.0f);

    // A diagonal edge through pixel centres covers each crossed pixel by half.
    Path tri;
    tri.AddPolygon({{0.0f, 0.0f}, {16.0f, 16.0f}, {0.0f, 16.0f}});
    m.Build(tri.Flatten({}), {0, 0, 16, 16}, FillRule::NONZERO);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(Coverage(m, i, i), 0.5f, 1e-4f) << i;
    // With y pointing down the triangle fills the side where y is greater than x, so (2, 9) is
    // inside and (9, 2) outside.
    EXPECT_NEAR(Coverage(m, 2, 9), 1.0f, 1e-5f);
    EXPECT_NEAR(Coverage(m, 9, 2), 0.0f, 1e-5f);

    // A circle's rim has partial values, its inside full ones.
    Path circle;
    circle.AddCircle(16.0f, 16.0f, 10.0f);
    m.Build(circle.Flatten({}), {0, 0, 32, 32}, FillRule::NONZERO);
    int partial = 0;
    // The margins of 0.02 keep rounding noise near empty and full pixels from counting as rim.
    for (float v : m.Values()) partial += (v > 0.02f && v < 0.98f) ? 1 : 0;
    EXPECT_GT(partial, 40);  // about one ring of pixels around 2πr ≈ 63
    EXPECT_LT(partial, 100);
}

TEST(CoverageTest, ShapesAreClippedAtTheBitmapBounds) {
    // Overhanging every side: the bitmap is simply full.
    Path big;
    // Spans x -10.5 to 49.5 and y -7.25 to 52.75, so it also covers the 8 by 8 canvas at the end
    // of this test.
    big.AddRect(-10.5f, -7.25f, 60.0f, 60.0f);
    EXPECT_NEAR(CoverageSum(big, 16, 12), 16.0 * 12.0, 1e-3);
    // A corner shape: only its part inside counts.
    Path corner;
    corner.AddRect(-10.0f, -10.0f, 14.5f, 16.0f);  // the share inside the bitmap: 4.5 × 6
    EXPECT_NEAR(CoverageSum(corner, 16, 12), 4.5 * 6.0, 1e-3);
    Path right;
    right.AddRect(12.0f, 8.0f, 100.0f, 100.0f);  // inside part 4 × 4
    EXPECT_NEAR(CoverageSum(right, 16, 12), 16.0, 1e-3);
    // A circle cut by the left edge through its centre: half the area.
    Path half;
    half.AddCircle(0.0f, 20.0f, 10.0f);
    EXPECT_NEAR(CoverageSum(half, 40, 40), PI * 50.0, PI * 50.0 * 0.003);
    // Entirely outside: nothing.
    Path away;
    away.AddCircle(-50.0f, -50.0f, 10.0f);
    // Compared exactly, because a shape that touches no pixel must not leave even a rounding
    // remainder.
    EXPECT_EQ(CoverageSum(away, 16, 12), 0.0);

    engine::Bitmap bmp(8, 8);
    Canvas canvas(bmp);
    canvas.Fill(big, Rgba{1, 0, 0, 1});
    // Alpha is the top byte and red the lowest, so this is opaque red. Full coverage must give
    // full channel values, at the borders too.
    for (uint32_t p : bmp.pixels) EXPECT_EQ(p, 0xff0000ffu);
}

TEST(CoverageTest, FillRulesAndWindingMakeHoles) {
    // Two circles wound the same way give the middle a winding of 2: non-zero fills it, even-odd
    // leaves a hole. The reversed inner circle gives 1 - 1 = 0, a hole under non-zero as well.
    // With the hole, 400π - 100π ≈ 942.5 remains.
    Path same, reversed;
    same.AddCircle(30, 30, 20).AddCircle(30, 30, 10);
    reversed.AddCircle(30, 30, 20).AddCircle(30, 30, 10, true);
    const double outer = PI * 400.0, inner = PI * 100.0;
    EXPECT_NEAR(CoverageSum(same, 64, 64, FillRule::NONZERO), outer, outer * 0.003);
    EXPECT_NEAR(CoverageSum(same, 64, 64, FillRule::EVEN_ODD), outer - inner, outer * 0.003);
    EXPECT_NEAR(CoverageSum(reversed, 64, 64, FillRule::NONZERO), outer - inner, outer * 0.003);
}

TEST(StrokeTest, StrokesCoverTheirWidthAlongTheLine) {
    struct Case {
        const char* what;
        Path path;
        StrokeStyle style;
        double area;
    };
    Path circle, line, corner;
    circle.AddCircle(40, 40, 25);
    line.MoveTo(10, 20).LineTo(70, 20);
    corner.MoveTo(10, 10).LineTo(60, 10).LineTo(60, 60);
    StrokeStyle butt{6.0f, LineJoin::MITER, LineCap::BUTT, 4.0f};
    StrokeStyle round{6.0f, LineJoin::ROUND, LineCap::ROUND, 4.0f};
    // Length times width, plus caps and joins with a radius of 3. Round caps add two half discs,
    // 9π together. At the corner the two 50 by 6 bars overlap in a 3 by 3 square on the inner
    // side, and a miter adds a square of the same size outside, giving 600. A round join adds only
    // a quarter disc instead: 600 - 9 + 2.25π + 9π ≈ 626.3.
    const Case cases[] = {
        {"ring", circle, round, 2.0 * PI * 25.0 * 6.0},
        {"butt line", line, butt, 60.0 * 6.0},
        {"round line", line, round, 60.0 * 6.0 + PI * 9.0},
        {"mitred corner", corner, butt, 2.0 * 50.0 * 6.0},  // the miter square makes up for the inner overlap
        {"round corner", corner, round, 2.0 * 50.0 * 6.0 - 9.0 + PI * 9.0 * 0.25 + PI * 9.0},
    };
    for (const Case& c : cases) {
        CoverageMask m;
        // Non-zero counts overlapping pieces of the outline once when they wind the same way;
        // even-odd would cut holes where two of them overlap.
        m.Build(StrokeOutlines(c.path.Flatten({}, FINE), c.style, FINE), {0, 0, 80, 80}, FillRule::NONZERO);
        double sum = 0.0;
        for (float v : m.Values()) sum += v;
        EXPECT_NEAR(sum, c.area, c.area * 0.01) << c.what;
    }
}

TEST(CompositeTest, SourceOverInStraightAlpha) {
    struct Case {
        const char* what;
        uint32_t dst;
        Rgba src;
        float coverage;
        Rgba expected;
    };
    // Colours are not multiplied by their alpha. In the third row the alpha is 0.5 + 0.5 * 0.5 =
    // 0.75, and each colour is its share of that: red 0.5 / 0.75 = 2/3, blue 0.25 / 0.75 = 1/3.
    // Over nothing, the source colour therefore stays whole and only its alpha halves.
    const Case cases[] = {
        {"half red over opaque blue", Pack({0, 0, 1, 1}), {1, 0, 0, 1}, 0.5f, {0.5f, 0, 0.5f, 1}},
        {"half red over nothing keeps its colour", 0u, {1, 0, 0, 1}, 0.5f, {1, 0, 0, 0.5f}},
        {"half red over half blue", Pack({0, 0, 1, 0.5f}), {1, 0, 0, 0.5f}, 1.0f, {2.0f / 3.0f, 0, 1.0f / 3.0f, 0.75f}},
        {"opaque replaces", Pack({0, 1, 0, 1}), {1, 1, 1, 1}, 1.0f, {1, 1, 1, 1}},
        {"no coverage changes nothing", Pack({0, 1, 0, 0.25f}), {1, 1, 1, 1}, 0.0f, {0, 1, 0, 0.25f}},
    };
    for (const Case& c : cases) {
        const Rgba got = Unpack(BlendOver(c.dst, c.src, c.coverage));
        // Packing to eight bits rounds to steps of 1/255, about 0.004, so exact equality cannot be
        // asked for.
        EXPECT_NEAR(got.r, c.expected.r, 0.01f) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 0.01f) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 0.01f) << c.what;
        EXPECT_NEAR(got.a, c.expected.a, 0.01f) << c.what;
    }
}

TEST(CanvasTest, TransformAlphaClipAndEraseApplyToFills) {
    engine::Bitmap bmp(40, 40);
    Canvas c(bmp);
    c.Save();
    // The order matters: a point p lands at 20 + 10p, so -1 goes to 10 and 1 to 30. Scaling first
    // would turn the offset of 20 into 200.
    c.Translate(20, 20);
    c.Scale(10);
    c.SetAlpha(0.5f);
    Path unit;
    unit.AddRect(-1, -1, 2, 2);  // pixels 10..29
    c.Fill(unit, Rgba{0, 0, 1, 1});
    c.Restore();
    // The expected alpha goes through Pack and Unpack too, so 0.5 is rounded alike on both sides.
    EXPECT_EQ(Unpack(bmp.At(15, 15)).a, Unpack(Pack({0, 0, 1, 0.5f})).a);
    EXPECT_EQ(bmp.At(9, 15), 0u);
    EXPECT_EQ(bmp.At(30, 15), 0u);

    // This mode takes away what is already drawn, by the alpha of the fill; its colour plays no
    // part. The fill erases x 0 to 19 completely, which also shows that Restore brought the alpha
    // back from 0.5 to 1.
    c.SetComposite(Composite::DESTINATION_OUT);
    Path left;
    left.AddRect(0, 0, 20, 40);
    c.Fill(left, Rgba{0, 0, 0, 1});
    c.SetComposite(Composite::SOURCE_OVER);
    EXPECT_EQ(bmp.At(15, 15) >> 24, 0u);
    EXPECT_GT(bmp.At(25, 15) >> 24, 0u);

    engine::Bitmap clipped(40, 40);
    Canvas cc(clipped);
    Path window;
    window.AddRect(0, 0, 10, 40);
    // Clipping limits later fills to the window, so the full-size fill below reaches only x 0 to
    // 9.
    cc.Clip(window);
    Path all;
    all.AddRect(0, 0, 40, 40);
    cc.Fill(all, Rgba{1, 1, 1, 1});
    EXPECT_EQ(clipped.At(5, 5), 0xffffffffu);
    EXPECT_EQ(clipped.At(15, 5), 0u);
}

TEST(CanvasTest, GradientsRunBetweenTheirStops) {
    engine::Bitmap bmp(100, 4);
    Canvas c(bmp);
    Path all;
    all.AddRect(0, 0, 100, 4);
    c.Fill(all, Paint::Linear({0, 0}, {100, 0}, {ColorStop{0, {0, 0, 0, 1}}, ColorStop{1, {1, 1, 1, 1}}}));
    float last = -1.0f;
    for (int x = 0; x < 100; ++x) {
        const float v = Unpack(bmp.At(x, 2)).r;
        // Neighbouring pixels may round to the same value, so equal steps are allowed but no step
        // back.
        EXPECT_GE(v, last);
        last = v;
    }
    // Pixel 50 spans the gradient from 0.50 to 0.51, so the tolerance leaves open which point of
    // the pixel is sampled.
    EXPECT_NEAR(Unpack(bmp.At(50, 2)).r, 0.5f, 0.01f);

    // Distance 5 of a radius of 10 is halfway, so alpha is 0.5. Distance 20 lies past the last
    // stop and keeps that stop's alpha of 0.
    const Paint radial = Paint::Radial({0, 0}, 10, {ColorStop{0, {1, 0, 0, 1}}, ColorStop{1, {1, 0, 0, 0}}});
    EXPECT_NEAR(radial.At({5, 0}).a, 0.5f, 1e-4f);
    EXPECT_NEAR(radial.At({0, 20}).a, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(radial.At({5, 0}).r, 1.0f) << "fading to transparent keeps the colour";
}

TEST(CanvasTest, BlurSpreadsButKeepsTheAmount) {
    Path square;
    square.AddRect(20, 20, 20, 20);
    CoverageMask m;
    // The rectangle leaves 20 pixels around the square, room for the blur to spread without loss
    // at the border. It also makes the direct At calls below valid, since pixel 17 lies outside
    // the square.
    m.BuildIn(square.Flatten({}), {0, 0, 60, 60}, FillRule::NONZERO);
    m.Blur(8.0f);
    double sum = 0.0;
    for (float v : m.Values()) sum += v;
    // Blurring only moves coverage about, so the sum stays at the square's 20 * 20 = 400.
    EXPECT_NEAR(sum, 400.0, 1.0);
    EXPECT_GT(m.At(17, 30), 0.05f);
    EXPECT_LT(m.At(30, 30), 1.0f);
}

}  // namespace
