/*
 * Plays a parsed puzzle inside the ordinary game. start_puzzle_game checks and loads the block
 * set, builds and pre-fills the well, and records the piece list and the goal in puzzle_run.
 * check_puzzle_goal, run after each play step, then ends the game as solved or failed. goal_met
 * rebuilds its question from puzzle_run and the live well only, so it needs nothing outside the
 * saved state.
 */
#include "core/puzzle_run.h"

#include "base/random.h"
#include "core/block_sets.h"
#include "core/messages.h"

TPuzzleRun puzzle_run;

namespace {

// Cells of a layer share a colour, so the pre-filled layers read apart.
void fill_puzzle_cells(const TPuzzle& puzzle) {
    // Only cells the puzzle marks filled are written; every other cell stays as size_new_well left
    // it.
    for (int32_t z = 0; z < puzzle.depth; ++z)
        for (int32_t y = 0; y < puzzle.height; ++y)
            for (int32_t x = 0; x < puzzle.width; ++x) {
                if (!puzzle.filled[z][y][x]) continue;
                TWellCell& cell = game.well[z][y][x];
                cell.filled = true;
                // Colour and appear follow the layer. With y = 0, appear is 0.4; with y = 3, it is
                // 0.1; with y = 5, it is -0.1.
                cell.colour = static_cast<uint8_t>(y % block_colour_count);
                cell.shown_x = x;
                cell.shown_y = y;
                cell.shown_z = z;
                cell.appear = 0.4 - y / 10.0;
            }
}

bool goal_met() {
    // Only the size, goal and goal_layers are set, the only fields puzzle_goal_met reads.
    TPuzzle goal;
    goal.width = game.well_size_x;
    goal.depth = game.well_size_z;
    goal.height = game.well_size_y;
    goal.goal = static_cast<TPuzzleGoal>(puzzle_run.goal);
    goal.goal_layers = puzzle_run.goal_layers;
    return puzzle_goal_met(goal, game.layers_cleared,
                           [](int32_t x, int32_t y, int32_t z) { return game.well[z][y][x].filled; });
}

void end_puzzle(int32_t outcome) {
    // The outcome is recorded before stop_game runs.
    puzzle_run.outcome = outcome;
    if (game.game_in_progress) stop_game();
    show_message(outcome == puzzle_solved ? "PUZZLE SOLVED!" : "PUZZLE FAILED");
}

} // namespace

TGameStart start_puzzle_game(const TPuzzle& puzzle) {
    // Runs before the block set is tried, so a refused start has already reset the score and look.
    reset_score_and_look(1);
    if (const TBlockSetRefusal refusal = load_block_set(puzzle.block_set); refusal != TBlockSetRefusal::none)
        return {refusal};
    // Any piece that is missing or too large is reported as well_too_small.
    if (!puzzle_set_problem(puzzle, game.block_set).empty()) return {TBlockSetRefusal::well_too_small};
    game.game_in_progress = true;
    seed_random_from_clock();
    level_up(false);
    // The list and next_piece 0 are in place before the well is built and the first pieces are
    // started.
    puzzle_run = {puzzle_running, puzzle.pieces, 0, static_cast<int32_t>(puzzle.goal), puzzle.goal_layers, 0};
    size_new_well(puzzle.width, puzzle.height, puzzle.depth);
    fill_puzzle_cells(puzzle);
    start_first_pieces();
    show_message("PUZZLE STARTED"); // its name stands under the well, where a long one fits
    return {};
}

void check_puzzle_goal() {
    if (!puzzle_is_running()) return;
    // A game that stopped by itself while the puzzle still ran is a failure.
    if (!game.game_in_progress) {
        end_puzzle(puzzle_failed); // a piece could not enter, or locked above the top
        return;
    }
    const int64_t locked = game.figures.pieces_placed;
    // The goal is checked only once the play state is back to falling and more pieces have locked
    // than at the last check, so each lock is judged once, after its layers have gone.
    if (game.play_state != ps_falling || locked == puzzle_run.pieces_used) return;
    puzzle_run.pieces_used = static_cast<int32_t>(locked);
    // The goal is tested before the list runs out, so meeting the goal with the last piece counts
    // as solved.
    if (goal_met())
        end_puzzle(puzzle_solved);
    else if (puzzle_run.pieces_used >= static_cast<int32_t>(puzzle_run.pieces.size()))
        end_puzzle(puzzle_failed);
}

void forget_puzzle_run() {
    puzzle_run = {};
}
