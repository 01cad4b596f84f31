// A review picture of every look: assembled pieces on both backdrops, then each look in a cell.
#pragma once

#include "engine/assets/Bitmap.h"

namespace engine {
class SpriteLibrary;
}

namespace lookstest {

// Lays out the looks in `library` (Looks::DrawAll must have run on it).
engine::Bitmap MakeContactSheet(const engine::SpriteLibrary& library);

}  // namespace lookstest
