/*
 * Checks the record of solved puzzles. add_solved_puzzle keeps one best result per pack and
 * puzzle. format_puzzle_progress and parse_puzzle_progress write and read it as a versioned text
 * with one SOLVED line per record. save_solved_puzzle and read_puzzle_progress_file keep it in the
 * file "puzzles" of the game folder. A damaged file is copied to puzzles.damaged and reported in a
 * message box, which world.boxes collects. A file of a newer version is left as it is.
 */
#include "core_fixtures.h"
#include "frontend/puzzle_progress.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes and returns them as text.
std::string read_text(const fs::path& path) {
    const std::vector<uint8_t> bytes = read_bytes(path);
    return {bytes.begin(), bytes.end()};
}

void write_text(const fs::path& path, const std::string& text) {
    write_bytes(path, {text.begin(), text.end()});
}

TEST(PuzzleProgress, KeepsTheBestOfEachPuzzleAndReadsBackAsWritten) {
    TPuzzleProgress progress;
    // A record reads {pack, puzzle, stars, fewest pieces}.
    add_solved_puzzle(progress, {"First Steps", "Two Gaps", 2, 3});
    add_solved_puzzle(progress, {"Deep Work", "Two Gaps", 1, 9});
    add_solved_puzzle(progress, {"First Steps", "Two Gaps", 1, 4}); // a worse try changes nothing
    // Three stars beat two, so this replaces the first record, while the 1-star try above is
    // ignored.
    add_solved_puzzle(progress, {"First Steps", "Two Gaps", 3, 2});
    const std::string text = format_puzzle_progress(progress);
    EXPECT_EQ(text,
              "QUADRELON PUZZLES 1\nSOLVED 3 2 First Steps\tTwo Gaps\nSOLVED 1 9 Deep Work\tTwo Gaps\n");
    TPuzzleProgress read;
    std::string problem;
    ASSERT_TRUE(parse_puzzle_progress(text, read, problem)) << problem;
    EXPECT_EQ(format_puzzle_progress(read), text);
    ASSERT_NE(find_puzzle_record(read, "Deep Work", "Two Gaps"), nullptr);
    EXPECT_EQ(find_puzzle_record(read, "Deep Work", "Two Gaps")->fewest_pieces, 9);
    EXPECT_EQ(find_puzzle_record(read, "Deep Work", "Other"), nullptr);
    TPuzzlePack pack{"First Steps", {}};
    pack.puzzles.resize(2);
    pack.puzzles[0].name = "Two Gaps";
    pack.puzzles[1].name = "Unsolved";
    // Only this pack's puzzles count. Two Gaps adds 3 and Unsolved has no record; Deep Work's
    // record belongs to another pack and is not counted.
    EXPECT_EQ(stars_earned(read, pack), 3);
}

// Without a tab, the text after the numbers is only a pack name, so the puzzle's name is missing.
TEST(PuzzleProgress, ADamagedFileIsRefusedWithItsLine) {
    const std::string head = "QUADRELON PUZZLES 1\n";
    const struct {
        std::string text, problem;
    } cases[] = {
        {"", "line 1: the file is empty"},
        {"QUADRELON STATISTICS 1\n", "line 1: not a puzzle progress file of version 1"},
        {head + "SOLVED 3 2 Pack Puzzle\n", "line 2: a record without its puzzle's name"},
        {head + "SOLVED 3 2 P\tA\nDONE 3 2 P\tB\n", "line 3: not a SOLVED line"},
        {head + "SOLVED 4 2 P\tA\n", "line 2: stars outside 1 to 3"},
        {head + "SOLVED 3 99999999999 P\tA\n", "line 2: pieces outside 1 to 40"},
        {head + "SOLVED 3 2 \tA\n", "line 2: a pack or puzzle name no pack can hold"},
        {head + "SOLVED 3 2 P\t" + std::string(41, 'a') + "\n",
         "line 2: a pack or puzzle name no pack can hold"},
    };
    for (const auto& c : cases) {
        TPuzzleProgress progress;
        std::string problem;
        EXPECT_FALSE(parse_puzzle_progress(c.text, progress, problem)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
        // A refused file leaves no records behind, even ones read before the bad line.
        EXPECT_TRUE(progress.solved.empty());
    }
}

class PuzzleProgressFile : public ::testing::Test {
  protected:
    TTestWorld world;
    TGameFolder folder;
    // Where the progress is kept: "puzzles" in the fixture's folder.
    fs::path file() const { return folder.folder.path / "puzzles"; }
};

// Each save rewrites the whole file with every record so far.
TEST_F(PuzzleProgressFile, SolvedPuzzlesAreSavedAndADamagedFileIsKeptAside) {
    save_solved_puzzle({"P", "A", 2, 5});
    save_solved_puzzle({"P", "B", 3, 4});
    EXPECT_EQ(read_text(file()), "QUADRELON PUZZLES 1\nSOLVED 2 5 P\tA\nSOLVED 3 4 P\tB\n");
    // No message box is shown when all goes well.
    EXPECT_TRUE(world.boxes.empty());
    const std::string damaged = "QUADRELON PUZZLES 1\nSOLVED 7 1 P\tA\n";
    write_text(file(), damaged);
    TPuzzleProgress progress;
    // Reading still returns true; the damaged records are dropped, the file is copied aside and
    // one box names both the copy and the bad line.
    EXPECT_TRUE(read_puzzle_progress_file(progress));
    EXPECT_TRUE(progress.solved.empty());
    EXPECT_EQ(read_text(folder.folder.path / "puzzles.damaged"), damaged);
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_NE(world.boxes[0].text.find("puzzles.damaged"), std::string::npos) << world.boxes[0].text;
    EXPECT_NE(world.boxes[0].text.find("line 2: stars outside 1 to 3"), std::string::npos)
        << world.boxes[0].text;
    // After the damage, the next save writes a file with only the new record, so A and B are gone.
    save_solved_puzzle({"P", "C", 1, 6});
    EXPECT_EQ(read_text(file()), "QUADRELON PUZZLES 1\nSOLVED 1 6 P\tC\n");
}

// Version 2 is not understood. The save leaves the file alone, makes no .damaged copy and shows
// one box.
TEST_F(PuzzleProgressFile, AFileOfANewerVersionIsLeftAlone) {
    const std::string newer = "QUADRELON PUZZLES 2\nwhatever comes\n";
    write_text(file(), newer);
    save_solved_puzzle({"P", "A", 2, 5});
    EXPECT_EQ(read_text(file()), newer);
    EXPECT_FALSE(fs::exists(folder.folder.path / "puzzles.damaged"));
    EXPECT_EQ(world.boxes.size(), 1u);
}

} // namespace
