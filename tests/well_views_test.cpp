/*
 * Checks update_well_views, which derives several things in game from the well's filled cells and
 * the falling piece: counts in the front, side and floor projections, the layers in use, the top
 * of the shadow below the piece and the open_above marks. Each test starts from a 3 wide, 7 high,
 * 2 deep well made in SetUp. It then fills cells, places a one-cube piece directly in game and
 * calls update_well_views before reading the results. Going by the cases, the projections are
 * indexed front_counts[y][x], side_counts[y][z] and floor_counts[z][x], and the well is indexed
 * well[z][y][x].
 */
#include "core/game_setup.h"
#include "core/game_state.h"
#include "core/well_views.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// The sizes are set in game before allocate_well is called.
void make_well(int32_t w, int32_t h, int32_t d) {
    game.well_size_x = w;
    game.well_size_y = h;
    game.well_size_z = d;
    allocate_well();
}

// A one-cube falling piece at the given well cell.
void place_single_cube(int32_t x, int32_t y, int32_t z) {
    TPiece& piece = game.current_piece;
    // Resetting the whole piece first clears any position or shape left by an earlier test.
    piece = {};
    piece.size_x = piece.size_y = piece.size_z = 1;
    piece.cubes = make_grid3<TPieceCube>(1, 1, 1);
    piece.cubes[0][0][0].filled = true;
    piece.cubes[0][0][0].is_pivot = true;
    piece.pos_x = x;
    piece.pos_y = y;
    piece.pos_z = z;
}

void fill(int32_t x, int32_t y, int32_t z) { game.well[z][y][x].filled = true; }

class WellViews : public ::testing::Test {
protected:
    TTestWorld world;
    void SetUp() override { make_well(3, 7, 2); }
};

TEST_F(WellViews, CountsWellCellsInAllThreeProjections) {
    place_single_cube(-5, 20, 0); // outside: adds nothing
    fill(1, 0, 0);
    fill(1, 0, 1);
    fill(2, 3, 1);
    update_well_views();
    // The two cells at x 1, y 0 differ only in depth, so the front projection adds them into one
    // count.
    EXPECT_EQ(game.front_counts[0][1], 2);
    EXPECT_EQ(game.side_counts[0][0], 1);
    EXPECT_EQ(game.side_counts[0][1], 1);
    // The cell at x 2, z 1 has no other filled cell above it on the floor projection.
    EXPECT_EQ(game.floor_counts[1][2], 1);
    EXPECT_TRUE(game.layer_used[0]);
    EXPECT_FALSE(game.layer_used[1]);
    EXPECT_TRUE(game.layer_used[3]);
}

// Rows run 0 .. 6, so y 7 lies just above the top of the well and appears only in the floor
// projection.
TEST_F(WellViews, PieceCubeAboveTheTopCountsOnTheFloorOnly) {
    place_single_cube(0, 7, 1);
    update_well_views();
    EXPECT_EQ(game.floor_counts[1][0], 1);
    for (int32_t y = 0; y < 7; ++y) {
        EXPECT_EQ(game.front_counts[y][0], 0);
        EXPECT_EQ(game.side_counts[y][1], 0);
    }
    EXPECT_FALSE(game.layer_used[6]) << "the piece never marks a layer used";
}

TEST_F(WellViews, ShadowFindsTheHighestFilledCellBelowThePiece) {
    fill(1, 0, 0);
    fill(1, 2, 0);
    place_single_cube(1, 5, 0);
    update_well_views();
    // The piece covers column x 1, z 0; below its cube at y 5, the filled cells are at y 0 and y
    // 2, and the higher one wins.
    EXPECT_EQ(game.shadow_top[0][1], 2);
    EXPECT_EQ(game.shadow_top[0][0], -1) << "a column the piece does not cover";
    EXPECT_EQ(game.shadow_top[1][1], -1);

    place_single_cube(1, 12, 0); // far above the top: the search starts at the top layer
    update_well_views();
    EXPECT_EQ(game.shadow_top[0][1], 2);
}

TEST_F(WellViews, NoShadowDuringSlowReveal) {
    fill(1, 0, 0);
    place_single_cube(1, 5, 0);
    game.play_state = ps_slow_reveal;
    update_well_views();
    EXPECT_EQ(game.shadow_top[0][1], -1);
}

// In the column x 2, z 1, rows 0, 2 and 3 are filled and row 1 is empty, so only row 0 has a gap
// above it.
TEST_F(WellViews, OverhangMarksEveryCoveredCellWithAGapAbove) {
    place_single_cube(0, 6, 0);
    fill(2, 0, 1);
    fill(2, 2, 1);
    fill(2, 3, 1);
    update_well_views();
    EXPECT_TRUE(game.well[1][0][2].open_above);
    EXPECT_FALSE(game.well[1][2][2].open_above) << "the cell above is filled";
    EXPECT_FALSE(game.well[1][3][2].open_above) << "the topmost cell of the column";
}

// The first call counts the cell, and clearing it must remove that count on the next call; this
// shows no total is carried over between calls.
TEST_F(WellViews, RecomputesFromScratch) {
    fill(0, 0, 0);
    place_single_cube(2, 4, 1);
    update_well_views();
    game.well[0][0][0].filled = false;
    update_well_views();
    EXPECT_EQ(game.front_counts[0][0], 0);
    EXPECT_FALSE(game.layer_used[0]);
    EXPECT_EQ(game.front_counts[4][2], 1) << "the piece counted once, not twice";
}

} // namespace
