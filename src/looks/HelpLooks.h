// The help pages' pictures: board miniatures that show a rule before and after a swipe, and small
// sketches of the menus and the editor, composed from the game's own looks.
#pragma once

#include <string>
#include <vector>

namespace engine {
struct Sprite;
class SpriteLibrary;
}

class HelpLooks {
public:
    // Every picture is this many interface units; the help page shows it 800 wide.
    static constexpr float IMAGE_W = 800.0f;
    static constexpr float IMAGE_H = 400.0f;

    // The pictures are not drawn by Looks::DrawAll: together they hold several times the pixels
    // of every other look, so each is drawn when it is first asked for, at the library's interface
    // scale (SpriteLibrary::uiPixelsPerUnit), and again after that scale has changed.
    // The picture `number`, filed in the sprite library under ImageName(number) and drawn now if
    // it is not there at the current scale; null for a number that has no picture. It is made of
    // the piece, board and interface looks, so those must have been drawn.
    static const engine::Sprite* Find(engine::SpriteLibrary& library, int number);
    // Whether `number` has a picture (known without drawing it: every picture is IMAGE_W × IMAGE_H).
    static bool Has(int number);
    // "Sprites/Help/help_" and the number in three digits: the name the help table's image means.
    static std::string ImageName(int number);
    // The numbers that have a picture, in order.
    static const std::vector<int>& Numbers();
};
