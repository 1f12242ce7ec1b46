#include "bot/puzzle_solver.h"
#include "core_fixtures.h"

#include <gtest/gtest.h>

namespace {

// A 3 x 3 well: a single cube and a domino lying along the width.
const std::vector<TPiece> set = {make_piece({{0, 0, 0}}, {0, 0, 0}, false),
                                 make_piece({{0, 0, 0}, {1, 0, 0}}, {0, 0, 0}, false)};

TPuzzle puzzle_of(const std::string& text) {
    const TPuzzlePackText read = parse_puzzle_pack("pack Tests\npuzzle Tiny\nwell 3 3 8\nset Two\n" + text);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(puzzle_set_problem(read.pack.puzzles.at(0), set), "");
    return read.pack.puzzles.at(0);
}

TEST(PuzzleSolver, FindsTheShortestSolutionWithinTheList) {
    // Two gaps side by side: two singles, or one domino.
    const TPuzzle singles = puzzle_of("pieces 1 1 1\ngoal layers 1\nstars 2 3\nlayer 0\n###\n#..\n###\n");
    const TPuzzleSolution solution = solve_puzzle(singles, set);
    EXPECT_EQ(solution.verdict, TPuzzleVerdict::solved);
    EXPECT_EQ(solution.pieces_used, 2);
    ASSERT_EQ(solution.places.size(), 2u);
    const TPuzzle domino = puzzle_of("pieces 2 1\ngoal clear well\nstars 1 2\nlayer 0\n###\n#..\n###\n");
    EXPECT_EQ(solve_puzzle(domino, set).pieces_used, 1);
    // The domino lies across the width only: turned, it fills a gap that runs into the depth.
    const TPuzzle turned = puzzle_of("pieces 2\ngoal layers 1\nstars 1 1\nlayer 0\n#.#\n#.#\n###\n");
    EXPECT_EQ(solve_puzzle(turned, set).pieces_used, 1);
}

TEST(PuzzleSolver, ProvesAPuzzleUnsolvable) {
    // The gap lies under a block, and two singles cannot fill the layer above.
    const TPuzzle covered =
        puzzle_of("pieces 1 1\ngoal layers 1\nstars 1 2\nlayer 0\n###\n#.#\n###\nlayer 1\n...\n.#.\n...\n");
    const TPuzzleSolution solution = solve_puzzle(covered, set);
    EXPECT_EQ(solution.verdict, TPuzzleVerdict::unsolvable);
    EXPECT_TRUE(solution.places.empty());
    // One single cannot reach the covered gap, so a hole stays.
    const TPuzzle short_list =
        puzzle_of("pieces 1\ngoal no holes\nstars 1 1\nlayer 0\n###\n#.#\n#.#\nlayer 1\n...\n.#.\n...\n");
    EXPECT_EQ(solve_puzzle(short_list, set).verdict, TPuzzleVerdict::unsolvable);
}

TEST(PuzzleSolver, GivesUpPastItsLimit) {
    const TPuzzle wide =
        puzzle_of("pieces 1 1 1 1 1 1 1 1\ngoal clear well\nstars 8 8\nlayer 0\n#..\n...\n...\n");
    EXPECT_EQ(solve_puzzle(wide, set, 10).verdict, TPuzzleVerdict::gave_up);
    EXPECT_EQ(solve_puzzle(wide, set).pieces_used, 8);
}

} // namespace
