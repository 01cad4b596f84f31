// Interface looks, in reference units (1080 across the screen): cream and brown over the green or
// orange backdrop, dark brown outlines like the pieces.
#include "looks/InterfaceLooks.h"

#include <cmath>
#include <numbers>

#include "looks/LookNames.h"
#include "looks/LookStyle.h"
#include "looks/Palette.h"
#include "looks/PieceLooks.h"

using engine::raster::Canvas;
using engine::raster::ColorStop;
using engine::raster::Paint;
using engine::raster::Path;
using engine::raster::Point;
using engine::raster::Rgba;
using engine::raster::StrokeStyle;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// A raised round button of radius r centred on the origin.
void RoundButton(Canvas& c, float r, const LookStyle::Tones& t) {
    // A corner radius of half the side turns the square box into a circle. The last two measures
    // scale with r, so big and small buttons keep the same proportions: r = 66 gives 4.62 and 6.6,
    // r = 32 gives 2.24 and 3.2.
    LookStyle::RaisedBox(c, 2.0f * r, 2.0f * r, r, t, r * 0.07f, r * 0.1f);
}

// Icons in a 96-unit box, drawn in `ink`; centred a little above the middle of a button face.
void RetryIcon(Canvas& c, Rgba ink) {
    // Angles grow clockwise because y points down. The arc starts at -18° and sweeps 279° to 261°,
    // just left of the top, which leaves an 81° gap on the upper right for the arrowhead.
    const float r = 26.0f, a0 = -0.1f * PI, a1 = a0 + 1.55f * PI;
    Path arc;
    arc.Arc(0.0f, 0.0f, r, a0, a1);
    c.Stroke(arc, ink, LookStyle::Stroke(13.0f));
    // The head is built from the arc's own end point, so it follows when r or the angles change.
    // The tangent points along the direction of travel and the normal points outwards from the
    // centre.
    const Point end{r * std::cos(a1), r * std::sin(a1)};
    const Point tangent{-std::sin(a1), std::cos(a1)}, normal{std::cos(a1), std::sin(a1)};
    Path head;
    // The tip lies 16 units ahead of the arc's end. The base is 30 wide, against the arc's 13, and
    // sits 2 units back so that it overlaps the line and leaves no seam.
    head.AddPolygon(
        {end + tangent * 16.0f, end + normal * 15.0f - tangent * 2.0f, end - normal * 15.0f - tangent * 2.0f});
    // Stroking the head in the same ink as its fill makes it 3 units larger on each side, so the
    // visible arrow is bigger than the polygon's points suggest.
    StrokeStyle joint = LookStyle::Stroke(6.0f);
    c.Stroke(head, ink, joint);
    c.Fill(head, ink);
}

// A hook that leaves the arrowhead to the right, bends round and returns below. The curve's
// control points are at x = 36, but the curve itself reaches only x = 29, which matters when
// checking that it fits the box.
void UndoIcon(Canvas& c, Rgba ink) {
    Path body;
    body.MoveTo(-14.0f, -14.0f)
        .LineTo(8.0f, -14.0f)
        .CubicTo(36.0f, -14.0f, 36.0f, 28.0f, 8.0f, 28.0f)
        .LineTo(-10.0f, 28.0f);
    c.Stroke(body, ink, LookStyle::Stroke(13.0f));
    Path head;
    // The base runs from y = -32 to 4, so its middle is at -14, the height of the upper line, and
    // its x is where that line starts. Move the body's first point and the head together.
    head.AddPolygon({{-34.0f, -14.0f}, {-14.0f, -32.0f}, {-14.0f, 4.0f}});
    c.Stroke(head, ink, LookStyle::Stroke(6.0f));
    c.Fill(head, ink);
}

void MenuIcon(Canvas& c, Rgba ink) {
    Path bars;
    // Each MoveTo starts a separate bar in one path, so a single stroke draws them all. With bars
    // 18 apart and 11 thick, 7 units stay clear between them.
    for (float y : {-18.0f, 0.0f, 18.0f}) bars.MoveTo(-24.0f, y).LineTo(24.0f, y);
    c.Stroke(bars, ink, LookStyle::Stroke(11.0f));
}

void StopIcon(Canvas& c, Rgba ink) { c.Fill(LookStyle::RoundedBox(0.0f, 0.0f, 44.0f, 44.0f, 10.0f), ink); }

// Draws the button first and the icon over it. The icon comes as a plain function pointer, so it
// can't carry captured state; its colour has to arrive through `ink`.
void PlayButton(Canvas& c, void (*icon)(Canvas&, Rgba), const LookStyle::Tones& tones, Rgba ink) {
    RoundButton(c, 66.0f, tones);
    // The shift lifts the icon to the middle of the raised face, which lies above the button's own
    // centre. Save and Restore keep it from moving whatever is drawn on this canvas afterwards.
    c.Save();
    c.Translate(0.0f, -5.0f);
    icon(c, ink);
    c.Restore();
}

// Two round-ended bars crossing at the origin, each 2 × arm long. They overlap in a central
// square, so the path needs a fill rule that counts overlaps as inside; an even-odd fill would
// leave a hole there.
Path PlusShape(float arm, float thickness) {
    Path p;
    p.AddRoundedRect(-arm, -thickness * 0.5f, 2.0f * arm, thickness, thickness * 0.5f);
    p.AddRoundedRect(-thickness * 0.5f, -arm, thickness, 2.0f * arm, thickness * 0.5f);
    return p;
}

void SwitchSign(Canvas& c) {
    // The outer and inner shapes differ by 8 in arm length (54 - 46) and by 8 on each side in
    // thickness ((40 - 24) / 2). That keeps the ink border equally wide all round, so change both
    // measures together.
    const Path outer = PlusShape(54.0f, 40.0f);
    c.FillBlurred(outer, Palette::Shadow(0.35f), 5.0f, 0.0f, 4.0f);
    c.Fill(outer, Palette::Ink());
    const Path inner = PlusShape(46.0f, 24.0f);
    c.Fill(inner, Paint::Linear({0.0f, -46.0f}, {0.0f, 46.0f},
                                {ColorStop{0.0f, Palette::White()}, ColorStop{1.0f, Palette::Cream()}}));
}

// A lever from the pivot (the sprite's centre) out to a knob on the right; turning it −45° and
// 45° tips it down and up like a toggle switch.
void SwitchBar(Canvas& c) {
    // The left half of the sprite stays empty on purpose: the pivot must be the sprite's centre
    // for a rotation to swing the lever about its end. The stem stops at x = 70, under the knob,
    // which is drawn later and hides that end.
    Path stem;
    stem.MoveTo(0.0f, 0.0f).LineTo(70.0f, 0.0f);
    c.StrokeBlurred(stem, Palette::Shadow(0.3f), LookStyle::Stroke(24.0f), 4.0f);
    LookStyle::OutlinedStroke(c, stem, Palette::Brown(), 12.0f, Palette::Ink(), 24.0f);
    Path knob;
    // The knob nearly fills the 190 × 40 sprite: it reaches x = 94 of 95 and y = ±19 of ±20. A
    // larger radius or a centre further out would be cut off unless the size given in Draw grows
    // too.
    knob.AddCircle(75.0f, 0.0f, 19.0f);
    c.FillBlurred(knob, Palette::Shadow(0.35f), 3.0f, 0.0f, 2.0f);
    c.Fill(knob, Palette::Ink());
    Path face;
    face.AddCircle(75.0f, -1.5f, 13.5f);
    c.Fill(face, Paint::Radial({71.0f, -6.0f}, 17.0f,
                               {ColorStop{0.0f, Rgba::Rgb(255, 170, 160)}, ColorStop{1.0f, Palette::DarkPink()}}));
    Path shine;
    shine.AddCircle(70.0f, -7.0f, 3.5f);
    c.Fill(shine, Palette::White().WithAlpha(0.7f));
}

// Window frame: outline, cream body, a soft inner shade along the bottom.
void Panel(Canvas& c, float w, float h) {
    const float r = 46.0f;
    // The frame is raised by 2 and is less tall than wide, leaving 5 units free above and 9 below.
    // The extra room below is for the shadow, which falls 4 units down.
    const Path outer = LookStyle::RoundedBox(0.0f, -2.0f, w - 12.0f, h - 14.0f, r);
    c.FillBlurred(outer, Palette::Shadow(0.35f), 6.0f, 0.0f, 4.0f);
    c.Fill(outer, Palette::Ink());
    // Inset by 8 on every side, with the radius reduced by the same 8, so the corners stay
    // concentric and the outline keeps its width round the bends.
    const Path inner = LookStyle::RoundedBox(0.0f, -2.0f, w - 28.0f, h - 30.0f, r - 8.0f);
    c.Fill(inner, Paint::Linear({0.0f, -h * 0.5f}, {0.0f, h * 0.5f},
                                {ColorStop{0.0f, Rgba::Rgb(255, 252, 240)}, ColorStop{1.0f, Palette::Cream()}}));
    c.Save();
    // The clip confines the blurred line to the cream body; without it the shade would spill over
    // the ink outline. Restore then removes the clip.
    c.Clip(inner);
    c.StrokeBlurred(LookStyle::RoundedBox(0.0f, 4.0f, w - 28.0f, h - 30.0f, r - 8.0f),
                    Palette::CreamShade().WithAlpha(0.9f), LookStyle::Stroke(10.0f), 6.0f);
    c.Restore();
}

void InnerWell(Canvas& c, float w, float h) {
    const Path well = LookStyle::RoundedBox(0.0f, 0.0f, w - 4.0f, h - 4.0f, 30.0f);
    c.Fill(well, Rgba::Rgb(240, 222, 190));
    c.Save();
    c.Clip(well);
    // This outline is the well's own, moved 5 units down. Its top edge falls inside the clip while
    // its bottom edge is pushed out of it, so the shadow gathers along the top and the well looks
    // sunken.
    c.StrokeBlurred(LookStyle::RoundedBox(0.0f, 5.0f, w - 4.0f, h - 4.0f, 30.0f), Palette::Shadow(0.25f),
                    LookStyle::Stroke(8.0f), 6.0f);
    c.Restore();
}

// Corners of radius 40 inside a border of 50: the button still slices cleanly down to 100 units tall.
void PillButton(Canvas& c, const LookStyle::Tones& t) {
    LookStyle::RaisedBox(c, 308.0f, 114.0f, 40.0f, t, 7.0f, 12.0f);
}

Path Heart() {
    Path p;
    // Starts at the lower tip and goes round by the left lobe, the dip at y = -20 and the right
    // lobe. The right half repeats the left with x negated, so an edit to one side needs the same
    // edit on the other.
    p.MoveTo(0.0f, 36.0f)
        .CubicTo(-10.0f, 27.0f, -42.0f, 8.0f, -42.0f, -12.0f)
        .CubicTo(-42.0f, -34.0f, -14.0f, -42.0f, 0.0f, -20.0f)
        .CubicTo(14.0f, -42.0f, 42.0f, -34.0f, 42.0f, -12.0f)
        .CubicTo(42.0f, 8.0f, 10.0f, 27.0f, 0.0f, 36.0f)
        .Close();
    return p;
}

void Bookmark(Canvas& c) {
    Path p;
    p.AddPolygon({{-24.0f, -38.0f}, {24.0f, -38.0f}, {24.0f, 38.0f}, {0.0f, 18.0f}, {-24.0f, 38.0f}});
    StrokeStyle s = LookStyle::Stroke(8.0f);
    // White on white, the stroke only enlarges the shape by 4 units a side, from 48 × 76 to about
    // 56 × 84. The point at (0, 18) cuts the notch into the lower edge.
    c.Stroke(p, Palette::White(), s);
    c.Fill(p, Palette::White());
}

void Star(Canvas& c) {
    Path star;
    star.AddStar(0.0f, 3.0f, 42.0f, 19.0f, 5);
    c.FillBlurred(star, Palette::Shadow(0.3f), 4.0f, 0.0f, 3.0f);
    StrokeStyle edge = LookStyle::Stroke(10.0f);
    // The 10-unit stroke straddles the edge and the fill then covers its inner half, leaving an
    // outline of 5 units. Filling first would let the ink eat into the yellow.
    c.Stroke(star, Palette::Ink(), edge);
    c.Fill(star, Paint::Linear({0.0f, -40.0f}, {0.0f, 40.0f},
                               {ColorStop{0.0f, Rgba::Rgb(255, 244, 160)}, ColorStop{1.0f, Rgba::Rgb(255, 200, 50)}}));
    Path shine;
    shine.AddEllipse(-8.0f, -10.0f, 8.0f, 5.0f);
    c.Fill(shine, Palette::White().WithAlpha(0.6f));
}

void Padlock(Canvas& c) {
    Path shackle;
    // Up the left leg, over the half circle from 180° to 360° through the top, and down the right
    // leg. The legs end at y = 4, below the body's upper edge at about -8, so the body drawn next
    // covers their ends.
    shackle.MoveTo(-18.0f, 4.0f).LineTo(-18.0f, -12.0f).Arc(0.0f, -12.0f, 18.0f, PI, 2.0f * PI).LineTo(18.0f, 4.0f);
    LookStyle::OutlinedStroke(c, shackle, Palette::Steel(), 7.0f, Palette::Ink(), 17.0f);
    const LookStyle::Tones brass{Rgba::Rgb(255, 226, 130), Palette::Brass(), Palette::BrassShade(), Palette::Ink()};
    c.Save();
    // Moves the origin to the body's centre, so the box and the keyhole are placed relative to
    // each other and can be shifted as one.
    c.Translate(0.0f, 16.0f);
    LookStyle::RaisedBox(c, 62.0f, 48.0f, 12.0f, brass, 5.0f, 6.0f);
    Path hole;
    hole.AddCircle(0.0f, -6.0f, 6.0f);
    hole.AddPolygon({{-3.5f, -4.0f}, {3.5f, -4.0f}, {5.0f, 9.0f}, {-5.0f, 9.0f}});
    c.Fill(hole, Palette::Ink());
    c.Restore();
}

void Loading(Canvas& c) {
    constexpr int N = 8;
    for (int i = 0; i < N; ++i) {
        // The first dot sits at the top and the rest follow clockwise, 45° apart. A turn by 45°
        // therefore puts each dot where its neighbour was.
        const float a = -PI / 2.0f + 2.0f * PI * static_cast<float>(i) / static_cast<float>(N);
        // Falls from 1 for the first dot to 1/8 for the last and drives both size and opacity: the
        // first has radius 10 and alpha 1, the last radius 5.625 and alpha about 0.43. It never
        // reaches 0, so no dot vanishes.
        const float k = 1.0f - static_cast<float>(i) / static_cast<float>(N);
        Path dot;
        dot.AddCircle(32.0f * std::cos(a), 32.0f * std::sin(a), 5.0f + 5.0f * k);
        c.Fill(dot, Palette::White().WithAlpha(0.35f + 0.65f * k));
    }
}

// `dir` is a sign: 1 puts the tip at x = 14, pointing right, and -1 mirrors it to point left. Any
// other value would also stretch the chevron sideways.
void Arrow(Canvas& c, float dir) {
    Path chevron;
    chevron.MoveTo(-dir * 10.0f, -26.0f).LineTo(dir * 14.0f, 0.0f).LineTo(-dir * 10.0f, 26.0f);
    LookStyle::OutlinedStroke(c, chevron, Palette::White(), 12.0f, Palette::Ink(), 26.0f);
}

void Close(Canvas& c) {
    Path x;
    x.MoveTo(-22.0f, -22.0f).LineTo(22.0f, 22.0f);
    x.MoveTo(22.0f, -22.0f).LineTo(-22.0f, 22.0f);
    c.Stroke(x, Palette::Ink(), LookStyle::Stroke(14.0f));
}

void Check(Canvas& c) {
    Path tick;
    tick.MoveTo(-28.0f, 2.0f).LineTo(-8.0f, 22.0f).LineTo(28.0f, -20.0f);
    LookStyle::OutlinedStroke(c, tick, Palette::Green(), 12.0f, Palette::Ink(), 26.0f);
}

void Toggle(Canvas& c, bool on) {
    const Path outer = LookStyle::RoundedBox(0.0f, 0.0f, 148.0f, 70.0f, 35.0f);
    c.Fill(outer, Palette::Ink());
    // Smaller by 12 both ways, with the radius less by 6, which leaves an even 6-unit outline.
    // Both radii are half their heights, so the ends are full half circles.
    const Path inner = LookStyle::RoundedBox(0.0f, 0.0f, 136.0f, 58.0f, 29.0f);
    const Rgba top = on ? Rgba::Rgb(120, 206, 70) : Rgba::Rgb(206, 198, 188);
    const Rgba bottom = on ? Palette::Green() : Palette::GrayShade();
    // y points down, so the stop at offset 0 colours the upper edge: `bottom` is the tone above
    // and `top` the tone below.
    c.Fill(inner, Paint::Linear({0.0f, -29.0f}, {0.0f, 29.0f}, {ColorStop{0.0f, bottom}, ColorStop{1.0f, top}}));
    // At ±38 the knob's edge reaches 65 of the track's 68, leaving a 3-unit gap at the end and 2
    // units above and below. Only this position and the track's colours depend on `on`, so the two
    // sprites can replace each other without a jump.
    const float x = on ? 38.0f : -38.0f;
    Path knob;
    knob.AddCircle(x, 0.0f, 27.0f);
    c.FillBlurred(knob, Palette::Shadow(0.4f), 4.0f, 0.0f, 3.0f);
    c.Fill(knob, Palette::Ink());
    Path knobFace;
    knobFace.AddCircle(x, -1.0f, 22.0f);
    c.Fill(knobFace, Paint::Linear({0.0f, -22.0f}, {0.0f, 22.0f},
                                   {ColorStop{0.0f, Palette::White()}, ColorStop{1.0f, Palette::Cream()}}));
}

// Track and fill share one outline and one inner shape, so a fill laid over a track of the same
// size lines up with it exactly. Change the geometry for both.
void SliderBar(Canvas& c, bool fill) {
    const Path outer = LookStyle::RoundedBox(0.0f, 0.0f, 396.0f, 32.0f, 16.0f);
    c.Fill(outer, Palette::Ink());
    const Path inner = LookStyle::RoundedBox(0.0f, 0.0f, 388.0f, 24.0f, 12.0f);
    if (fill) {
        c.Fill(inner,
               Paint::Linear({0.0f, -12.0f}, {0.0f, 12.0f},
                             {ColorStop{0.0f, Rgba::Rgb(255, 240, 150)}, ColorStop{1.0f, Rgba::Rgb(255, 200, 50)}}));
    } else {
        c.Fill(inner, Rgba::Rgb(214, 186, 146));
        c.Save();
        // As in InnerWell, the lowered outline shows only along the top within the clip, making
        // the empty track look hollow.
        c.Clip(inner);
        c.StrokeBlurred(LookStyle::RoundedBox(0.0f, 4.0f, 388.0f, 24.0f, 12.0f), Palette::Shadow(0.3f),
                        LookStyle::Stroke(5.0f), 4.0f);
        c.Restore();
    }
}

}  // namespace

// Registers each look under its name with its size in units and a function that draws it around
// the origin, the sprite's centre. A trailing number is the border kept unstretched when the
// sprite is sliced; looks without one have no such border. Shapes must fit the size given here,
// and rounded corners should end within the border: the panel's end 6 + 46 = 52 units in, inside
// its 70.
void InterfaceLooks::Draw(LookBook& book) {
    const Rgba ink = Palette::Ink();
    // `ink` is captured by value, so the drawing function doesn't depend on this method's local
    // variable still existing when it runs.
    book.Interface(LookNames::ICON_RETRY, 96.0f, 96.0f, [ink](Canvas& c) { RetryIcon(c, ink); });
    book.Interface(LookNames::ICON_UNDO, 96.0f, 96.0f, [ink](Canvas& c) { UndoIcon(c, ink); });
    book.Interface(LookNames::ICON_MENU, 96.0f, 96.0f, [ink](Canvas& c) { MenuIcon(c, ink); });
    book.Interface(LookNames::ICON_STOP, 96.0f, 96.0f, [ink](Canvas& c) { StopIcon(c, ink); });
    book.Interface(LookNames::PLAY_RETRY, 150.0f, 150.0f,
                   [ink](Canvas& c) { PlayButton(c, RetryIcon, LookStyle::CreamTones(), ink); });
    book.Interface(LookNames::PLAY_UNDO, 150.0f, 150.0f,
                   [ink](Canvas& c) { PlayButton(c, UndoIcon, LookStyle::CreamTones(), ink); });
    book.Interface(LookNames::PLAY_MENU, 150.0f, 150.0f,
                   [ink](Canvas& c) { PlayButton(c, MenuIcon, LookStyle::CreamTones(), ink); });
    book.Interface(LookNames::PLAY_STOP, 150.0f, 150.0f,
                   [](Canvas& c) { PlayButton(c, StopIcon, LookStyle::PinkTones(), Palette::Cream()); });

    // The switch is split into base, sign and bar so that the bar can turn while the others stay
    // still.
    book.Interface(LookNames::PLAY_SWITCH_BASE, 220.0f, 220.0f,
                   [](Canvas& c) { RoundButton(c, 100.0f, LookStyle::YellowTones()); });
    book.Interface(LookNames::PLAY_SWITCH_SIGN, 130.0f, 130.0f, SwitchSign);
    book.Interface(LookNames::PLAY_SWITCH_BAR, 190.0f, 40.0f, SwitchBar);
    book.Interface(LookNames::UI_INFINITY, 120.0f, 64.0f, [](Canvas& c) {
        LookStyle::OutlinedStroke(c, PieceLooks::InfinityGlyph(46.0f), Palette::Cream(), 11.0f, Palette::Ink(), 23.0f);
    });
    book.Interface(LookNames::UI_INFINITY_DARK, 120.0f, 64.0f, [](Canvas& c) {
        c.Stroke(PieceLooks::InfinityGlyph(48.0f), Palette::Ink(), LookStyle::Stroke(14.0f));
    });

    book.Interface(
        LookNames::UI_PANEL, 200.0f, 200.0f, [](Canvas& c) { Panel(c, 200.0f, 200.0f); }, 70.0f);
    book.Interface(
        LookNames::UI_PANEL_INNER, 120.0f, 120.0f, [](Canvas& c) { InnerWell(c, 120.0f, 120.0f); }, 40.0f);
    // The four button colours share size, shape and border, so one can be swapped for another
    // without changing a layout.
    book.Interface(
        LookNames::UI_BUTTON, 320.0f, 128.0f, [](Canvas& c) { PillButton(c, LookStyle::YellowTones()); }, 50.0f);
    book.Interface(
        LookNames::UI_BUTTON_PINK, 320.0f, 128.0f, [](Canvas& c) { PillButton(c, LookStyle::PinkTones()); }, 50.0f);
    book.Interface(
        LookNames::UI_BUTTON_BROWN, 320.0f, 128.0f, [](Canvas& c) { PillButton(c, LookStyle::BrownTones()); }, 50.0f);
    book.Interface(
        LookNames::UI_BUTTON_GRAY, 320.0f, 128.0f, [](Canvas& c) { PillButton(c, LookStyle::GrayTones()); }, 50.0f);
    book.Interface(LookNames::UI_BUTTON_ROUND, 128.0f, 128.0f,
                   [](Canvas& c) { RoundButton(c, 58.0f, LookStyle::CreamTones()); });
    book.Interface(
        LookNames::UI_BAR, 400.0f, 96.0f,
        [](Canvas& c) {
            c.Fill(LookStyle::RoundedBox(0.0f, 0.0f, 396.0f, 92.0f, 34.0f), Palette::Shadow(0.35f));
            // Inset by 6 from the dark box, with the radius also 6 less (34 - 28), so the pale
            // line runs parallel to the edge round the corners.
            c.Stroke(LookStyle::RoundedBox(0.0f, 0.0f, 384.0f, 80.0f, 28.0f), Palette::White().WithAlpha(0.25f),
                     LookStyle::Stroke(4.0f));
        },
        40.0f);  // below half the height, so bars down to 80 units still have a middle to stretch
    book.Interface(LookNames::UI_WHITE, 8.0f, 8.0f, [](Canvas& c) { c.Clear(Palette::White()); });
    book.Interface(
        LookNames::UI_FOCUS_RING, 120.0f, 120.0f,
        [](Canvas& c) {
            // The pieces' dark outline around a bright band, so it shows on the backdrops and on panels.
            const Path ring = LookStyle::RoundedBox(0.0f, 0.0f, 100.0f, 100.0f, 34.0f);
            // Both strokes follow the same centre line, so the narrower yellow one, drawn second,
            // leaves 4.5 units of ink on either side. The ink reaches 59 units from the centre,
            // just inside the sprite's 60.
            c.Stroke(ring, Palette::Ink(), LookStyle::Stroke(18.0f));
            c.Stroke(ring, Palette::Yellow(), LookStyle::Stroke(9.0f));
        },
        40.0f);

    book.Interface(LookNames::UI_LIKE, 96.0f, 96.0f, [](Canvas& c) { c.Fill(Heart(), Palette::White()); });
    book.Interface(LookNames::UI_MARK, 96.0f, 96.0f, Bookmark);
    book.Interface(LookNames::UI_STAR, 96.0f, 96.0f, Star);
    book.Interface(LookNames::UI_LOCK, 96.0f, 96.0f, Padlock);
    book.Interface(LookNames::UI_LOADING, 96.0f, 96.0f, Loading);
    book.Interface(LookNames::UI_ARROW_LEFT, 96.0f, 96.0f, [](Canvas& c) { Arrow(c, -1.0f); });
    book.Interface(LookNames::UI_ARROW_RIGHT, 96.0f, 96.0f, [](Canvas& c) { Arrow(c, 1.0f); });
    book.Interface(LookNames::UI_CLOSE, 96.0f, 96.0f, Close);
    book.Interface(LookNames::UI_CHECK, 96.0f, 96.0f, Check);

    book.Interface(LookNames::UI_TOGGLE_ON, 160.0f, 80.0f, [](Canvas& c) { Toggle(c, true); });
    book.Interface(LookNames::UI_TOGGLE_OFF, 160.0f, 80.0f, [](Canvas& c) { Toggle(c, false); });
    // The border of 18 is exactly where the round ends stop (2 + 16) and also half the height of
    // 36. No middle is left vertically, so these bars are meant to stretch in length only.
    book.Interface(
        LookNames::UI_SLIDER_TRACK, 400.0f, 36.0f, [](Canvas& c) { SliderBar(c, false); }, 18.0f);
    book.Interface(
        LookNames::UI_SLIDER_FILL, 400.0f, 36.0f, [](Canvas& c) { SliderBar(c, true); }, 18.0f);
    book.Interface(LookNames::UI_SLIDER_KNOB, 72.0f, 72.0f,
                   [](Canvas& c) { RoundButton(c, 32.0f, LookStyle::CreamTones()); });
}
