/*
 * Plays puzzles through the game's own tick. puzzle_of reads a one-puzzle pack over the title
 * fixture's SMALL set, and start_puzzle_game sets up the well, the pieces and the global
 * puzzle_run. Dropping pieces then drives puzzle_run to solved or failed. Further tests check that
 * the running puzzle is saved in the state bytes, checked on restore and covered only by the
 * newest state hash. The last test takes the solver's answer for each shipped puzzle and has the
 * bot press its keys, tick by tick, to confirm that the game reaches the goal with the same number
 * of pieces.
 */
#include "app/restored_state.h"
#include "app/state_hash.h"
#include "app/state_bytes.h"
#include "bot/bot.h"
#include "bot/puzzle_solver.h"
#include "config/ini_settings.h"
#include "core/block_sets.h"
#include "core/puzzle_run.h"
#include "title_fixture.h"

#include <gtest/gtest.h>

namespace {

// The SMALL set of the title fixture: 1 a single cube, 2 a flat 2 x 2 square. A 3 x 3 well with
// one gap in the floor, where a piece that enters at the middle drops.
TPuzzle puzzle_of(const std::string& pieces, const std::string& goal, const std::string& floor) {
    // The well is 3 × 3 × 8. Stars 1 1 means one piece earns either rating. floor is the rows of
    // layer 0.
    const TPuzzlePackText read =
        parse_puzzle_pack("pack P\npuzzle Gap\nwell 3 3 8\nset SMALL\npieces " + pieces + "\ngoal " + goal +
                          "\nstars 1 1\nlayer 0\n" + floor);
    // The error is only expected, so a refused pack reaches at(0) on an empty list, which throws.
    EXPECT_EQ(read.error, "");
    return read.pack.puzzles.at(0);
}

struct PuzzleRun : testing::Test {
    // Opens the title screen over the scratch folder, which also becomes the current folder.
    PuzzleRun() : folder(scratch.path) { open_title_screen(scratch.path, 5, 5, 12, 2); }

    // Drops every piece where it enters until the game ends.
    void drop_until_the_end() {
        // Space is held on even ticks and released on odd ones. The 2000-tick cap ends the loop
        // even if the game never stops.
        for (int32_t tick = 0; tick < 2000 && game.game_in_progress; ++tick)
            run_tick(world,
                     tick % 2 == 0 ? std::initializer_list<int>{scan_space} : std::initializer_list<int>{});
    }

    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
};

TEST_F(PuzzleRun, APuzzlePlayedThroughTheTickToItsGoalIsSolved) {
    // The list 1 2 1 gives the cube first and the 2 × 2 square as next. The floor's one gap sits
    // in the middle.
    ASSERT_TRUE(start_puzzle_game(puzzle_of("1 2 1", "layers 1", "###\n#.#\n###\n")));
    EXPECT_EQ(game.well_size_x, 3);
    EXPECT_EQ(game.level, 1);
    EXPECT_TRUE(game.well[0][0][0].filled);
    EXPECT_FALSE(game.well[1][0][1].filled);
    EXPECT_EQ(game.current_piece.size_x, 1); // the list's first, then its second next
    EXPECT_EQ(game.next_piece.size_x, 2);
    drop_until_the_end();
    EXPECT_EQ(puzzle_run.outcome, puzzle_solved);
    // The cube drops into the middle gap and clears the floor with the first piece.
    EXPECT_EQ(puzzle_run.pieces_used, 1);
    EXPECT_EQ(game.layers_cleared, 1);
    EXPECT_FALSE(game.game_in_progress);
}

TEST_F(PuzzleRun, AListThatRunsOutBeforeTheGoalFailsThePuzzle) {
    // The gap lies off the middle, so a piece dropped where it enters misses it.
    ASSERT_TRUE(start_puzzle_game(puzzle_of("1 1", "clear well", "###\n##.\n###\n")));
    drop_until_the_end();
    EXPECT_EQ(puzzle_run.outcome, puzzle_failed);
    EXPECT_EQ(puzzle_run.pieces_used, 2);
    // next_piece equals the list's length once every piece has been given.
    EXPECT_EQ(puzzle_run.next_piece, 2);
    EXPECT_FALSE(game.game_in_progress);
}

TEST_F(PuzzleRun, TheRunningPuzzleIsPartOfTheStateAndOlderLayoutsHoldNone) {
    ASSERT_TRUE(start_puzzle_game(puzzle_of("1 2 1", "layers 1", "###\n#.#\n###\n")));
    const std::vector<uint8_t> bytes = state_bytes();
    // A copy of the record, to compare with what the restore brings back.
    const TPuzzleRun running = puzzle_run;
    puzzle_run = {};
    ASSERT_TRUE(restore_state_bytes(bytes));
    EXPECT_EQ(puzzle_run.pieces, running.pieces);
    EXPECT_EQ(puzzle_run.next_piece, 2);
    EXPECT_EQ(puzzle_run.outcome, puzzle_running);
    // Layout 5 ended with the play settings: the same state without the puzzle's record (28 bytes
    // when empty) and the daily game's after it (4).
    puzzle_run = {};
    const std::vector<uint8_t> without = state_bytes();
    const size_t record = without.size() - 28 - 4;
    // The record is set again before the restore, so a restore that left it alone would be caught.
    puzzle_run = running;
    ASSERT_TRUE(
        restore_state_bytes({without.begin(), without.begin() + record}, state_layout_with_play_settings));
    EXPECT_EQ(puzzle_run.outcome, puzzle_none);
    EXPECT_TRUE(puzzle_run.pieces.empty());
}

TEST_F(PuzzleRun, OnlyTheNewestHashVersionCoversThePuzzle) {
    ASSERT_TRUE(start_puzzle_game(puzzle_of("1 2 1", "layers 1", "###\n#.#\n###\n")));
    // The fourth hash version ignores puzzle_run, so changing next_piece alters only the newest
    // hash.
    const uint64_t fourth = state_hash(fourth_state_hash_version), newest = state_hash();
    puzzle_run.next_piece = 1;
    EXPECT_EQ(state_hash(fourth_state_hash_version), fourth);
    EXPECT_NE(state_hash(), newest);
}

TEST_F(PuzzleRun, AStartStateWithAPuzzleBeyondItsSetIsRefused) {
    ASSERT_TRUE(start_puzzle_game(puzzle_of("1 2 1", "layers 1", "###\n#.#\n###\n")));
    EXPECT_EQ(restore_checked_state(state_bytes(), current_state_layout), "");
    // SMALL has two pieces, indexed 0 and 1, so 2 lies outside the set.
    puzzle_run.pieces[2] = 2;
    EXPECT_EQ(restore_checked_state(state_bytes(), current_state_layout),
              "damaged (start state: puzzle.pieces)");
    puzzle_run.pieces[2] = 0;
    // The list holds three pieces, so next_piece may reach 3 but not 4.
    puzzle_run.next_piece = 4;
    EXPECT_EQ(restore_checked_state(state_bytes(), current_state_layout),
              "damaged (start state: puzzle.next_piece)");
}

// The way the keys bring the falling piece to lock where the solver put it.
TBotPlan plan_to(const TBotPlace& target) {
    // Lists every place the falling piece can reach from where it stands, with each one linked to
    // the place it came from. The first place whose landing height makes it equal to target is
    // taken. Its chain is then walked back to the start (from < 0) and the places and actions are
    // put in front. The start has no action of its own. If nothing matches, the plan stays empty.
    TBotPlan plan;
    plan.shapes = piece_shapes(game.current_piece);
    const TBotWell well = bot_well_of(game);
    const TPiece& piece = game.current_piece;
    const std::vector<TBotReached> reached =
        reachable_places(well, plan.shapes, {0, piece.pos_x, piece.pos_y, piece.pos_z});
    for (size_t i = 0; i < reached.size(); ++i) {
        TBotPlace landed = reached[i].place;
        landed.y = bot_landing_y(well, plan.shapes.shapes[landed.shape], landed);
        if (landed != target) continue;
        for (int32_t at = static_cast<int32_t>(i); at >= 0; at = reached[at].from) {
            plan.places.insert(plan.places.begin(), reached[at].place);
            if (reached[at].from >= 0) plan.actions.insert(plan.actions.begin(), reached[at].action);
        }
        break;
    }
    return plan;
}

// The solver's answer for each shipped puzzle is one the game itself plays to the goal.
TEST_F(PuzzleRun, EveryShippedSolutionPlaysThroughTheTickToItsGoal) {
    // Copies the shipped Basic set into the scratch Klocki folder, so puzzles naming it can load
    // it.
    std::filesystem::copy_file(std::filesystem::path(QUADRELON_GAME_DIR) / "Klocki" / "Basic.zkloc",
                               scratch.path / "Klocki" / "Basic.zkloc");
    // Settings go back to their defaults, so the solution's keys act the same in every run.
    ini_settings = {};
    size_t puzzles = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(QUADRELON_GAME_DIR) / "Puzzles")) {
        const TPuzzlePackText pack = read_puzzle_pack(entry.path().string());
        ASSERT_EQ(pack.error, "") << entry.path();
        for (const TPuzzle& puzzle : pack.pack.puzzles) {
            SCOPED_TRACE(puzzle.name);
            return_to_title(); // as the title menu starts a game
            ASSERT_TRUE(start_puzzle_game(puzzle));
            // Clears the game-over screen the previous puzzle left, so the tick keeps playing.
            front.game_over_screen = false;
            const TPuzzleSolution solution = solve_puzzle(puzzle, game.block_set);
            ASSERT_EQ(solution.verdict, TPuzzleVerdict::solved);
            const int64_t first = game.falling_pieces; // counted on from the games before
            TBot bot;
            for (int32_t tick = 0; tick < 20000 && game.game_in_progress; ++tick) {
                // The index of the falling piece within this puzzle, from 0.
                const int64_t piece = game.falling_pieces - first;
                // A new plan is made once for each new falling piece, only for pieces the solution
                // places and only while the piece is falling.
                if (bot.piece != game.falling_pieces && piece < solution.pieces_used &&
                    game.play_state == ps_falling) {
                    bot.plan = plan_to(solution.places[piece]);
                    ASSERT_FALSE(bot.plan.places.empty()) << "piece " << piece;
                    bot.piece = game.falling_pieces;
                    bot.step = 0;
                }
                const TBotKeys keys = bot_keys(bot, game);
                world.keys.release_all();
                for (int32_t slot = 0; slot < key_action_count; ++slot)
                    if (keys[slot]) world.keys.set(settings.keys[slot], true);
                process_tick();
            }
            EXPECT_EQ(puzzle_run.outcome, puzzle_solved);
            EXPECT_EQ(puzzle_run.pieces_used, solution.pieces_used);
            ++puzzles;
        }
    }
    // At least 30 shipped puzzles must have been played.
    EXPECT_GE(puzzles, 30u);
}

} // namespace
