/*
 * Checks piece geometry, placement and spawning against the global game state that TTestWorld and
 * the fixture helpers set up. An asymmetric five-cube piece runs through transform_cubes
 * operations 1 to 9, whose results take_cube_array writes back, and compute_edges outlines pieces
 * of one, two, three and eight cubes. find_placement is tried against walls and filled cells.
 * use_block_set fills game.block_set and its weighted draw_table before spawn_piece is called,
 * with spawn_piece(0) drawing a piece and spawn_piece(2) putting in a bomb.
 */
#include "base/random.h"
#include "core/messages.h"
#include "core/pieces.h"
#include "core_fixtures.h"

#include <gtest/gtest.h>
#include <set>

namespace {

class Pieces : public ::testing::Test {
  protected:
    TTestWorld world;
    void SetUp() override { use_default_keys_and_sounds(); }
};

// A 2 x 3 x 4 piece with a few cubes; the pivot marks the cube at (1, 0, 2).
TPiece asymmetric_piece() {
    return make_piece({{1, 0, 2}, {0, 0, 0}, {0, 1, 0}, {0, 2, 3}, {1, 2, 1}}, {1, 0, 2});
}

// Walks the grid layer by layer and row by row, counting filled cubes, so a transform that drops
// or duplicates a cube shows up as a count other than 5.
int32_t cube_count(const TGrid3<TPieceCube>& cubes) {
    int32_t count = 0;
    for (const auto& layer : cubes)
        for (const auto& row : layer)
            for (const TPieceCube& cube : row)
                count += cube.filled ? 1 : 0;
    return count;
}

TEST_F(Pieces, EveryOperationMovesCubesWhereItsFormulaSays) {
    struct TCase {
        int32_t operation;
        TCell sizes, marked;
    };
    // Each case gives the result's sizes and where the pivot lands. Operation 1 gives sizes 2 x 4
    // x 3 and sends (1, 0, 2) to (1, 2, 2), so new y is old z and new z is 2 minus old y.
    // Operations 7, 8 and 9 keep the sizes and mirror one axis, e.g. 9 sends z 2 to 3 - 2 = 1.
    const TCase cases[] = {
        {1, {2, 4, 3}, {1, 2, 2}}, {2, {2, 4, 3}, {1, 1, 0}}, {3, {4, 3, 2}, {1, 0, 1}},
        {4, {4, 3, 2}, {2, 0, 0}}, {5, {3, 2, 4}, {0, 0, 2}}, {6, {3, 2, 4}, {2, 1, 2}},
        {7, {2, 3, 4}, {0, 0, 2}}, {8, {2, 3, 4}, {1, 2, 2}}, {9, {2, 3, 4}, {1, 0, 1}},
    };
    const TPiece piece = asymmetric_piece();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.operation);
        const TCubeArray result = transform_cubes(piece, c.operation);
        EXPECT_EQ((TCell{result.size_x, result.size_y, result.size_z}), c.sizes);
        EXPECT_EQ((TCell{result.pivot_x, result.pivot_y, result.pivot_z}), c.marked);
        // The grid is indexed z, then y, then x, hence the reversed order of marked.
        EXPECT_TRUE(result.cubes[c.marked[2]][c.marked[1]][c.marked[0]].filled);
        EXPECT_EQ(cube_count(result.cubes), 5);
    }
}

TEST_F(Pieces, TurnsUndoEachOtherAndMirrorsUndoThemselves) {
    const TPiece piece = asymmetric_piece();
    // Operations 1 and 2, 3 and 4, and 5 and 6 undo each other, while 7, 8 and 9 each undo
    // themselves; the cube set after the pair must equal the start.
    const std::pair<int32_t, int32_t> pairs[] = {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {5, 6},
                                                 {6, 5}, {7, 7}, {8, 8}, {9, 9}};
    for (auto [first, second] : pairs) {
        TPiece turned = piece;
        take_cube_array(turned, transform_cubes(turned, first));
        take_cube_array(turned, transform_cubes(turned, second));
        EXPECT_EQ(turned.size_x, piece.size_x);
        EXPECT_EQ(piece_cells(turned), piece_cells(piece)) << first << " then " << second;
    }
    // Four turns by operation 3 must also bring the piece back.
    TPiece four_turns = piece;
    for (int32_t i = 0; i < 4; ++i)
        take_cube_array(four_turns, transform_cubes(four_turns, 3));
    EXPECT_EQ(piece_cells(four_turns), piece_cells(piece));
}

TEST_F(Pieces, EdgesAreOutlinedExceptWhereTheSurfaceRunsOnOrInside) {
    TPiece single = make_piece({{0, 0, 0}}, {0, 0, 0});
    // A lone cube has nothing beside it, so all twelve of its edges are outlined.
    compute_edges(single);
    for (bool edge : single.cubes[0][0][0].edges)
        EXPECT_TRUE(edge);

    // Two cubes along x: the four edges around the shared face run on flat.
    TPiece pair = make_piece({{0, 0, 0}, {1, 0, 0}}, {0, 0, 0});
    compute_edges(pair);
    // Edge indices 1, 5, 9 and 10 are the ones the two-cube case expects to run on flat; every
    // other edge of the first cube stays outlined.
    const std::set<size_t> flat = {1, 5, 9, 10};
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(pair.cubes[0][0][0].edges[i], flat.count(i) == 0) << i;

    // An L: the concave edge stays outlined, the edge under it runs flat.
    TPiece ell = make_piece({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, 0});
    compute_edges(ell);
    EXPECT_TRUE(ell.cubes[0][0][1].edges[7]);
    EXPECT_FALSE(ell.cubes[0][0][1].edges[3]);

    // A 2 x 2 x 2 block: edges inside it are not outline edges.
    std::vector<TCell> block;
    for (int32_t i = 0; i < 8; ++i)
        block.push_back({i & 1, (i >> 1) & 1, (i >> 2) & 1});
    TPiece cube = make_piece(block, {0, 0, 0});
    compute_edges(cube);
    EXPECT_FALSE(cube.cubes[0][0][0].edges[5]);
    EXPECT_TRUE(cube.cubes[0][0][0].edges[3]);
    EXPECT_FALSE(cube.cubes[0][0][0].edges[0]); // runs on flat along the bottom face
}

TEST_F(Pieces, PlacementNudgesUpToTwoCellsOffAWall) {
    make_test_well(5, 10, 5);
    // With the pivot at the rod's first cube and pos_x 4, the cubes would sit at x 4..6; a shift
    // of -2 brings them to 2..4, the last columns of the well.
    TPiece rod = make_piece({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 0, 0});
    rod.pos_x = 4;
    rod.pos_z = 2;
    const TCubeArray cubes = transform_cubes(rod, 0); // unchanged
    int32_t dx = 0, dz = 0;
    ASSERT_TRUE(find_placement(cubes, rod, true, dx, dz));
    EXPECT_EQ(dx, -2);
    EXPECT_EQ(dz, 0);

    // Four cubes from x 4 would need a shift of -3, more than the two cells placement tries, so it
    // fails.
    TPiece long_rod = make_piece({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 0, 0});
    long_rod.pos_x = 4;
    EXPECT_FALSE(find_placement(transform_cubes(long_rod, 0), long_rod, true, dx, dz));
}

TEST_F(Pieces, OverlapFailsWithoutANudgeUnlessFilledCellsAreIgnored) {
    make_test_well(5, 10, 5);
    // The one cube sits exactly on the filled cell; passing false for the filled-cell check lets
    // placement succeed where true fails.
    fill_cell(2, 3, 2);
    TPiece single = make_piece({{0, 0, 0}}, {0, 0, 0});
    single.pos_x = 2;
    single.pos_y = 3;
    single.pos_z = 2;
    int32_t dx = 0, dz = 0;
    EXPECT_FALSE(find_placement(transform_cubes(single, 0), single, true, dx, dz));
    EXPECT_TRUE(find_placement(transform_cubes(single, 0), single, false, dx, dz));
}

// Each piece index goes into draw_table once per unit of its weight, so a weight of 0 means the
// piece is never drawn and an empty set leaves the table empty.
void use_block_set(std::vector<TPiece> pieces) {
    game.block_set = std::move(pieces);
    game.draw_table.clear();
    for (size_t i = 0; i < game.block_set.size(); ++i)
        for (int32_t w = 0; w < game.block_set[i].weight; ++w)
            game.draw_table.push_back(static_cast<int32_t>(i));
}

TEST_F(Pieces, StraightRodStandsUpInANarrowWellAndLiesAnyWayInAWideOne) {
    use_block_set({make_piece({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, {0, 0, 1}, false)});
    make_test_well(3, 10, 3);
    game.game_in_progress = true;
    // The rod lying down would be 4 cells long in a 3-wide well, so each of the 30 spawns must
    // stand it up with size_y 4 and exactly one pivot mark.
    for (int32_t i = 0; i < 30; ++i) {
        spawn_piece(0);
        const TPiece& next = game.next_piece;
        ASSERT_EQ(next.size_y, 4);
        EXPECT_EQ(pivot_marks(next), 1);
        EXPECT_TRUE(next.cubes[next.pivot_z][next.pivot_y][next.pivot_x].is_pivot);
        for (const TCell& c : piece_cells(next))
            EXPECT_TRUE(column_inside_well(c[0], c[2]));
    }
    make_test_well(4, 10, 4);
    std::set<TCell> orientations;
    // A 4-wide well takes the rod along any of the three axes; 60 spawns are expected to show all
    // three orientations.
    for (int32_t i = 0; i < 60; ++i) {
        spawn_piece(0);
        orientations.insert({game.next_piece.size_x, game.next_piece.size_y, game.next_piece.size_z});
        for (const TCell& c : piece_cells(game.next_piece))
            EXPECT_TRUE(column_inside_well(c[0], c[2]));
    }
    EXPECT_EQ(orientations.size(), 3u);
}

TEST_F(Pieces, NextPieceTakesOneDrawnColourAndTheLevelSpeed) {
    use_block_set({make_piece({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {1, 0, 0}, false)});
    make_test_well(5, 10, 5);
    game.level_look.fall_interval = 40;
    spawn_piece(0);
    std::set<int32_t> colours;
    for (const auto& layer : game.next_piece.cubes)
        for (const auto& row : layer)
            for (const TPieceCube& cube : row)
                if (cube.filled) colours.insert(cube.colour);
    EXPECT_EQ(colours.size(), 1u);
    EXPECT_EQ(game.next_piece.fall_interval, 40);
    EXPECT_EQ(game.next_piece.fall_countdown, 40);
    EXPECT_EQ(game.next_piece.kind, 0);
    // The block-set template's cube at the pivot position stays unmarked, so spawning marks the
    // pivot only on its copy.
    EXPECT_TRUE(game.block_set[0].cubes[0][0][1].filled && !game.block_set[0].cubes[0][0][1].is_pivot);
}

TEST_F(Pieces, APieceThatFitsNoOrientationEndsTheGameInsteadOfHanging) {
    std::vector<TCell> square;
    // A flat 4 x 4 square fits a 3 x 3 well in no orientation; spawning must end the game and set
    // game_over_pending rather than keep searching.
    for (int32_t x = 0; x < 4; ++x)
        for (int32_t z = 0; z < 4; ++z)
            square.push_back({x, 0, z});
    use_block_set({make_piece(square, {0, 0, 0}, false)});
    make_test_well(3, 10, 3);
    game.game_in_progress = true;
    spawn_piece(0);
    EXPECT_FALSE(game.game_in_progress);
    EXPECT_TRUE(game.game_over_pending);
}

TEST_F(Pieces, EmptyDrawTableEndsTheGameWithoutDrawing) {
    make_test_well(3, 10, 3);
    game.game_in_progress = true;
    use_block_set({});
    // With no pieces the draw table is empty, and spawn_piece ends the game instead of drawing
    // from it.
    spawn_piece(0);
    EXPECT_FALSE(game.game_in_progress);
}

TEST_F(Pieces, EntryTestLooksOnlyAtTheLowestCubeLayerAgainstTheTopLayer) {
    use_block_set({make_piece({{0, 0, 0}}, {0, 0, 0}, false)});
    make_test_well(3, 7, 3);
    // The filled cell sits in the well's top layer, y 6 of a well 7 cells high.
    fill_cell(1, 6, 1);
    // Lowest layer free above the filled column, a higher cube over it: the piece may enter.
    TPiece step = make_piece({{0, 0, 1}, {0, 1, 1}, {1, 1, 1}}, {0, 0, 1});
    step.pos_x = 0;
    step.pos_y = 6;
    step.pos_z = 1;
    game.next_piece = step;
    game.game_in_progress = true;
    spawn_piece(0);
    EXPECT_TRUE(game.game_in_progress);

    step.pos_x = 1;
    game.next_piece = step;
    spawn_piece(0);
    EXPECT_FALSE(game.game_in_progress);
}

TEST_F(Pieces, APieceReachingBelowTheTopOntoABlockCannotEnter) {
    use_block_set({make_piece({{0, 0, 0}}, {0, 0, 0}, false)});
    make_test_well(3, 7, 3);
    fill_cell(1, 5, 1);
    // With pivot y 6 the lower cube reaches y 5, the filled cell, so entry fails even though the
    // top layer there is free.
    TPiece rod = make_piece({{0, 0, 0}, {0, 1, 0}}, {0, 1, 0}); // turned so its pivot is on top
    rod.pos_x = 1;
    rod.pos_y = 6;
    rod.pos_z = 1;
    game.next_piece = rod;
    game.game_in_progress = true;
    spawn_piece(0);
    EXPECT_FALSE(game.game_in_progress);
}

TEST_F(Pieces, BombReplacesTheNextPieceAndIsAnnouncedWhenItFalls) {
    use_block_set({make_piece({{0, 0, 0}, {1, 0, 0}}, {0, 0, 0}, false)});
    make_test_well(5, 10, 5);
    spawn_piece(0);
    message_lines.message_text.clear();
    // The bomb replaces only next_piece, a one-cell piece marked as pivot, and no message appears
    // until it moves into current_piece on the next spawn.
    spawn_piece(2);
    EXPECT_EQ(game.next_piece.kind, 2);
    EXPECT_EQ(game.next_piece.size_x * game.next_piece.size_y * game.next_piece.size_z, 1);
    EXPECT_TRUE(game.next_piece.cubes[0][0][0].is_pivot);
    EXPECT_EQ(message_lines.message_text, "");
    spawn_piece(0);
    EXPECT_EQ(game.current_piece.kind, 2);
    EXPECT_EQ(message_lines.message_text, "WARNING! A BIG BOMB!");
}

} // namespace
