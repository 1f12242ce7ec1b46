// Time of one processing tick of a running game on the largest well, in its heaviest states.
#include "app/session.h"
#include "base/random.h"
#include "core/game_setup.h"
#include "core/game_state.h"
#include "core/palette.h"
#include "core/particles.h"
#include "core/pieces.h"
#include "core/play_loop.h"
#include "core/well_views.h"
#include "frontend/front_state.h"
#include "input/scripted_keys.h"
#include "sound/recording_sound.h"
#include "sound/sound.h"

#include <benchmark/benchmark.h>

namespace {

// The largest well the benchmarks use, the same size as the bot benchmark's.
constexpr int32_t width = 15, height = 20, depth = 15;

TScriptedKeys keys;
// The recorder receives the game's sounds, so the timed ticks make no device calls.
TRecordingSound recorder;

// A T-shaped pentacube, as a block set piece.
TPiece plus_piece() {
    TPiece piece;
    piece.size_x = piece.size_y = 3;
    piece.size_z = 1;
    // The grid is indexed [z][y][x], so arguments (1, 3, 3) give one layer of 3 by 3 cells, and
    // the pivot is its centre.
    piece.cubes = make_grid3<TPieceCube>(1, 3, 3);
    for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}})
        piece.cubes[0][y][x].filled = true;
    piece.pivot_x = piece.pivot_y = 1;
    piece.weight = 1;
    return piece;
}

void set_up_game() {
    reset_session();
    settings = default_settings();
    // A fixed seed makes each run draw the same random numbers.
    seed_random(1);
    set_key_source(&keys);
    set_sound_library(&recorder);
    // Setting started directly skips start_sound, so no file is loaded. Handles 1..9 make every
    // slot count as loaded and reach the recorder.
    sound_state.started = true;
    sound_state.sounds.assign(9, TSoundSlot{});
    for (int32_t n = 0; n < 9; ++n)
        sound_state.sounds[n].sample = n + 1;
    allocate_particle_pool();

    game.game_in_progress = true;
    game.well_size_x = width;
    game.well_size_y = height;
    game.well_size_z = depth;
    game.well_centre_x = width / 2;
    game.well_centre_z = depth / 2;
    allocate_well();
    game.level_look.palette = make_palette(height + 1);
    game.level_look.fall_interval = 130;
    game.block_set = {plus_piece()};
    game.draw_table = {0};
    spawn_piece(0);
    spawn_piece(0);
}

// Every layer up to `top` filled, each with one gap unless `full`; blocks still fading in.
void fill_layers(int32_t top, bool full) {
    for (int32_t y = 0; y < top; ++y)
        for (int32_t z = 0; z < depth; ++z)
            for (int32_t x = 0; x < width; ++x) {
                // Leaves one gap per layer that moves with y: layer 3 leaves x = 3, z = 21 % 15 =
                // 6 empty.
                if (!full && x == y % width && z == (y * 7) % depth) continue;
                TWellCell& cell = game.well[z][y][x];
                cell.filled = true;
                cell.colour = static_cast<uint8_t>((x + y + z) % 8);
                cell.shown_x = x;
                cell.shown_y = y;
                cell.shown_z = z;
                cell.appear = 0.5;
            }
}

void fill_particle_pool() {
    for (int32_t i = 0; i < particle_pool_size; ++i)
        emit_vanish_particle(i % 8, 3, 7, 3, 7);
}

// Runs ticks from a prepared state, going back to it (untimed) whenever the state has moved on.
template <typename Prepare>
void run_ticks(benchmark::State& state, Prepare prepare, int32_t ticks_per_reset) {
    set_up_game();
    prepare();
    // Only game is copied and restored. The particle pool, the keys and the recorder's lists carry
    // over between resets.
    const TGame start = game;
    int32_t since_reset = 0;
    bool turn = false;
    for (auto _ : state) {
        // Each tick holds move-left plus one turn key, alternating between the two turn keys from
        // tick to tick, so the piece keeps moving.
        keys.release_all();
        keys.set(settings.keys[key_move_left], true);
        keys.set(settings.keys[turn ? key_turn_vertical_a : key_turn_width_a], true);
        turn = !turn;
        poll_keyboard();
        play_loop();
        step_particles();
        ++game.tick_count;
        // The state is restored after ticks_per_reset ticks or when the game ends. PauseTiming
        // keeps the copy-back out of the measured time.
        if (++since_reset == ticks_per_reset || !game.game_in_progress) {
            state.PauseTiming();
            game = start;
            since_reset = 0;
            state.ResumeTiming();
        }
    }
}

void falling_over_a_nearly_full_well(benchmark::State& state) {
    run_ticks(
        state,
        [] {
            // Leaves the top four layers empty for the piece to fall through.
            fill_layers(height - 4, false);
            game.play_state = ps_falling;
            update_well_views();
        },
        100);
}

void vanishing_four_full_layers(benchmark::State& state) {
    run_ticks(
        state,
        [] {
            fill_layers(height - 4, false);
            // Makes layers 2, 5, 8 and 11 full across every z, giving four full layers for
            // ps_check_layers to find.
            for (int32_t y : {2, 5, 8, 11})
                for (auto& layer : game.well) {
                    for (TWellCell& cell : layer[y])
                        cell.filled = true;
                }
            game.play_state = ps_check_layers;
            fill_particle_pool();
        },
        45);
}

void settling_after_a_big_clear(benchmark::State& state) {
    run_ticks(
        state,
        [] {
            fill_layers(height - 4, false);
            for (auto& layer : game.well)
                for (int32_t y = 0; y < height; ++y)
                    for (TWellCell& cell : layer[y])
                        cell.shown_y = y + 4; // four layers removed below
            game.play_state = ps_settling;
            fill_particle_pool();
        },
        20);
}

// Ticks are timed in microseconds, against milliseconds for a bot decision.
BENCHMARK(falling_over_a_nearly_full_well)->Unit(benchmark::kMicrosecond);
BENCHMARK(vanishing_four_full_layers)->Unit(benchmark::kMicrosecond);
BENCHMARK(settling_after_a_big_clear)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
