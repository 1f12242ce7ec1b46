// Many whole games with random keys and bonus events over the largest, the smallest and three
// common wells, checking the state after every tick. QUADRELON_SOAK_TICKS sets the ticks per well
// (default 20000; scripts/soak.sh runs millions under the sanitizers).
#include "base/random.h"
#include "core/block_sets.h"
#include "core/game_setup.h"
#include "core/particles.h"
#include "core/play_loop.h"
#include "core_fixtures.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace {

// Monocube to pentacubes, some of them not flat.
std::vector<TPiece> soak_pieces() {
    // Nine pieces: one to five cubes, the sixth and ninth with a cube at z = 1 so they are not
    // flat; the second argument is the pivot cell's coordinates.
    std::vector<TPiece> pieces = {
        make_piece({{0, 0, 0}}, {0, 0, 0}, false),
        make_piece({{0, 0, 0}, {1, 0, 0}}, {0, 0, 0}, false),
        make_piece({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {1, 0, 0}, false),
        make_piece({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {1, 0, 0}, false),
        make_piece({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}}, {1, 0, 0}, false),
        make_piece({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}, false),
        make_piece({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, {2, 0, 0}, false),
        make_piece({{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {1, 2, 0}}, {1, 1, 0}, false),
        make_piece({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 1, 1}}, {1, 1, 0}, false),
    };
    // Weights run 1, 2, 3, 1, 2, 3, …, so the draw is not uniform; for example, piece 4 gets 1 + 4
    // % 3 = 2.
    for (size_t i = 0; i < pieces.size(); ++i)
        pieces[i].weight = 1 + static_cast<int32_t>(i % 3);
    return pieces;
}

int64_t soak_ticks() {
    const char* text = std::getenv("QUADRELON_SOAK_TICKS");
    // Unset gives 20000; any text is clamped to at least one tick, so "abc" (atoll gives 0) or
    // "-5" runs a single tick.
    return text ? std::max<int64_t>(1, std::atoll(text)) : 20000;
}

struct TWellShape {
    int32_t width, height, depth;
};

// Checks that the cube grid, indexed [z][y][x], matches the piece's size fields and holds exactly
// one pivot mark, at the pivot coordinates; fatal failures here return only from this helper,
// which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
void expect_whole_piece(const TPiece& piece, const char* which) {
    ASSERT_EQ(static_cast<int32_t>(piece.cubes.size()), piece.size_z) << which;
    ASSERT_EQ(static_cast<int32_t>(piece.cubes[0].size()), piece.size_y) << which;
    ASSERT_EQ(static_cast<int32_t>(piece.cubes[0][0].size()), piece.size_x) << which;
    ASSERT_EQ(pivot_marks(piece), 1) << which;
    ASSERT_TRUE(piece.cubes[piece.pivot_z][piece.pivot_y][piece.pivot_x].is_pivot) << which;
}

// Cells at or above well_size_y have no well cell and are skipped, so a piece still partly above
// the top overlaps only through its cells inside the well.
bool overlaps(const TPiece& piece) {
    for (const TCell& c : piece_cells(piece))
        if (c[1] < game.well_size_y && cell(c[0], c[1], c[2]).filled) return true;
    return false;
}

// Runs once per well shape; keys_random is seeded with a constant, so each well's run of keys and
// settings repeats exactly.
class Soak : public ::testing::TestWithParam<TWellShape> {
  protected:
    TTestWorld world;
    TGameFolder folder;
    std::mt19937 keys_random{2024};

    // Particles must be allocated before the test calls step_particles; the fixed clock seed makes
    // the game's own random draws repeat.
    void SetUp() override {
        use_default_keys_and_sounds();
        allocate_particle_pool();
        fix_clock_seed(99);
        // Of the pieces, those that fit this well (a well one cell wide takes flat pieces only).
        std::vector<TPiece> pieces;
        for (const TPiece& piece : soak_pieces())
            if (piece_fits(piece, GetParam().width, GetParam().depth)) pieces.push_back(piece);
        folder.add_block_set("soak", block_set_bytes(pieces));
        game.block_set_names = {"soak"};
        // Bonuses are on so that the bomb and moving-event counters at the end of the test can
        // reach a nonzero sum.
        settings.bonuses = 1;
    }

    void start_game() {
        const TWellShape shape = GetParam();
        settings.well_width = shape.width;
        settings.well_height = shape.height;
        settings.well_depth = shape.depth;
        // The filling is drawn from 0 to height - 4; for the 7-high wells that is 0 to 3.
        settings.well_filling =
            std::uniform_int_distribution<int32_t>(0, shape.height - 4)(keys_random);
        settings.starting_level = std::uniform_int_distribution<int32_t>(1, 20)(keys_random);
        settings.slow_well_display = keys_random() % 2;
        settings.level_coloring = keys_random() % 2;
        ASSERT_TRUE(start_new_game());
    }

    // Holds each game key now and then, and drops often so that games end.
    void poll_random_keys() {
        // Releasing first keeps a key from staying held into later ticks; each game key from
        // move_up to turn_modifier is then held with chance 1 in 6, and drop with chance 1 in 40.
        world.keys.release_all();
        for (int32_t slot = key_move_up; slot <= key_turn_modifier; ++slot)
            if (keys_random() % 6 == 0) world.keys.set(settings.keys[slot], true);
        if (keys_random() % 40 == 0) world.keys.set(settings.keys[key_drop], true);
        poll_keyboard();
    }

    // The score and piece checks run even on the tick a game ends; the overlap checks run only
    // while a game is in progress.
    void check_tick(bool was_falling, bool overlapped_before) {
        ASSERT_LE(game.shown_score, game.score);
        expect_whole_piece(game.current_piece, "current piece");
        expect_whole_piece(game.next_piece, "next piece");
        for (const TCell& c : piece_cells(game.current_piece)) {
            ASSERT_TRUE(column_inside_well(c[0], c[2])) << c[0] << " " << c[2];
            ASSERT_GE(c[1], 0);
        }
        if (!game.game_in_progress) return;
        // Moves never bring a cube onto a block; a new piece never enters onto one.
        if (was_falling && game.play_state == ps_falling && !overlapped_before) {
            ASSERT_FALSE(overlaps(game.current_piece));
        }
        // On a falling-to-check-layers tick, the current piece is checked whatever its state
        // before the tick.
        if (was_falling && game.play_state == ps_check_layers) {
            ASSERT_FALSE(overlaps(game.current_piece));
        }
    }
};

TEST_P(Soak, GamesKeepTheStateSound) {
    const int64_t ticks_wanted = soak_ticks();
    int64_t games = 0, layers = 0, events = 0, bombs = 0;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(start_game());
    for (int64_t tick = 1; tick <= ticks_wanted; ++tick) {
        // These three values are taken before the tick, so transitions can be told from the state
        // after it.
        const bool was_falling = game.play_state == ps_falling;
        const bool overlapped_before = overlaps(game.current_piece);
        const uint8_t next_kind = game.next_piece.kind;
        poll_random_keys();
        play_loop();
        step_particles();
        // play_loop does not advance tick_count here; the test does so after each step.
        ++game.tick_count;
        // Stops at the first tick whose checks fail and reports that tick's number.
        ASSERT_NO_FATAL_FAILURE(check_tick(was_falling, overlapped_before)) << "tick " << tick;
        // A moving event counts as a falling-to-settling_event transition, and a bomb as the next
        // piece's kind changing from 0 to nonzero.
        events += was_falling && game.play_state == ps_settling_event ? 1 : 0;
        bombs += next_kind == 0 && game.next_piece.kind != 0 ? 1 : 0;
        if (!game.game_in_progress) {
            ++games;
            // layers_cleared is read before start_game, so the count belongs to the game that just
            // ended.
            layers += game.layers_cleared;
            ASSERT_NO_FATAL_FAILURE(start_game());
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%lld ticks, %lld games, %lld layers cleared, %lld moving events, %lld bombs, %.1f s\n",
                static_cast<long long>(ticks_wanted), static_cast<long long>(games),
                static_cast<long long>(layers), static_cast<long long>(events), static_cast<long long>(bombs),
                seconds);
    // With the default 20000 ticks, each well must finish at least two games and meet at least one
    // bomb or event.
    EXPECT_GE(games, 2);
    EXPECT_GT(events + bombs, 0);
}

// Six shapes, including the largest, 15x20x15, and the smallest, 1x7x3 and 3x7x1; the name
// generator turns each into a test name such as 15x20x15.
INSTANTIATE_TEST_SUITE_P(Wells, Soak,
                         ::testing::Values(TWellShape{15, 20, 15}, TWellShape{1, 7, 3}, TWellShape{3, 7, 1},
                                           TWellShape{6, 15, 6}, TWellShape{10, 12, 4}, TWellShape{3, 12, 3}),
                         [](const ::testing::TestParamInfo<TWellShape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "x" +
                                    std::to_string(info.param.depth);
                         });

} // namespace
