// What the depth aids read from the well: buried holes, layer counts, the piece's lowest layer.
#include "core/depth_aids.h"
#include "core_fixtures.h"

#include <gtest/gtest.h>

namespace {

struct DepthAids : testing::Test {
    DepthAids() { make_test_well(3, 6, 2); }
};

// One column (x 1, z 1) of a 3 x 6 x 2 well, filled where the text says #, bottom first.
TEST_F(DepthAids, BuriedHolesAreTheEmptyCellsBelowAColumnsTopmostCube) {
    const struct {
        const char* column;
        std::vector<int32_t> holes; // layers
    } cases[] = {
        {"......", {}},     {"###...", {}}, {"#.#...", {1}}, {"..#...", {0, 1}}, {".....#", {0, 1, 2, 3, 4}},
        {"#.#.#.", {1, 3}}, {"######", {}},
    };
    for (const auto& c : cases) {
        make_test_well(3, 6, 2);
        fill_cell(0, 4, 0); // a column of its own elsewhere, with holes 0..3
        for (int32_t y = 0; y < 6; ++y)
            if (c.column[y] == '#') fill_cell(1, y, 1);
        std::vector<TWellIndex> want;
        for (int32_t y = 0; y < 4; ++y)
            want.push_back({0, y, 0});
        for (int32_t y : c.holes)
            want.push_back({1, y, 1});
        EXPECT_EQ(find_buried_holes(game.well), want) << c.column;
    }
}

TEST_F(DepthAids, LayerCountsCountEachLayersFilledCells) {
    fill_layer(0);
    fill_layer(1, {{1, 1, 0}});
    fill_cell(2, 4, 1);
    EXPECT_EQ(count_layer_cells(game.well), (std::vector<int32_t>{6, 5, 0, 0, 1, 0}));
    // The gap in layer 1 is open above; the two cells under (2, 4, 1) are not.
    EXPECT_EQ(find_buried_holes(game.well), (std::vector<TWellIndex>{{2, 2, 1}, {2, 3, 1}}));
}

TEST(DepthAidsRules, AFullButOneLayerLacksExactlyOneCell) {
    EXPECT_TRUE(layer_full_but_one(24, 25));
    EXPECT_TRUE(layer_full_but_one(2, 3));
    for (int32_t filled : {0, 23, 25})
        EXPECT_FALSE(layer_full_but_one(filled, 25)) << filled;
}

TEST_F(DepthAids, LowestCubeLayerIsTheLowestFilledCubeOfThePiece) {
    // Cubes at piece rows 1 and 2 only; the pivot's row 2 sits at well layer 4.
    place_falling(make_piece({{0, 2, 0}, {0, 1, 0}, {1, 2, 0}}, {0, 2, 0}), 1, 4, 0);
    EXPECT_EQ(lowest_cube_layer(game.current_piece), 3);
    game.current_piece.pos_y = 1;
    EXPECT_EQ(lowest_cube_layer(game.current_piece), 0);
}

} // namespace
