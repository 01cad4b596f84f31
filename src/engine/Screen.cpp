// The platform layer sets the screen size once per frame; everyone else only reads it.
#include "engine/Screen.h"

namespace engine {
namespace {
int g_width = 1080;
int g_height = 1920;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
void Screen::SetSize(int width, int height) {
    g_width = width;
    g_height = height;
}

}  // namespace engine
