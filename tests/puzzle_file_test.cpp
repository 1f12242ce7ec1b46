/*
 * Checks the puzzle-pack reader. parse_puzzle_pack turns pack text into a TPuzzlePackText that
 * holds either the puzzles or an error naming the line at fault. read_puzzle_pack does the same
 * for a file, and it also checks each piece against the block set the puzzle names. Most cases
 * derive from one good puzzle by a text replacement, so each case breaks a single spot. A fixture
 * writes a small block set and an unreadable set file, and list_puzzle_packs is checked for its
 * order and for which entries it skips.
 */
#include "core/puzzle_file.h"
#include "core_fixtures.h"

#include <gtest/gtest.h>

namespace {

// A well 3 wide, 2 deep and 8 high, with a three-piece list. Its floor holds two gaps, so a single
// piece can clear the layer. Three stars need 1 piece and two stars need 2.
const std::string good_puzzle = "puzzle Corner\n"
                                "well 3 2 8\n"
                                "set Pair\n"
                                "pieces 1 2 1\n"
                                "goal layers 1\n"
                                "stars 1 2\n"
                                "layer 0\n"
                                "#.#\n"
                                "##.\n";

// Joins times copies of text, giving an empty string for zero; it builds a pieces line one entry
// past the limit.
std::string repeated(const std::string& text, size_t times) {
    std::string result;
    for (size_t i = 0; i < times; ++i)
        result += text;
    return result;
}

TEST(PuzzleFile, ReadsAPackWithTheRowsSeenFromAbove) {
    // Covers a '//' comment line, CRLF endings, blank lines and a title set off by two spaces,
    // which are all accepted. The second puzzle gives layer 1 before layer 0.
    const std::string text =
        "// a comment\r\npack  Two Steps\r\n\r\n" + good_puzzle +
        "\npuzzle Flat\nwell 3 3 7\nset Pair\n"
        "pieces 2\ngoal no holes\nstars 1 1\nlayer 1\n###\n#.#\n###\nlayer 0\n.##\n###\n###\n";
    const TPuzzlePackText read = parse_puzzle_pack(text);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.pack.title, "Two Steps");
    ASSERT_EQ(read.pack.puzzles.size(), 2u);
    const TPuzzle& corner = read.pack.puzzles[0];
    EXPECT_EQ(corner.name, "Corner");
    EXPECT_EQ(corner.width, 3);
    EXPECT_EQ(corner.depth, 2);
    EXPECT_EQ(corner.height, 8);
    EXPECT_EQ(corner.block_set, "Pair");
    // Piece numbers in the file count from 1 and are stored from 0.
    EXPECT_EQ(corner.pieces, (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(corner.goal, TPuzzleGoal::clear_layers);
    EXPECT_EQ(corner.goal_layers, 1);
    EXPECT_EQ(corner.three_stars, 1);
    EXPECT_EQ(corner.two_stars, 2);
    // The first row is the back of the well (z = 1), the last the front.
    EXPECT_TRUE(corner.filled[1][0][0]);
    // The index order is [z][layer][x]. The first row "#.#" is z = 1, and its middle is the gap at
    // x = 1.
    EXPECT_FALSE(corner.filled[1][0][1]);
    EXPECT_FALSE(corner.filled[0][0][2]);
    EXPECT_TRUE(corner.filled[0][0][1]);
    EXPECT_EQ(read.pack.puzzles[1].goal, TPuzzleGoal::no_holes);
    // The Flat well is 3 deep, so its first row ".##" lies at z = 2, and its x = 0 cell is the
    // gap.
    EXPECT_FALSE(read.pack.puzzles[1].filled[2][0][0]);
}

// Each case must give exactly its message, and no puzzle may be kept from a refused file.
TEST(PuzzleFile, HostileFilesAreRefusedWithTheirLineNamed) {
    // The good puzzle's lines are 2 to 10 after "pack P".
    const auto with = [](const std::string& from, const std::string& to) {
        std::string text = "pack P\n" + good_puzzle;
        // Only the first match is replaced. A 'from' that is absent makes find return npos and
        // replace throw.
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // One character past the 40 allowed for a name.
    const std::string long_name(41, 'a');
    const struct {
        std::string text, error;
    } cases[] = {
        {"", "line 1: the file holds no 'pack' line"},
        {"puzzle X\n", "line 1: the file must begin with 'pack TITLE'"},
        {"pack\n" + good_puzzle, "line 1: the pack's title is missing"},
        {"pack P\n", "line 1: the pack holds no puzzle"},
        {"pack P\nwell 3 3 7\n", "line 2: 'puzzle NAME' expected, not 'well 3 3 7'"},
        {"pack P\n" + std::string(201, 'x') + "\n", "line 2: longer than 200 characters"},
        {"pack P\n\x01\n", "line 2: a character that is not printable ASCII"},
        {with("Corner", long_name), "line 2: the puzzle's name is longer than 40 characters"},
        {with("well 3 2 8", "well 16 2 8"), "line 3: the width '16' is not a number from 1 to 15"},
        {with("well 3 2 8", "well 3 0 8"), "line 3: the depth '0' is not a number from 1 to 15"},
        {with("well 3 2 8", "well 3 2 21"), "line 3: the height '21' is not a number from 7 to 20"},
        {with("well 3 2 8", "well 3 2 99999999999999999999"),
         "line 3: the height '999999999999' is not a number from 7 to 20"},
        {with("well 3 2 8", "well 3 -2 8"), "line 3: the depth '-2' is not a number from 1 to 15"},
        {with("well 3 2 8", "well 3 2"), "line 3: expected 'well WIDTH DEPTH HEIGHT'"},
        {with("set Pair", "set ../Pair"),
         "line 4: a block set name is letters, digits, '_' and '-', at most 40"},
        {with("pieces 1 2 1", "pieces 1 x"), "line 5: the piece number 'x' is not a number from 1 to 999"},
        {with("pieces 1 2 1", "pieces 0"), "line 5: the piece number '0' is not a number from 1 to 999"},
        {with("pieces 1 2 1", "pieces 11111111111"),
         "line 5: the piece number '11111111111' is not a number from 1 to 999"},
        {with("pieces 1 2 1", "pieces" + repeated(" 1", 41)), "line 5: more than 40 pieces"},
        {with("goal layers 1", "goal layers 0"),
         "line 6: the number of layers '0' is not a number from 1 to 200"},
        {with("goal layers 1", "goal fill well"),
         "line 6: expected 'goal layers N', 'goal clear well' or 'goal no holes'"},
        {with("stars 1 2", "stars 2 1"), "line 7: two stars cannot take fewer pieces than three"},
        {with("stars 1 2", "stars 1 4"), "line 2: two stars take more pieces than the 3 it has"},
        {with("layer 0", "layer 4"),
         "line 8: the layer (the top four stay free) '4' is not a number from 0 to 3"},
        {with("#.#\n", "#.##\n"), "line 9: a row of the layer is 3 characters of '#' and '.'"},
        {with("#.#\n##.\n", "#.#\n"), "line 8: the layer ends before its 2 rows"},
        {with("#.#\n##.\n", "###\n###\n"), "line 8: layer 0 is full"},
        {with("#.#\n##.\n", "#.#\n##.\nlayer 0\n...\n..#\n"), "line 11: layer 0 is given twice"},
        {with("stars 1 2\n", "stars 1 2\nstars 1 2\n"), "line 8: a second 'stars' line in the puzzle"},
        {with("goal layers 1\n", ""), "line 2: the puzzle has no 'goal' line"},
        {with("well 3 2 8\n", ""), "line 7: a layer before the 'well' line"},
        {with("set Pair\n", ""), "line 2: the puzzle has no 'set' line"},
        {with("goal layers 1", "goal clear well\nbomb 3"), "line 7: unknown line 'bomb 3'"},
        {"pack P\n" + good_puzzle + good_puzzle, "line 11: a second puzzle named 'Corner'"},
        {with("goal layers 1", "goal no holes"), "line 2: the goal is met before the first piece"},
    };
    // Each case is parsed on its own text, and the text is printed on a failure.
    for (const auto& c : cases) {
        const TPuzzlePackText read = parse_puzzle_pack(c.text);
        EXPECT_EQ(read.error, c.error) << c.text;
        // A refused pack keeps nothing, not even the puzzles read before the bad line.
        EXPECT_TRUE(read.pack.puzzles.empty()) << c.text;
    }
}

// Builds one puzzle more than most_puzzles_in_pack allows.
TEST(PuzzleFile, LimitsOnSizeAndCounts) {
    std::string many = "pack P\n";
    for (size_t i = 0; i <= most_puzzles_in_pack; ++i) {
        std::string puzzle = good_puzzle;
        // Offset 7 skips "puzzle " and 6 covers "Corner", so each copy gets its own name (N0, N1,
        // …) and avoids the duplicate-name error.
        puzzle.replace(7, 6, "N" + std::to_string(i));
        many += puzzle;
    }
    // Each puzzle takes 9 lines after "pack P". The 101st puzzle therefore starts at 1 + 100 × 9 +
    // 1 = 902.
    EXPECT_EQ(parse_puzzle_pack(many).error, "line 902: more than 100 puzzles");
    // The size is refused before any line is read, so the error carries no line number.
    EXPECT_EQ(parse_puzzle_pack(std::string(largest_puzzle_pack_bytes + 1, '\n')).error,
              "larger than 256 KB");
}

class PuzzleSet : public ::testing::Test {
  protected:
    TTestWorld world;
    TGameFolder folder;
    // "Pair" holds piece 1, a single cube, and piece 2, a column five cubes tall. Broken.zkloc is
    // three bytes that are not a block set.
    void SetUp() override {
        const TPiece single = make_piece({{0, 0, 0}}, {0, 0, 0}, false);
        const TPiece tall =
            make_piece({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}}, {0, 0, 0}, false);
        folder.add_block_set("Pair", block_set_bytes({single, tall}));
        write_bytes(folder.folder.path / "Klocki" / "Broken.zkloc", {1, 2, 3});
    }
    // Writes the edited good pack to pack.txt in the fixture folder and returns only
    // read_puzzle_pack's error.
    std::string read_with(const std::string& from, const std::string& to) {
        std::string text = "pack P\n" + good_puzzle;
        text.replace(text.find(from), from.size(), to);
        const std::string text_bytes = text;
        write_bytes(folder.folder.path / "pack.txt",
                    std::vector<uint8_t>(text_bytes.begin(), text_bytes.end()));
        return read_puzzle_pack("pack.txt").error;
    }
};

TEST_F(PuzzleSet, PiecesAreCheckedAgainstTheirSetWithTheLineNamed) {
    // The same list using piece 1 alone passes, so the errors below come from the set check.
    EXPECT_EQ(read_with("pieces 1 2 1", "pieces 1 1 1"), "");
    EXPECT_EQ(read_with("pieces 1 2 1", "pieces 1 3"),
              "line 5: piece 3 is not in the block set 'Pair' (2 pieces)");
    // Piece 2 is the five-cube column, which is refused with the line of its 'pieces'.
    EXPECT_EQ(read_with("pieces 1 2 1", "pieces 1 1 2"),
              "line 5: piece 2 does not enter the well as it lies in the set");
    EXPECT_EQ(read_with("set Pair", "set Gone"),
              "line 4: the block set 'Gone' cannot be used (cannot open Klocki/Gone.zkloc)");
    // Only the start of the message is fixed; the reason inside the brackets is left open.
    EXPECT_NE(read_with("set Pair", "set Broken").find("line 4: the block set 'Broken' cannot be used ("),
              std::string::npos);
    // A file that cannot be opened gets an error without a line number.
    EXPECT_EQ(read_puzzle_pack("missing.txt").error, "cannot be read");
}

} // namespace

namespace {

// A directory named folder.txt and a non-.txt file must be skipped. The files are written b before
// a, yet listed sorted with the Puzzles/ prefix.
TEST_F(PuzzleSet, PacksAreListedByFileNameAndOnlyTextFiles) {
    const std::filesystem::path puzzles = folder.folder.path / "Puzzles";
    std::filesystem::create_directories(puzzles / "folder.txt");
    for (const char* name : {"b.txt", "a.txt", "notes.md"})
        write_bytes(puzzles / name, {});
    EXPECT_EQ(list_puzzle_packs(), (std::vector<std::string>{"Puzzles/a.txt", "Puzzles/b.txt"}));
}

} // namespace
