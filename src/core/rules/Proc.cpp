// Tile geometry.
#include "core/rules/Proc.h"

#include <cstdio>

namespace Proc {

// Converts between tiles and positions one unit apart, with the board centred on the origin: x 0
// to 4 becomes -2 to 2, and y 0 to 7 becomes -3.5 to 3.5. It also computes the screen aspect and
// board resource names.
float TileToPosX(int x) { return static_cast<float>(x) + (Define::STAGE_TILE_NUM_X - 1) * -0.5f; }
float TileToPosY(int y) { return static_cast<float>(y) + (Define::STAGE_TILE_NUM_Y - 1) * -0.5f; }
base::Vec2 TileToPos(int x, int y) { return {TileToPosX(x), TileToPosY(y)}; }
// The cast truncates toward zero, as the board's creation steps expect.
int PosToTileX(float x) { return static_cast<int>(x + (Define::STAGE_TILE_NUM_X - 1) * 0.5f); }
int PosToTileY(float y) { return static_cast<int>(y + (Define::STAGE_TILE_NUM_Y - 1) * 0.5f); }
Define::Tile PosToTile(float x, float y) { return {PosToTileX(x), PosToTileY(y)}; }

float GetAspectRate(int screenWidth, int screenHeight) {
    return static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
}

std::string MainStageResourceName(int level) {
    // Level 7 becomes 007. An int of 32 bits needs at most 11 characters and the terminator, so 16
    // bytes suffice.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", level);
    return std::string(Define::RES_MAIN_STAGE) + digits;
}

}  // namespace Proc
