// Procedures shared across the game: tile geometry and the screen aspect. The text rules
// add to this namespace in editor/TextRules.h.
#pragma once

#include <string>

#include "base/Math.h"
#include "core/rules/Define.h"

namespace Proc {

float TileToPosX(int x);
float TileToPosY(int y);
base::Vec2 TileToPos(int x, int y);
int PosToTileX(float x);
int PosToTileY(float y);
Define::Tile PosToTile(float x, float y);
// Screen height over width, both in pixels; the caller measures the screen, so the rules need no window.
float GetAspectRate(int screenWidth, int screenHeight);
// Resource name of a built-in board: RES_MAIN_STAGE and the level with at least three digits.
std::string MainStageResourceName(int level);

}  // namespace Proc
