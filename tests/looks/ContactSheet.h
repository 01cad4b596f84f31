// A review picture of every look: assembled pieces on both backdrops, then each look in a cell.
#pragma once

#include "engine/assets/Bitmap.h"

namespace lookstest {

// Lays out the looks currently in the sprite library (Looks::DrawAll must have run).
engine::Bitmap MakeContactSheet();

}  // namespace lookstest
