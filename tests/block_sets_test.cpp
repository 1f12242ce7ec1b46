/*
 * Tests reading binary .zkloc block sets from the Klocki folder. read_block_set_file parses and
 * validates a file into pieces. load_block_set installs those pieces in game.block_set and builds
 * game.draw_table with one entry per unit of weight. block_set_fits checks the drawable pieces
 * against the well settings, and list_block_sets gathers the set names. A file is a little-endian
 * int32 piece count, then per piece three sizes, a pivot, a weight and size_x * size_y * size_z
 * cube bytes.
 */
#include "core/block_sets.h"
#include "core_fixtures.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Each test gets a fresh world and a game folder to write set files into.
class BlockSets : public ::testing::Test {
  protected:
    TTestWorld world;
    TGameFolder folder;
};

// Little-endian int32 values followed by `cube_bytes` bytes of 1.
std::vector<uint8_t> file_of(const std::vector<int32_t>& values, size_t cube_bytes = 0) {
    TByteWriter writer;
    for (int32_t value : values)
        writer.write_i32(value);
    for (size_t i = 0; i < cube_bytes; ++i)
        writer.write_u8(1);
    return writer.bytes;
}

std::vector<uint8_t> joined(std::vector<uint8_t> first, const std::vector<uint8_t>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(BlockSets, ReadsPiecesAsStoredWithAnyNonZeroByteFilled) {
    // First piece: count 2, sizes 2 1 1, pivot (1, 0, 0), weight 3, then cube bytes 0 and 7; the 7
    // shows any non-zero byte fills a cube.
    std::vector<uint8_t> bytes = file_of({2, 2, 1, 1, 1, 0, 0, 3}, 0);
    bytes.insert(bytes.end(), {0, 7});
    // Second piece: sizes 1 1 2, pivot z = 1, weight -4 and two filled cubes.
    const std::vector<uint8_t> second = file_of({1, 1, 2, 0, 0, 1, -4}, 2);
    bytes.insert(bytes.end(), second.begin(), second.end());
    folder.add_block_set("pair", bytes);

    const TBlockSetFile file = read_block_set_file("Klocki/pair.zkloc");
    EXPECT_EQ(file.problem, "");
    ASSERT_EQ(file.pieces.size(), 2u);
    const TPiece& first = file.pieces[0];
    EXPECT_EQ((TCell{first.size_x, first.size_y, first.size_z}), (TCell{2, 1, 1}));
    EXPECT_EQ(first.pivot_x, 1);
    EXPECT_EQ(first.weight, 3);
    EXPECT_FALSE(first.cubes[0][0][0].filled);
    EXPECT_TRUE(first.cubes[0][0][1].filled);
    // The pivot lives in pivot_x and friends; the cube at that place is not flagged.
    EXPECT_FALSE(first.cubes[0][0][1].is_pivot);
    EXPECT_EQ(file.pieces[1].pivot_z, 1);

    EXPECT_EQ(load_block_set("pair"), TBlockSetRefusal::none);
    EXPECT_EQ(game.block_set.size(), 2u);
    // Weight 3 gives piece 0 three entries, so draws are in proportion to weight.
    EXPECT_EQ(game.draw_table, (std::vector<int32_t>{0, 0, 0})); // weight -4 gives no entry
}

TEST_F(BlockSets, PiecesNeverDrawnMayBeEmptyOrHaveTheirPivotAnywhere) {
    // A 0-by-64-by-1 piece with pivot (5, 5, 5) and weight 0 passes because it is never drawn; it
    // has no cube bytes at all.
    std::vector<uint8_t> bytes = file_of({3, 0, 64, 1, 5, 5, 5, 0});
    // The second piece has a pivot outside its 2-by-1-by-1 box and weight -2; the third, one cube
    // with weight 2, is the only drawable piece.
    bytes = joined(bytes, file_of({2, 1, 1, -1, 9, 0, -2}, 2));
    bytes = joined(bytes, file_of({1, 1, 1, 0, 0, 0, 2}, 1));
    folder.add_block_set("spare", bytes);
    EXPECT_EQ(read_block_set_file("Klocki/spare.zkloc").problem, "");
    load_block_set("spare");
    ASSERT_EQ(game.block_set.size(), 3u);
    EXPECT_TRUE(game.block_set[0].cubes.empty()); // no rows kept for a piece without cubes
    EXPECT_EQ(game.draw_table, (std::vector<int32_t>{2, 2}));
    settings.well_width = settings.well_depth = 1;
    EXPECT_TRUE(block_set_fits()); // the unused 2-wide piece still passes: it fits along y
}

TEST_F(BlockSets, DamagedFilesAreRefusedWithAProblemAndNeverOverread) {
    // The largest int32, used to push counts, sizes and summed weights past any bound.
    const int32_t big = 0x7fffffff;
    struct TCase {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t sound_pieces;
    };
    // Every case is refused as damaged; sound_pieces counts the pieces read whole before the
    // damage, as one in "second piece cut short". "weights beyond any table" sums two largest
    // int32 weights, and "larger than any block set" follows a complete 64-cube piece with a
    // mebibyte of extra bytes.
    const TCase cases[] = {
        {"empty file", {}, 0},
        {"count cut short", {1, 0}, 0},
        {"negative count", file_of({-1}), 0},
        {"count beyond the file", file_of({big, 1, 1, 1, 0, 0, 0, 1}, 1), 0},
        {"zero size", file_of({1, 0, 1, 1, 0, 0, 0, 1}, 4), 0},
        {"negative size", file_of({1, 1, -3, 1, 0, 0, 0, 1}, 4), 0},
        {"size above 64", file_of({1, 65, 1, 1, 0, 0, 0, 1}, 65), 0},
        {"huge sizes", file_of({1, big, big, big, 0, 0, 0, 1}, 4), 0},
        {"pivot outside", file_of({1, 2, 1, 1, 2, 0, 0, 1}, 2), 0},
        {"negative pivot", file_of({1, 1, 1, 1, 0, -1, 0, 1}, 1), 0},
        {"header cut short", file_of({1, 1, 1, 1, 0}), 0},
        {"cubes cut short", file_of({1, 64, 64, 64, 0, 0, 0, 1}, 100), 0},
        {"second piece cut short",
         joined(file_of({2, 1, 1, 1, 0, 0, 0, 1}, 1), file_of({5, 5, 5, 0, 0, 0, 1}, 1)), 1},
        {"weights beyond any table", file_of({2, 1, 1, 1, 0, 0, 0, big, 1, 1, 1, 1, 0, 0, 0, big, 1}), 0},
        {"drawable piece without cubes", file_of({1, 1, 1, 1, 0, 0, 0, 1, 0}), 0},
        {"larger than any block set",
         joined(file_of({1, 64, 64, 64, 0, 0, 0, 1}), std::vector<uint8_t>(1 << 20, 1)), 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The same name is rewritten for each case, so every read sees only this case's bytes.
        folder.add_block_set("bad", c.bytes);
        const TBlockSetFile file = read_block_set_file("Klocki/bad.zkloc");
        EXPECT_NE(file.problem, "");
        EXPECT_EQ(file.refusal, TBlockSetRefusal::damaged);
        EXPECT_EQ(file.pieces.size(), c.sound_pieces);
        // The load must report the same refusal and clear whatever an earlier case installed.
        EXPECT_EQ(load_block_set("bad"), TBlockSetRefusal::damaged);
        EXPECT_TRUE(game.block_set.empty());
        EXPECT_TRUE(game.draw_table.empty());
        EXPECT_FALSE(block_set_fits());
    }
}

TEST_F(BlockSets, MissingFileLeavesNothingToDraw) {
    // Stale pieces and table entries are set first so the test shows that a failed load clears the
    // table.
    game.block_set = {make_piece({{0, 0, 0}}, {0, 0, 0})};
    game.draw_table = {0, 0};
    EXPECT_NE(read_block_set_file("Klocki/none.zkloc").problem, "");
    EXPECT_EQ(load_block_set("none"), TBlockSetRefusal::unreadable);
    EXPECT_TRUE(game.draw_table.empty());
    EXPECT_FALSE(block_set_fits());
}

TEST_F(BlockSets, ASoundSetWithNothingToDrawIsRefusedAsEmpty) {
    // A file with zero pieces and a file whose only piece weighs 0 both read without damage, yet
    // loading refuses them as nothing_to_draw.
    for (const std::vector<uint8_t>& bytes : {file_of({0}), file_of({1, 1, 1, 1, 0, 0, 0, 0}, 1)}) {
        folder.add_block_set("idle", bytes);
        EXPECT_EQ(read_block_set_file("Klocki/idle.zkloc").refusal, TBlockSetRefusal::none);
        EXPECT_EQ(load_block_set("idle"), TBlockSetRefusal::nothing_to_draw);
    }
}

TEST_F(BlockSets, FitCheckIsGreedyWidthFirstAndIgnoresHeight) {
    struct TCase {
        TCell sizes; // x, y, z
        int32_t width, depth;
        bool fits;
    };
    // The shown cases fit a greedy rule: the width takes the first of size x, y, z that fits it,
    // the depth takes the first of the rest that fits, and the last size is the height, which is
    // never checked; {4, 3, 1} in 3 by 3 passes with y as width and z as depth.
    const TCase cases[] = {
        {{2, 5, 3}, 3, 2, false}, // the width takes the 2, nothing is left for the depth
        {{1, 1, 9}, 1, 1, true},  {{4, 1, 4}, 3, 3, false}, {{4, 3, 1}, 3, 3, true},
        {{1, 20, 1}, 1, 1, true}, {{5, 5, 5}, 5, 4, false},
    };
    for (const TCase& c : cases) {
        TPiece piece;
        piece.size_x = c.sizes[0];
        piece.size_y = c.sizes[1];
        piece.size_z = c.sizes[2];
        EXPECT_EQ(piece_fits(piece, c.width, c.depth), c.fits) << c.sizes[0] << c.sizes[1] << c.sizes[2];
    }
}

TEST_F(BlockSets, ListsRegularFilesHiddenOnesTooButNoDirectories) {
    folder.add_block_set("abc", block_set_bytes({make_piece({{0, 0, 0}}, {0, 0, 0}, false)}));
    folder.add_block_set(".hidden", {});
    // A directory named like a set file and a .txt file must both be left out.
    std::filesystem::create_directories(folder.folder.path / "Klocki" / "x.zkloc");
    write_bytes(folder.folder.path / "Klocki" / "notes.txt", {});
    // An index of 2 with only two names listed comes back as 0.
    settings.block_set_index = 2;
    ASSERT_TRUE(list_block_sets());
    const std::set<std::string> names(game.block_set_names.begin(), game.block_set_names.end());
    EXPECT_EQ(names, (std::set<std::string>{"abc", ".hidden"}));
    EXPECT_EQ(settings.block_set_index, 0);
    EXPECT_TRUE(world.boxes.empty());
}

TEST_F(BlockSets, NamesAreListedInByteOrder) {
    // Byte order puts "B" before "a", "a b" before "ab" since a space is below 'b', and names
    // starting with a byte above 0x7F after all ASCII names.
    const std::vector<std::string> sorted = {"B", "a", "a b", "ab", "z", "\xB3\xB9"};
    for (const char* name : {"z", "\xB3\xB9", "ab", "B", "a b", "a"})
        folder.add_block_set(name, {});
    ASSERT_TRUE(list_block_sets());
    EXPECT_EQ(game.block_set_names, sorted);
}

TEST_F(BlockSets, NoBlockSetShowsTheErrorBox) {
    // With no set file at all, listing fails and raises exactly one error box.
    EXPECT_FALSE(list_block_sets());
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].caption, "Error!");
    EXPECT_EQ(world.boxes[0].text,
              "There is no blocks set in game directory!\nThe folder Klocki holds no block "
              "set file (NAME.zkloc). Put one there, or reinstall the game to restore them.");
}

} // namespace
