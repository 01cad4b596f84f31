// Tile geometry and resource names.
#include <gtest/gtest.h>

#include "core/rules/Proc.h"

namespace {

// Checks tile-to-position maths in both directions over the board, the aspect rate with a few
// derived constants, and resource names built from a stage number.
TEST(ProcTest, TilesMapToBoardCentredPositionsAndBack) {
    EXPECT_EQ(Proc::TileToPos(0, 0), (base::Vec2{-2.0f, -3.5f}));
    EXPECT_EQ(Proc::TileToPos(4, 7), (base::Vec2{2.0f, 3.5f}));
    EXPECT_EQ(Proc::PosToTile(2.0f, 3.5f), (Define::Tile{4, 7}));
    // The cell index runs row by row: with five tiles per row, cell 17 is tile (2, 3), centred at
    // (0, -0.5).
    for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) {
        const Define::Tile t{i % Define::STAGE_TILE_NUM_X, i / Define::STAGE_TILE_NUM_X};
        const base::Vec2 p = Proc::TileToPos(t.x, t.y);
        EXPECT_EQ(Proc::PosToTile(p.x, p.y), t);
    }
}

TEST(ProcTest, PositionToTileTruncatesTowardZero) {
    // -2.6 + 2 is -0.6 and truncates to 0, where rounding down would give -1.
    EXPECT_EQ(Proc::PosToTileX(-2.6f), 0);
    EXPECT_EQ(Proc::PosToTileX(-3.1f), -1);
}

TEST(ProcTest, AspectRateAndDerivedConstants) {
    EXPECT_FLOAT_EQ(Proc::GetAspectRate(1080, 1920), 1920.0f / 1080.0f);
    EXPECT_EQ(Define::MAX_TOTAL_STEP_SCORE, Define::STAGE_MAX_LEVEL * 100);
    EXPECT_FLOAT_EQ(Define::MIN_ASPECT_RATE, 1.7777778f);
}

TEST(ProcTest, MainStageResourceNamesHaveThreeDigits) {
    EXPECT_EQ(Proc::MainStageResourceName(0), "Prefabs/Stage/MainStage000");
    EXPECT_EQ(Proc::MainStageResourceName(1), "Prefabs/Stage/MainStage001");
    EXPECT_EQ(Proc::MainStageResourceName(100), "Prefabs/Stage/MainStage100");
}

}  // namespace
