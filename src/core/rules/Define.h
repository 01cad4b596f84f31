// Game-wide constants: board size, level numbers, resource names, depths and shared limits.
#pragma once

#include <cstdint>

namespace Define {

// Gives the rest of the game one shared set of fixed values, from the board's size and level
// numbers to limits, resource names and drawing depths, together with the Tile pair that names a
// board position and compares by value. Some constants are derived from others, so a change to the
// board size or the level count carries through to them.
struct Tile {
    int32_t x = 0;
    int32_t y = 0;
    constexpr Tile() = default;
    constexpr Tile(int32_t _x, int32_t _y) : x(_x), y(_y) {}
    friend constexpr bool operator==(Tile, Tile) = default;
};

inline constexpr int32_t STAGE_TILE_NUM_X = 5;
inline constexpr int32_t STAGE_TILE_NUM_Y = 8;
// 5 * 8 = 40 cells. Layouts store them row by row, so index 7 is x 7 % 5 = 2, y 7 / 5 = 1;
// changing either dimension changes what stored layouts mean.
inline constexpr int32_t STAGE_CELL_NUM = STAGE_TILE_NUM_X * STAGE_TILE_NUM_Y;
inline constexpr int32_t STAGE_MAX_LEVEL = 100;
// Special levels are 0 or below, so they cannot collide with the stage list, whose parser accepts
// 1 to 100.
inline constexpr int32_t STAGE_TITLE_LEVEL = 0;
inline constexpr int32_t STAGE_MENU_LEVEL = -1;
inline constexpr int32_t STAGE_CLEAR_LEVEL = -2;
inline constexpr int32_t STAGE_EDIT_LEVEL = -3;
inline constexpr int32_t STAGE_WORLD_LEVEL = -4;
inline constexpr int32_t STAGE_TEST_PLAY_LEVEL = -5;

// A stage counts in the total with at most this many steps.
inline constexpr int32_t MAX_STAGE_STEP_SCORE = 100;
inline constexpr int32_t MAX_TOTAL_STEP_SCORE = STAGE_MAX_LEVEL * MAX_STAGE_STEP_SCORE;
// Actions (swipes, switches, undos) a stage's recorded clear may hold: a clear counted in full has
// at most MAX_STAGE_STEP_SCORE swipes, each with at most one switch before it and one undo after.
inline constexpr int32_t MAX_STAGE_MOVE_ACTIONS = 3 * MAX_STAGE_STEP_SCORE;
inline constexpr int32_t MAX_NAME_LENGTH = 12;
inline constexpr int32_t MAX_RANKING_LIST = 100;
inline constexpr int32_t MAX_WORLD_LIST = 100;
inline constexpr int32_t MAX_WORLD_LIST_LOCAL = 20;
inline constexpr int32_t RECOMMEND_TRY_RATE = 1;
inline constexpr int32_t RECOMMEND_LIKE_RATE = 5;
inline constexpr int32_t UNLOCK_WORLD_LEVEL = 35;
inline constexpr int32_t UNLOCK_EDIT_LEVEL = 50;
inline constexpr int32_t SHOW_REVIEW_BASE_LEVEL = 80;
inline constexpr int32_t SHOW_REVIEW_WORLD_CLEAR = 30;
inline constexpr int32_t WORLD_MARK_MAX_NUM = 20;
inline constexpr int32_t EDIT_SLOT_NUM = 30;
inline constexpr int32_t EDIT_TEMPLATE_MAX_NUM = 50;
inline constexpr int32_t EDIT_STAGE_CODE_LENGTH = 6;
inline constexpr int32_t EDIT_STAGE_NAME_LENGTH = 20;

inline constexpr const char* TAG_UI_OBJECT = "UiObject";
// A prefix: MainStageResourceName appends the level digits.
inline constexpr const char* RES_MAIN_STAGE = "Prefabs/Stage/MainStage";
inline constexpr const char* RES_MASTERS = "Masters/";
inline constexpr const char* RES_HELP_IMAGE = "Sprites/Help/help_";

inline constexpr float CAMERA_BASE_X = 3.6f;
// Height over width, as GetAspectRate returns it. The float literals matter, since 16 / 9 in
// integers would be 1.
inline constexpr float MIN_ASPECT_RATE = 16.0f / 9.0f;

// Depths rise from the camera to the background. Several screens share -20, so these values alone
// do not order them.
inline constexpr float Z_ORDER_CAMERA = -100.0f;
inline constexpr float Z_ORDER_UI_SCREEN = -90.0f;
inline constexpr float Z_ORDER_UI_WINDOW = -50.0f;
inline constexpr float Z_ORDER_UI_CLEAR = -30.0f;
inline constexpr float Z_ORDER_UI_TITLE = -20.0f;
inline constexpr float Z_ORDER_UI_MENU = -20.0f;
inline constexpr float Z_ORDER_UI_EDIT = -20.0f;
inline constexpr float Z_ORDER_MAIN_STAGE = 0.0f;
inline constexpr float Z_ORDER_STAGE_EFFECT = 5.0f;
inline constexpr float Z_ORDER_GROUND = 10.0f;
inline constexpr float Z_ORDER_UI_PLAY = 50.0f;
inline constexpr float Z_ORDER_BACKGROUND = 100.0f;

}  // namespace Define
