// Puzzle packs: text files of Puzzles/ (an installed game also lists the player's own Puzzles/),
// each a title and one or more puzzles: a pre-filled well, the pieces that come in order and a
// goal. A pack may come from anybody, so every line is checked and a refusal names its line.
#pragma once

#include "core/game_state.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Bounds that keep a hostile pack from costing unbounded memory or time.
constexpr int64_t largest_puzzle_pack_bytes = 256 * 1024;
constexpr size_t longest_puzzle_line = 200;
constexpr size_t longest_puzzle_name = 40;
constexpr size_t most_puzzles_in_pack = 100;
constexpr size_t most_puzzle_pieces = 40;
// Pre-filled cells stay below the top four layers, where pieces enter.
constexpr int32_t puzzle_free_top_layers = 4;

enum class TPuzzleGoal { clear_layers, clear_well, no_holes };

struct TPuzzle {
    std::string name;
    int32_t width = 0, depth = 0, height = 0;
    std::string block_set;
    std::vector<int32_t> pieces; // indices into the block set, in the order they come
    TGrid3<bool> filled;         // [z][y][x]
    TPuzzleGoal goal = TPuzzleGoal::clear_layers;
    int32_t goal_layers = 0; // for clear_layers
    int32_t three_stars = 0; // solved with at most this many pieces
    int32_t two_stars = 0;
    // Where the puzzle and its pieces stand in the file, for messages about the set.
    int32_t line = 0, set_line = 0, pieces_line = 0;
};

struct TPuzzlePack {
    std::string title;
    std::vector<TPuzzle> puzzles;
};

// A pack's text; error ("line 12: ...") is empty when it was read whole, and a refused pack
// keeps no puzzle.
struct TPuzzlePackText {
    TPuzzlePack pack;
    std::string error;
};

TPuzzlePackText parse_puzzle_pack(std::string_view text);
// Whether the puzzle's pieces are in the set and fit its well; "" or "line N: ...".
std::string puzzle_set_problem(const TPuzzle& puzzle, const std::vector<TPiece>& set);
// Reads a pack file and checks every puzzle against its block set (read from Klocki/).
TPuzzlePackText read_puzzle_pack(const std::string& path);

// The stars a solution with this many pieces earns (1 .. 3).
int32_t puzzle_stars(const TPuzzle& puzzle, int32_t pieces_used);
// Whether the goal holds after layers_cleared layers went, for a well of the puzzle's size where
// filled(x, y, z) tells a cell; the game and the solver ask the same question of their wells.
template <typename TFilled>
bool puzzle_goal_met(const TPuzzle& puzzle, int32_t layers_cleared, TFilled filled) {
    if (puzzle.goal == TPuzzleGoal::clear_layers) return layers_cleared >= puzzle.goal_layers;
    for (int32_t z = 0; z < puzzle.depth; ++z)
        for (int32_t x = 0; x < puzzle.width; ++x) {
            bool above = false; // a filled cell higher in the column
            for (int32_t y = puzzle.height - 1; y >= 0; --y) {
                const bool cell = filled(x, y, z);
                if (cell && puzzle.goal == TPuzzleGoal::clear_well) return false;
                if (!cell && above) return false; // a hole
                above = above || cell;
            }
        }
    return true;
}

// The pack files of Puzzles/ (and the player's own), sorted by file name, as paths to read.
std::vector<std::string> list_puzzle_packs();
