// The colours of every look: the game's fixed colours and the warm tones built around them.
#pragma once

#include "engine/raster/Paint.h"

struct Palette {
    using Rgba = engine::raster::Rgba;

    // Fixed by the game's screens.
    static Rgba Green() { return Rgba::Rgb(81, 173, 33); }          // plus-mode backdrop
    static Rgba Orange() { return Rgba::Rgb(201, 144, 31); }        // minus-mode backdrop
    static Rgba Yellow() { return Rgba::Rgb(255, 227, 90); }        // streaks, particles
    static Rgba LightYellow() { return Rgba::Rgb(241, 247, 170); }  // particles, "on" marks
    static Rgba Pink() { return Rgba::Rgb(255, 88, 93); }           // streaks
    static Rgba DarkPink() { return Rgba::Rgb(230, 79, 88); }       // result panels
    static Rgba LightPink() { return Rgba::Rgb(255, 104, 99); }
    static Rgba Ink() { return Rgba::Rgb(68, 25, 12); }     // dark brown: outlines, digits
    static Rgba Brown() { return Rgba::Rgb(114, 64, 30); }  // light brown: "off" marks, rows
    static Rgba DeepBrown() { return Rgba::Rgb(91, 47, 17); }

    // Built around them.
    static Rgba White() { return Rgba::Rgb(255, 255, 255); }
    static Rgba Cream() { return Rgba::Rgb(255, 248, 228); }
    static Rgba CreamShade() { return Rgba::Rgb(236, 214, 176); }
    static Rgba Brass() { return Rgba::Rgb(238, 190, 72); }
    static Rgba BrassShade() { return Rgba::Rgb(190, 132, 40); }
    static Rgba Steel() { return Rgba::Rgb(196, 186, 176); }
    static Rgba Gray() { return Rgba::Rgb(196, 188, 178); }
    static Rgba GrayShade() { return Rgba::Rgb(150, 140, 130); }
    static Rgba Blush() { return Rgba::Rgb(255, 120, 110, 0.55f); }
    static Rgba Shadow(float alpha) { return Rgba::Rgb(40, 14, 4, alpha); }
};
