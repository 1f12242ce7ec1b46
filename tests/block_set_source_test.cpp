/*
 * Checks the text form of a block set. A "piece NAME" line opens a piece and a "weight N" line
 * follows it. Then come pictures made of rows of # . @ and +, with a blank line between pictures.
 * Parsing yields pieces with sizes, a pivot, a weight and a flat cube list, and encode_block_set
 * turns them into the binary layout. Any mistake leaves no pieces and an error that names a line.
 */
#include "assets/block_set_source.h"

#include <gtest/gtest.h>

namespace {

TEST(BlockSetSource, PictureRowsRunDownTheHeightAndPicturesIntoTheDepth) {
    const TBlockSetSource set = parse_block_set_source("// a tee and a corner\n"
                                                       "piece T\nweight 7\n#@#\n.#.\n\n"
                                                       "piece corner\nweight 2\n#.\n##\n\n..\n#+\n");
    ASSERT_EQ(set.error, "");
    ASSERT_EQ(set.pieces.size(), 2u);
    const TSourcePiece& tee = set.pieces[0];
    EXPECT_EQ(tee.name, "T");
    EXPECT_EQ(tee.weight, 7);
    EXPECT_EQ((std::array{tee.size_x, tee.size_y, tee.size_z}), (std::array{3, 2, 1}));
    EXPECT_EQ((std::array{tee.pivot_x, tee.pivot_y, tee.pivot_z}), (std::array{1, 1, 0}));
    // Cubes run x fastest, then y, then z: the lower row ".#." gives 0 1 0 and the upper "#@#"
    // gives 1 1 1, so @ is both a cube and the pivot at (1, 1, 0).
    EXPECT_EQ(tee.cubes, (std::vector<uint8_t>{0, 1, 0, 1, 1, 1})); // y = 0 (the lower row) first
    const TSourcePiece& corner = set.pieces[1];
    EXPECT_EQ((std::array{corner.size_x, corner.size_y, corner.size_z}), (std::array{2, 2, 2}));
    EXPECT_EQ((std::array{corner.pivot_x, corner.pivot_y, corner.pivot_z}), (std::array{1, 0, 1}));
    // The second picture is z = 1; its "+" at x = 1 of the lower row sets pivot (1, 0, 1) yet
    // stores 0 there, so + marks the pivot on an empty place.
    EXPECT_EQ(corner.cubes, (std::vector<uint8_t>{1, 1, 1, 0, 1, 0, 0, 0}));
}

TEST(BlockSetSource, WithoutMarkThePieceTurnsAboutItsMiddle) {
    // The row ends in \r\n, so the carriage return must not count as a row character; with four
    // cubes and no mark the pivot lands at x = 1.
    const TBlockSetSource set = parse_block_set_source("piece I\nweight 1\n####\r\n");
    ASSERT_EQ(set.error, "");
    EXPECT_EQ((std::array{set.pieces[0].pivot_x, set.pieces[0].pivot_y, set.pieces[0].pivot_z}),
              (std::array{1, 0, 0}));
}

TEST(BlockSetSource, EncodesTheFileLayout) {
    const TBlockSetSource set = parse_block_set_source("piece\nweight 3\n@#\n");
    ASSERT_EQ(set.error, "");
    // Little-endian int32 piece count 1, sizes 2 1 1, pivot 0 0 0 and weight 3, then one byte per
    // cube.
    EXPECT_EQ(encode_block_set(set.pieces),
              (std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 1}));
}

struct TBadSource {
    const char* text;
    const char* error;
};

TEST(BlockSetSource, MistakesNameTheirLine) {
    const TBadSource cases[] = {
        {"", "line 1: the set needs at least one piece with a weight above 0"},
        {"piece a\nweight 0\n#\n", "line 4: the set needs at least one piece with a weight above 0"},
        {"#\n", "line 1: cubes outside a piece (start it with a line \"piece NAME\")"},
        {"weight 3\n", "line 1: a weight line outside a piece"},
        {"piece a\n#\n", "line 1: piece a has no weight line"},
        {"piece a\nweight 1\n", "line 1: piece a has no picture of its cubes"},
        {"piece a\nweight -1\n#\n", "line 2: the weight must be a whole number from 0 to 1000"},
        {"piece a\nweight 1001\n#\n", "line 2: the weight must be a whole number from 0 to 1000"},
        {"piece a\nweight x\n#\n", "line 2: the weight must be a whole number from 0 to 1000"},
        {"piece a\nweight 1\n#\nweight 2\n", "line 4: the weight must come before the pictures"},
        {"piece a\nweight 1\n#x#\n", "line 3: a row of cubes holds only # . @ and +"},
        {"piece a\nweight 1\n ##\n", "line 3: a row of cubes holds only # . @ and +"},
        {"piece a\nweight 1\n##\n#\n", "line 1: the rows of piece a differ in length"},
        {"piece a\nweight 1\n##\n##\n\n##\n", "line 1: the pictures of piece a differ in height"},
        {"piece a\nweight 1\n@@\n", "line 1: piece a marks more than one place to turn about"},
        {"piece a\nweight 1\n.+\n", "line 1: piece a has no cube"},
        {"piece\nweight 1\n################\n", "line 1: a piece is larger than 15 cubes in some direction"},
    };
    for (const TBadSource& c : cases) {
        const TBlockSetSource set = parse_block_set_source(c.text);
        EXPECT_EQ(set.error, c.error) << c.text;
        EXPECT_TRUE(set.pieces.empty()) << c.text;
    }
}

} // namespace
