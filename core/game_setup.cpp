/*
 * Starts, sets up and stops games on the global game state. start_new_game clamps the well and
 * level settings, resets the score and look, and loads and checks the chosen block set. Only then
 * does it seed the random source, raise the level and build the well through setup_game; a refused
 * set returns before any of these. setup_game sizes and allocates the well, prefills its lowest
 * layers and spawns the first pieces. level_up sets each level's fall interval, layers to the next
 * level and light target. stop_game ends play, marks the whole well as shown and sets
 * game_over_pending.
 */
#include "core/game_setup.h"

#include "base/random.h"
#include "config/settings.h"
#include "core/block_sets.h"
#include "core/messages.h"
#include "core/palette.h"
#include "core/particles.h"
#include "core/pieces.h"
#include "core/puzzle_run.h"
#include "core/well_views.h"
#include "sound/sound.h"

#include <algorithm>
#include <cmath>

namespace {

// The configuration file is taken as it stands; a game only ever runs on sizes and levels the
// menus could have chosen.
void keep_game_settings_in_range() {
    settings.well_width = std::clamp(settings.well_width, narrowest_well, widest_well);
    settings.well_depth = std::clamp(settings.well_depth, narrowest_well, widest_well);
    settings.well_height = std::clamp(settings.well_height, lowest_well, highest_well);
    // Filling is clamped after the height, so at least four empty layers remain: a height of 12
    // allows at most 8.
    settings.well_filling = std::clamp(settings.well_filling, 0, settings.well_height - 4);
    settings.starting_level = std::clamp(settings.starting_level, 1, 20);
}

} // namespace

void reset_score_and_look(int32_t starting_level) {
    game.score = 0;
    game.shown_score = 0;
    // Starts one below the chosen level because level_up adds one before the first piece: a
    // starting level of 1 gives 0 here.
    game.level = starting_level - 1;
    game.layers_to_next_level = 0;
    game.layers_cleared = 0;
    game.figures = {};
    game.game_paused = false;
    game.light_colour = {0, 0, 0};
    game.backdrop_angle = backdrop_start_angle;
    game.backdrop_spin = 1.0 / 150;
}

namespace {

TBlockSetRefusal load_selected_block_set() {
    const int32_t index = settings.block_set_index;
    // An index outside the listed names is refused as unreadable without opening any file.
    if (index < 0 || index >= static_cast<int32_t>(game.block_set_names.size()))
        return TBlockSetRefusal::unreadable;
    const TBlockSetRefusal refusal = load_block_set(game.block_set_names[index]);
    if (refusal != TBlockSetRefusal::none) return refusal;
    // A set that loads but has a piece the well cannot hold is refused as well_too_small.
    return block_set_fits() ? TBlockSetRefusal::none : TBlockSetRefusal::well_too_small;
}

// About half of the cells of the lowest layers hold a block; higher layers fade in later.
void prefill_well(int32_t layers) {
    for (int32_t y = 0; y < layers; ++y)
        for (int32_t z = 0; z < game.well_size_z; ++z)
            for (int32_t x = 0; x < game.well_size_x; ++x) {
                if (random_int(2) != 1) continue;
                TWellCell& cell = game.well[z][y][x];
                cell.filled = true;
                cell.colour = static_cast<uint8_t>(random_int(game.level_look.colour_count));
                // Higher layers start lower. If random_real lies in 0..1, layer 0 starts between 0
                // and 0.4 and layer 3 between -0.3 and 0.1.
                cell.appear = 0.4 * random_real() - y / 10.0;
                cell.spin_a = 90 * random_int(4);
                cell.spin_b = 90 * random_int(4);
                cell.vanish_countdown = 0;
                cell.vanish_ticks = 0;
                cell.shown_x = x;
                cell.shown_y = y;
                cell.shown_z = z;
                cell.fall_speed = 0;
            }
}

TColour draw_light_target() {
    TColour light;
    // Draws again until the components sum to at least 1.2: (0.5, 0.3, 0.3) sums to 1.1 and is
    // redrawn.
    do
        for (double& component : light)
            component = random_real();
    while (light[0] + light[1] + light[2] < 1.2);
    return light;
}

} // namespace

TGameStart start_new_game(std::optional<uint64_t> seed) {
    keep_game_settings_in_range();
    reset_score_and_look(settings.starting_level);
    puzzle_run = {};
    // A refusal leaves game_in_progress, the seed, the level and the well unchanged, although the
    // score and look are already reset.
    if (const TBlockSetRefusal refusal = load_selected_block_set(); refusal != TBlockSetRefusal::none)
        return {refusal};
    game.game_in_progress = true;
    // A given seed makes the random draws repeatable; without one, the clock seeds them.
    if (seed)
        seed_random(*seed);
    else
        seed_random_from_clock();
    // Moves from starting_level - 1 to starting_level with no message or sound.
    level_up(false);
    setup_game();
    show_message("NEW GAME STARTED");
    return {};
}

void setup_game() {
    size_new_well(settings.well_width, settings.well_height, settings.well_depth);
    // min keeps the prefill within the well's height.
    prefill_well(std::min(settings.well_filling, game.well_size_y));
    start_first_pieces();
}

void size_new_well(int32_t width, int32_t height, int32_t depth) {
    free_all_particles();
    game.tick_count = 0;
    game.well_size_x = width;
    game.well_size_y = height;
    game.well_size_z = depth;
    game.level_look.colour_count = block_colour_count;
    game.level_look.palette = make_palette(game.well_size_y + 1);
    // Integer halves: a width of 5 gives a centre of 2.
    game.well_centre_x = game.well_size_x / 2;
    game.well_centre_z = game.well_size_z / 2;
    allocate_well();
}

void start_first_pieces() {
    game.shake_amount = 0;
    game.shake_ticks = 0;
    game.play_state = ps_falling;
    game.layers_were_cleared = false;
    update_well_views();
    // The next piece of an earlier game lies where that well was; it must not be tested against
    // this one when the first spawn makes it the falling piece.
    game.next_piece = TPiece{};
    spawn_piece(0);
    spawn_piece(0);
}

void level_up(bool announce) {
    game.level += 1;
    // Below level 1 (never chosen in the menus) the speed of level 1 applies.
    const double interval = 130 - 50 * std::log(std::max(game.level, 1));
    game.level_look.fall_interval = std::max(5, static_cast<int32_t>(interval));
    // Adds level + 9, so reaching level 1 asks for 10 more layers and level 2 for another 11.
    game.layers_to_next_level += game.level + 9;
    // Spin grows with the level until it reaches 0.2 at level 16, where (2 * 16 - 1) / 150 =
    // 0.2067.
    game.backdrop_spin = std::min(0.2, (2.0 * game.level - 1) / 150);
    game.level_look.light_target = draw_light_target();
    if (announce) {
        show_message("LEVEL " + format_number(2, game.level));
        play_sound(Sound::level_up, true, 0, 0, 0, 0);
    }
}

void set_game_paused(bool paused) {
    game.game_paused = paused;
}

void stop_game() {
    free_all_particles();
    // Reseeded from the clock whether or not the game ran on a given seed.
    seed_random_from_clock();
    game.tick_count = random_int(9999);
    // appear is set to 1.0 everywhere, the same value allocate_well gives an empty cell.
    for (auto& layer : game.well)
        for (auto& row : layer)
            for (TWellCell& cell : row)
                cell.appear = 1.0;
    game.game_in_progress = false;
    game.game_paused = false;
    game.backdrop_angle = backdrop_start_angle;
    game.backdrop_spin = 1.0 / 150;
    game.game_over_pending = true;
}

void allocate_well() {
    const int32_t w = game.well_size_x, h = game.well_size_y, d = game.well_size_z;
    TWellCell empty;
    empty.appear = 1.0;
    // The well is [depth][height][width], each cell a copy of empty. The count grids are
    // [height][width] for the front, [height][depth] for the side, and [depth][width] for the
    // floor and shadow_top.
    game.well = make_grid3<TWellCell>(d, h, w, empty);
    game.layer_full.assign(h, false);
    game.layer_used.assign(h, false);
    game.front_counts = make_grid2<int32_t>(h, w);
    game.side_counts = make_grid2<int32_t>(h, d);
    game.floor_counts = make_grid2<int32_t>(d, w);
    game.shadow_top = make_grid2<int32_t>(d, w);
}
