// Draws every look group in turn.
#include "looks/Looks.h"

#include <algorithm>

#include "engine/assets/SpriteLibrary.h"
#include "looks/BoardLooks.h"
#include "looks/EffectLooks.h"
#include "looks/HelpLooks.h"
#include "looks/InterfaceLooks.h"
#include "looks/LookBook.h"
#include "looks/PieceLooks.h"
#include "looks/TitleLooks.h"

std::vector<std::string> Looks::DrawAll(engine::SpriteLibrary& library, float scale) {
    // A silly scale would make huge or empty bitmaps; keep it within what any screen needs.
    scale = std::clamp(scale, 0.1f, 4.0f);
    LookBook book(library, WORLD_PIXELS_PER_UNIT * scale, UI_PIXELS_PER_UNIT * scale);
    PieceLooks::Draw(book);
    BoardLooks::Draw(book);
    EffectLooks::Draw(book);
    InterfaceLooks::Draw(book);
    TitleLooks::Draw(book);
    library.uiPixelsPerUnit = UI_PIXELS_PER_UNIT * scale;
    return book.Names();
}
