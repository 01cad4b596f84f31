// Title and menu looks. The logo letters sit on tiles coloured like the pieces (plus yellow,
// minus pink, zero cream), so the name reads as a row of pieces on the board.
#include "looks/TitleLooks.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "looks/LookStyle.h"
#include "looks/Palette.h"

using engine::raster::Canvas;
using engine::raster::ColorStop;
using engine::raster::Paint;
using engine::raster::Path;
using engine::raster::Rgba;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// These are the numbers of the plus piece's tones, and the pink below those of the minus piece.
// They are separate copies, so the logo follows the pieces only if both places are edited.
LookStyle::Tones TileYellowTones() {
    return {Rgba::Rgb(255, 243, 160), Rgba::Rgb(255, 214, 72), Rgba::Rgb(226, 156, 38), Palette::Ink()};
}
LookStyle::Tones TilePinkTones() {
    return {Rgba::Rgb(255, 156, 140), Rgba::Rgb(255, 96, 98), Rgba::Rgb(200, 56, 72), Palette::Ink()};
}
// The fourth colour is a greyish brown where the other tones have the ink, which keeps the locked
// tile faint down to its darkest part.
LookStyle::Tones TileGrayTones() {
    return {Rgba::Rgb(214, 206, 196), Rgba::Rgb(182, 172, 160), Palette::GrayShade(), Rgba::Rgb(96, 80, 70)};
}

// --- Latin letters, strokes in a box of ±32 (y down).
Path LetterV() {
    // A letter is a set of centre lines, and whoever strokes it chooses the thickness. That lets
    // the English tiles and the small Latin line share the same seven functions. Points joined by
    // LineTo form a corner, while a new MoveTo starts a separate stroke.
    Path p;
    p.MoveTo(-28.0f, -32.0f).LineTo(0.0f, 32.0f).LineTo(28.0f, -32.0f);
    return p;
}
Path LetterA() {
    Path p;
    p.MoveTo(-29.0f, 32.0f).LineTo(0.0f, -32.0f).LineTo(29.0f, 32.0f);
    // At y 11 the legs are 29 * 43 / 64, about 19.5, from the middle. The bar stops at 16 and the
    // width of the strokes closes the gap, so a very thin stroke would leave the bar floating.
    p.MoveTo(-16.0f, 11.0f).LineTo(16.0f, 11.0f);
    return p;
}
Path LetterN() {
    Path p;
    p.MoveTo(-25.0f, 32.0f).LineTo(-25.0f, -32.0f).LineTo(25.0f, 32.0f).LineTo(25.0f, -32.0f);
    return p;
}
Path LetterT() {
    Path p;
    p.MoveTo(-28.0f, -32.0f).LineTo(28.0f, -32.0f);
    p.MoveTo(0.0f, -32.0f).LineTo(0.0f, 32.0f);
    return p;
}
Path LetterI() {
    Path p;
    p.MoveTo(0.0f, -32.0f).LineTo(0.0f, 32.0f);
    p.MoveTo(-15.0f, -32.0f).LineTo(15.0f, -32.0f);
    p.MoveTo(-15.0f, 32.0f).LineTo(15.0f, 32.0f);
    return p;
}
Path LetterL() {
    Path p;
    p.MoveTo(-20.0f, -32.0f).LineTo(-20.0f, 32.0f).LineTo(26.0f, 32.0f);
    return p;
}
Path LetterE() {
    Path p;
    p.MoveTo(24.0f, -32.0f).LineTo(-22.0f, -32.0f).LineTo(-22.0f, 32.0f).LineTo(24.0f, 32.0f);
    p.MoveTo(-22.0f, 0.0f).LineTo(16.0f, 0.0f);
    return p;
}

// --- Katakana, strokes in a box of ±34 (y down).
Path KanaVu() {
    Path p;
    p.MoveTo(-2.0f, -36.0f).LineTo(-2.0f, -22.0f);
    p.MoveTo(-28.0f, -4.0f).LineTo(-28.0f, -20.0f).LineTo(26.0f, -20.0f);
    // The sweep starts where the top bar ended. It is a stroke of its own, so the corner is two
    // line ends meeting and not a join.
    p.MoveTo(26.0f, -20.0f).CubicTo(26.0f, 8.0f, 12.0f, 28.0f, -14.0f, 36.0f);
    // The voicing marks.
    p.MoveTo(28.0f, -40.0f).LineTo(33.0f, -31.0f);
    // The voicing marks leave the box of the other kana, reaching x 43 and y -44. A large tile
    // extends 67 from its centre, so they still fit at scale 1, but there is less room to enlarge
    // this glyph than the others.
    p.MoveTo(38.0f, -44.0f).LineTo(43.0f, -35.0f);
    return p;
}
Path KanaA() {
    Path p;
    p.MoveTo(-28.0f, -28.0f).LineTo(28.0f, -28.0f).QuadTo(22.0f, -14.0f, 10.0f, -4.0f);
    p.MoveTo(0.0f, -14.0f).QuadTo(0.0f, 18.0f, -22.0f, 34.0f);
    return p;
}
Path KanaN() {
    Path p;
    p.MoveTo(-26.0f, -26.0f).LineTo(-10.0f, -14.0f);
    p.MoveTo(-24.0f, 32.0f).QuadTo(18.0f, 20.0f, 30.0f, -26.0f);
    return p;
}
Path KanaTa() {
    Path p;
    p.MoveTo(-6.0f, -36.0f).QuadTo(-14.0f, -14.0f, -32.0f, 0.0f);
    // This stroke begins close to the first one, which passes about (-11, -24), so the two touch
    // once they have their thickness.
    p.MoveTo(-10.0f, -24.0f).LineTo(26.0f, -24.0f).CubicTo(24.0f, 6.0f, 6.0f, 26.0f, -20.0f, 36.0f);
    p.MoveTo(-14.0f, -4.0f).LineTo(16.0f, 12.0f);
    return p;
}
Path KanaI() {
    Path p;
    p.MoveTo(26.0f, -36.0f).QuadTo(2.0f, -8.0f, -32.0f, 10.0f);
    // The upright starts on the slanting stroke, which passes about (4, -14) on its way down to
    // the left.
    p.MoveTo(4.0f, -14.0f).LineTo(4.0f, 36.0f);
    return p;
}
Path KanaRu() {
    Path p;
    p.MoveTo(-14.0f, -32.0f).QuadTo(-12.0f, 16.0f, -32.0f, 34.0f);
    p.MoveTo(10.0f, -34.0f).LineTo(10.0f, 32.0f).LineTo(34.0f, 10.0f);
    return p;
}

// One tile of a logo. The glyph and the tones are plain functions, called when the tile is drawn,
// so a table of tiles holds no finished paths or colours. The glyph scale changes the letter's
// size but not its line width.
struct LogoTile {
    Path (*glyph)();
    LookStyle::Tones (*tones)();
    float size;
    float x, y;      // tile centre
    float rotation;  // degrees
    float glyphScale;
};

// One tile with its letter in ink, a cream highlight line on the letter like the pieces' gloss.
void DrawTile(Canvas& c, const LogoTile& t, float stroke) {
    c.Save();
    c.Translate(t.x, t.y);
    // The table gives degrees and the canvas takes radians: -6 degrees becomes about -0.105. The
    // rotation comes after the move to (x, y), so the tile turns about its own centre.
    c.Rotate(t.rotation * PI / 180.0f);
    // Outline and lip are fractions of the side, so tiles of different sizes keep the same
    // proportions: a side of 122 gets about 5.5 and 10.4, a side of 96 about 4.3 and 8.2.
    const float outline = t.size * 0.045f, lip = t.size * 0.085f;
    LookStyle::RaisedBox(c, t.size, t.size, t.size * 0.26f, t.tones(), outline, lip);
    // Moving up by half the lip centres the letter on the raised face instead of the whole box.
    c.Translate(0.0f, -lip * 0.5f);
    c.Scale(t.glyphScale);
    const Path glyph = t.glyph();
    // The canvas is already scaled, so the width is divided by the same factor. At scale 0.78 a
    // stroke of 15 is set to about 19.2 and comes out as 15 again, so the small kana is as bold as
    // its neighbours.
    c.Stroke(glyph, Palette::Ink(), LookStyle::Stroke(stroke / t.glyphScale));
    c.Restore();
}

void LogoEn(Canvas& c) {
    // Seven tiles with a pitch of 132 have centres from -396 to 396. With a side of 122 the row is
    // 914 wide before the tilt, inside the look's 960. The four arrays below are read with the
    // same index and must keep seven entries each.
    const float size = 122.0f, pitch = 132.0f;
    Path (*glyphs[])() = {LetterV, LetterA, LetterN, LetterT, LetterI, LetterL, LetterE};
    LookStyle::Tones (*tones[])() = {TileYellowTones, TilePinkTones, TileYellowTones, LookStyle::CreamTones,
                                     TileYellowTones, TilePinkTones, TileYellowTones};
    const float rotations[] = {-6.0f, 4.0f, -3.0f, 5.0f, -4.0f, 3.0f, -5.0f};
    const float lifts[] = {6.0f, -8.0f, 4.0f, -10.0f, 6.0f, -6.0f, 8.0f};
    for (int i = 0; i < 7; ++i) {
        // Subtracting 3, the index of the middle letter, centres the row on zero. A positive lift
        // lowers the tile, since y grows downwards.
        const float x = (static_cast<float>(i) - 3.0f) * pitch;
        DrawTile(c, {glyphs[i], tones[i], size, x, -6.0f + lifts[i], rotations[i], 1.0f}, 17.0f);
    }
    // The little plus and minus badges of the first two tiles, as a piece carries its sign.
    for (int i = 0; i < 2; ++i) {
        // The badges have their own loop after the tiles so that no neighbouring tile can cover
        // them. They follow the tile's position and lift but not its tilt: the first one lies at
        // (-440, -46). The pitch, the -6 and the lifts must stay the same as above.
        c.Save();
        c.Translate((static_cast<float>(i) - 3.0f) * pitch - 44.0f, -6.0f + lifts[i] - 46.0f);
        Path badge;
        badge.AddCircle(0.0f, 0.0f, 17.0f);
        c.Fill(badge, Palette::Ink());
        Path face;
        face.AddCircle(0.0f, 0.0f, 12.0f);
        c.Fill(face, Palette::Cream());
        Path sign;
        sign.MoveTo(-6.5f, 0.0f).LineTo(6.5f, 0.0f);
        if (i == 0) sign.MoveTo(0.0f, -6.5f).LineTo(0.0f, 6.5f);
        c.Stroke(sign, Palette::Ink(), LookStyle::Stroke(4.5f));
        c.Restore();
    }
}

// The Latin name as outlined cream strokes, for the line under the Japanese logo.
void LatinLine(Canvas& c, float y, float scale) {
    Path (*glyphs[])() = {LetterV, LetterA, LetterN, LetterT, LetterI, LetterL, LetterE};
    // Here the strokes shrink with the letters, unlike on the tiles: at scale 0.62 the cream line
    // is 6.2 wide, its outline about 14.9, and the letters are 49.6 apart.
    const float pitch = 80.0f * scale;
    for (int i = 0; i < 7; ++i) {
        c.Save();
        c.Translate((static_cast<float>(i) - 3.0f) * pitch, y);
        c.Scale(scale);
        LookStyle::OutlinedStroke(c, glyphs[i](), Palette::Cream(), 10.0f, Palette::Ink(), 24.0f);
        c.Restore();
    }
}

void LogoJa(Canvas& c) {
    const float big = 134.0f, small = 96.0f;
    struct Slot {
        Path (*glyph)();
        LookStyle::Tones (*tones)();
        bool small;
        float rotation, lift;
    };
    const Slot slots[] = {
        {KanaVu, TileYellowTones, false, -5.0f, 4.0f}, {KanaA, TilePinkTones, true, 6.0f, 0.0f},
        {KanaN, TileYellowTones, false, -3.0f, -8.0f}, {KanaTa, LookStyle::CreamTones, false, 4.0f, 2.0f},
        {KanaI, TileYellowTones, false, -4.0f, -6.0f}, {KanaRu, TilePinkTones, false, 5.0f, 4.0f},
    };
    // The loop adds a gap after the last tile too, and that one is taken off again. Five tiles of
    // 134, one of 96 and five gaps of 12 make 826, so the row starts at x -413.
    const float gap = 12.0f;
    float width = 0.0f;
    for (const Slot& s : slots) width += (s.small ? small : big) + gap;
    width -= gap;
    float x = -width * 0.5f;
    for (const Slot& s : slots) {
        const float size = s.small ? small : big;
        // The small kana sits low, on the line of the others' feet.
        const float y = -62.0f + s.lift + (s.small ? (big - small) * 0.5f : 0.0f);
        // Here x is the tile's left edge, while a tile is placed by its centre, hence the added
        // half side. The small tile's y already includes (134 - 96) / 2 = 19, which brings its
        // lower edge level with the large ones before lift and tilt.
        DrawTile(c, {s.glyph, s.tones, size, x + size * 0.5f, y, s.rotation, s.small ? 0.78f : 1.0f}, 15.0f);
        x += size + gap;
    }
    LatinLine(c, 108.0f, 0.62f);
}

// A cream round button with an icon drawn by `icon` in ink, a little above the face's middle.
void RoundWithIcon(Canvas& c, const std::function<void(Canvas&)>& icon) {
    // A square whose corner radius is half its side is a circle. The side of 132 leaves 9 free
    // around it in the 150 look.
    const float r = 66.0f;
    LookStyle::RaisedBox(c, 2.0f * r, 2.0f * r, r, LookStyle::CreamTones(), r * 0.07f, r * 0.1f);
    c.Save();
    c.Translate(0.0f, -5.0f);
    icon(c);
    c.Restore();
}

void Gear(Canvas& c) {
    constexpr int TEETH = 8;
    std::vector<engine::raster::Point> pts;
    for (int i = 0; i < TEETH; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / TEETH;
        // Half is 11.25 degrees. A tooth has its feet 14.6 degrees either side of its middle at
        // radius 27 and its tip corners at 7.9 degrees at radius 36. Teeth come every 45 degrees,
        // so about 15.75 degrees of valley remain between them.
        const float half = PI / TEETH * 0.5f;
        for (auto [da, r] : {std::pair{-half * 1.3f, 27.0f}, std::pair{-half * 0.7f, 36.0f},
                             std::pair{half * 0.7f, 36.0f}, std::pair{half * 1.3f, 27.0f}}) {
            pts.push_back({r * std::cos(a + da), r * std::sin(a + da)});
        }
    }
    Path gear;
    gear.AddPolygon(pts);
    gear.AddCircle(0.0f, 0.0f, 11.0f, true);
    // The stroke of 5 follows the teeth and the inner circle alike, adding 2.5 outwards to the
    // teeth and bringing the circle's edge in from 11 to 8.5.
    c.Stroke(gear, Palette::Ink(), LookStyle::Stroke(5.0f));
    c.Fill(gear, Palette::Ink());
}

void Question(Canvas& c) {
    Path hook;
    hook.MoveTo(-17.0f, -14.0f).CubicTo(-17.0f, -38.0f, 19.0f, -38.0f, 19.0f, -15.0f);
    hook.CubicTo(19.0f, -2.0f, 1.0f, 0.0f, 1.0f, 14.0f);
    c.Stroke(hook, Palette::Ink(), LookStyle::Stroke(13.0f));
    Path dot;
    // The dot has the same x as the end of the hook. Its top is at 23.5, and the hook reaches at
    // most 14 + 6.5 = 20.5, so a gap of 3 stays open between them.
    dot.AddCircle(1.0f, 32.0f, 8.5f);
    c.Fill(dot, Palette::Ink());
}

void Crown(Canvas& c) {
    Path crown;
    crown.AddPolygon({{-32.0f, 24.0f},
                      {-34.0f, -14.0f},
                      {-16.0f, 2.0f},
                      {0.0f, -26.0f},
                      {16.0f, 2.0f},
                      {34.0f, -14.0f},
                      {32.0f, 24.0f}});
    // Stroking the outline in the same ink as the fill thickens the crown by 3.5 on the outside.
    // The band is filled afterwards to lie on top of the ink.
    c.Stroke(crown, Palette::Ink(), LookStyle::Stroke(7.0f));
    c.Fill(crown, Palette::Ink());
    Path band;
    band.AddRoundedRect(-25.0f, 9.0f, 50.0f, 8.0f, 4.0f);
    c.Fill(band, Paint::Linear({0.0f, 9.0f}, {0.0f, 17.0f},
                               {ColorStop{0.0f, Rgba::Rgb(255, 240, 150)}, ColorStop{1.0f, Rgba::Rgb(255, 200, 50)}}));
    for (float x : {-34.0f, 0.0f, 34.0f}) {
        Path jewel;
        // Each jewel sits 4 above the point it crowns: the middle point is at -26, the outer two
        // at -14. Comparing with 0.0f is exact here because x comes straight from the list.
        jewel.AddCircle(x, x == 0.0f ? -30.0f : -18.0f, 6.5f);
        c.Fill(jewel, Palette::Ink());
    }
}

void Share(Canvas& c) {
    const engine::raster::Point a{20.0f, -22.0f}, b{-20.0f, 0.0f}, d{20.0f, 22.0f};
    Path links;
    links.MoveTo(a.x, a.y).LineTo(b.x, b.y).LineTo(d.x, d.y);
    c.Stroke(links, Palette::Ink(), LookStyle::Stroke(8.0f));
    // The discs are drawn over the ends and the bend of the line, with a radius of 12 against the
    // line's half width of 4.
    for (const auto& p : {a, b, d}) {
        Path node;
        node.AddCircle(p.x, p.y, 12.0f);
        c.Fill(node, Palette::Ink());
    }
}

void Header(Canvas& c) {
    // No gloss spot: the plaque stretches, and a spot would stretch with it.
    LookStyle::RaisedBox(c, 588.0f, 118.0f, 54.0f, LookStyle::BrownTones(), 7.0f, 10.0f, 0.0f);
    c.Stroke(LookStyle::RoundedBox(0.0f, -5.0f, 558.0f, 84.0f, 40.0f), Palette::Cream().WithAlpha(0.35f),
             LookStyle::Stroke(3.0f));
}

}  // namespace

void TitleLooks::Draw(LookBook& book) {
    book.Interface(TITLE_LOGO_EN, 960.0f, 240.0f, LogoEn);
    book.Interface(TITLE_LOGO_JA, 960.0f, 340.0f, LogoJa);

    book.Interface(MENU_STAGE_TILE, 200.0f, 200.0f, [](Canvas& c) {
        LookStyle::RaisedBox(c, 188.0f, 188.0f, 42.0f, LookStyle::CreamTones(), 7.0f, 14.0f);
    });
    // The box has the same size, corners, outline and lip as the open tile, so that it covers it
    // exactly when drawn over it. Change both together.
    book.Interface(MENU_STAGE_TILE_LOCK, 200.0f, 200.0f, [](Canvas& c) {
        LookStyle::RaisedBox(c, 188.0f, 188.0f, 42.0f, TileGrayTones(), 7.0f, 14.0f, 0.2f);
    });
    // The final 60 is the border kept unstretched. It has to contain the rounded corners: the box
    // is 6 in from the sides and 7 from the top, with a radius of 50, so they end at 57. The
    // header's corners end at 6 + 54 = 60, which uses the border up completely.
    book.Interface(
        MENU_TAB_ON, 320.0f, 140.0f,
        [](Canvas& c) { LookStyle::RaisedBox(c, 308.0f, 126.0f, 50.0f, TileYellowTones(), 7.0f, 13.0f); }, 60.0f);
    book.Interface(
        MENU_TAB_OFF, 320.0f, 140.0f,
        [](Canvas& c) { LookStyle::RaisedBox(c, 308.0f, 126.0f, 50.0f, LookStyle::CreamTones(), 7.0f, 13.0f); }, 60.0f);
    book.Interface(MENU_SETTING, 150.0f, 150.0f, [](Canvas& c) { RoundWithIcon(c, Gear); });
    book.Interface(MENU_HELP, 150.0f, 150.0f, [](Canvas& c) { RoundWithIcon(c, Question); });
    book.Interface(MENU_RANKING, 150.0f, 150.0f, [](Canvas& c) { RoundWithIcon(c, Crown); });
    book.Interface(MENU_SHARE, 150.0f, 150.0f, [](Canvas& c) { RoundWithIcon(c, Share); });
    book.Interface(MENU_HEADER, 600.0f, 130.0f, Header, 60.0f);
}
