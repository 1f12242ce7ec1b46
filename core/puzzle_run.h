// A puzzle being played: its pieces come from its list instead of the draw, its goal is checked
// after each piece has locked and its full layers have gone, and the game ends solved when the
// goal is met or failed when the list runs out first (or the game ends on its own). Part of the
// saved state, so a replay of a puzzle plays it the same.
#pragma once

#include "core/game_setup.h"
#include "core/puzzle_file.h"

#include <cstdint>
#include <vector>

// outcome values
constexpr int32_t puzzle_none = 0; // a game that is not a puzzle
constexpr int32_t puzzle_running = 1;
constexpr int32_t puzzle_solved = 2;
constexpr int32_t puzzle_failed = 3;

struct TPuzzleRun {
    int32_t outcome = puzzle_none;
    std::vector<int32_t> pieces; // block set indices, in the order they come
    int32_t next_piece = 0;      // the index in pieces of the next piece to be drawn
    int32_t goal = 0;            // a TPuzzleGoal
    int32_t goal_layers = 0;
    int32_t pieces_used = 0; // pieces locked when the goal was last checked
};

extern TPuzzleRun puzzle_run;

inline bool puzzle_is_running() {
    return puzzle_run.outcome == puzzle_running;
}

// Loads the puzzle's block set and starts its game: its well and pre-filled cells, level 1, no
// bonus events, the first pieces of its list. The settings are left as they are. Refused (with
// nothing started) when the set cannot be read or its pieces do not enter the puzzle's well.
TGameStart start_puzzle_game(const TPuzzle& puzzle);
// After a step of the play loop: once the well has settled after a lock, the goal is checked.
void check_puzzle_goal();
// Back on the title: no puzzle runs.
void forget_puzzle_run();
