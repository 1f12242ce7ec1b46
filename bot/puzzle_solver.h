// Proves a puzzle solvable: every way of placing its pieces in order that the keys can reach from
// where each piece enters (the bot's search), locked and cleared as the game does it, searched
// shortest first. The answer is the fewest pieces that meet the goal, or that none do.
#pragma once

#include "bot/bot_well.h"
#include "core/puzzle_file.h"

#include <cstdint>
#include <vector>

enum class TPuzzleVerdict { solved, unsolvable, gave_up };

struct TPuzzleSolution {
    TPuzzleVerdict verdict = TPuzzleVerdict::unsolvable;
    int32_t pieces_used = 0;
    std::vector<TBotPlace> places; // where each piece used locks: its orientation and the pivot's cell
    int64_t wells_searched = 0;
};

// A search that looks at more wells than the limit gives up rather than run on.
constexpr int64_t default_solver_limit = 20'000'000;

// set is the puzzle's block set, already checked against it (puzzle_set_problem).
TPuzzleSolution solve_puzzle(const TPuzzle& puzzle, const std::vector<TPiece>& set,
                             int64_t well_limit = default_solver_limit);
// Where a puzzle's piece enters a well of the puzzle's size: its own orientation at the middle,
// nudged off the walls as the game nudges it; false when three nudges do not bring it inside.
bool puzzle_entry_place(const TBotWell& well, const TBotShape& shape, int32_t pivot_y, TBotPlace& place);
