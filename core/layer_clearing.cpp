/*
 * Runs the steps of play_state that follow a lock. check_layers scores each full layer and gives
 * its cells random vanish countdowns; vanish_and_remove ticks those countdowns with particles, and
 * once none is left it collapses the full layers and checks for an empty well. settle_blocks then
 * moves each cell's shown_y toward its layer with a rising speed, and finish_settling chooses
 * falling, a slow reveal, or another layer check. Every step works on the shared game record.
 */
#include "core/layer_clearing.h"

#include "base/random.h"
#include "base/rounding.h"
#include "config/settings.h"
#include "core/game_setup.h"
#include "core/messages.h"
#include "core/palette.h"
#include "core/particles.h"
#include "core/player_input.h"
#include "core/well_views.h"
#include "sound/sound.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t knocks_per_tick = 5;
constexpr double settle_step = 0.02;
constexpr double settle_limit = 0.5;

template <typename F> void for_each_cell(F&& visit) {
    for (int32_t z = 0; z < game.well_size_z; ++z)
        for (int32_t y = 0; y < game.well_size_y; ++y)
            for (int32_t x = 0; x < game.well_size_x; ++x)
                visit(game.well[z][y][x], x, y, z);
}

bool layer_is_full(int32_t y) {
    for (int32_t z = 0; z < game.well_size_z; ++z)
        for (int32_t x = 0; x < game.well_size_x; ++x)
            if (!game.well[z][y][x].filled) return false;
    return true;
}

void score_full_layer(int32_t y, int32_t n) {
    game.layers_were_cleared = true;
    // n counts the full layers found so far in this check, from the bottom up; in a 5x5 well,
    // three full layers at once pay 50 + 200 + 450 = 700.
    const int64_t points = int64_t{2} * n * n * game.well_size_x * game.well_size_z;
    game.score += points;
    show_message_low(format_number(0, points) + " PTS!");
    game.layers_to_next_level -= 1;
    game.layers_cleared += 1;
    for (int32_t z = 0; z < game.well_size_z; ++z)
        for (int32_t x = 0; x < game.well_size_x; ++x) {
            TWellCell& cell = game.well[z][y][x];
            // Each cell gets its own countdown, so the cells of one layer need not empty on the
            // same tick.
            cell.vanish_countdown = 40 - random_int(20);
            cell.vanish_kind = 1;
        }
}

// One tick of the vanishing cells; true while any was still vanishing.
bool count_down_vanishing() {
    bool vanishing = false;
    TParticleRun particles;
    for_each_cell([&vanishing, &particles](TWellCell& cell, int32_t x, int32_t y, int32_t z) {
        if (!cell.filled || cell.vanish_countdown <= 0) return;
        vanishing = true;
        cell.vanish_ticks += 1;
        if (cell.vanish_countdown != 1) {
            cell.vanish_countdown -= 1;
            return;
        }
        if (cell.vanish_kind == 2) play_sound(Sound::cell_pops, true, 2.0 * x, 2.0 * y, 2.0 * z, 0);
        cell.filled = false;
        // Without this reset, a later check could count the emptied cell as still vanishing.
        cell.vanish_countdown = 0; // an empty cell carries no countdown into later turns
        const int32_t count = 14 + random_int(10);
        for (int32_t i = 0; i < count; ++i)
            emit_vanish_particle(particles, cell.colour, y, cell.shown_x, cell.shown_y, cell.shown_z);
    });
    return vanishing;
}

void remove_layer(int32_t y) {
    const int32_t top = game.well_size_y - 1;
    const bool level_coloring = settings.level_coloring != 0;
    // Moving a layer down also moves its full flag and, with level colouring, its palette entry;
    // with level colouring the palette is indexed by layer, so it must hold at least well_size_y
    // entries. Moved cells keep their old shown_y, which is what settle_blocks later animates.
    for (int32_t below = y; below < top; ++below) {
        game.layer_full[below] = game.layer_full[below + 1];
        for (int32_t z = 0; z < game.well_size_z; ++z)
            game.well[z][below] = game.well[z][below + 1];
        if (level_coloring) game.level_look.palette[below] = game.level_look.palette[below + 1];
    }
    // Only filled is cleared on the top layer; the other fields of its cells keep the values
    // copied down from it.
    for (int32_t z = 0; z < game.well_size_z; ++z)
        for (TWellCell& cell : game.well[z][top])
            cell.filled = false;
    game.layer_full[top] = false;
    // The new top layer gets a colour drawn away from the one just below it.
    if (level_coloring && top >= 1)
        game.level_look.palette[top] =
            palette_entry(draw_top_layer_colour(game.level_look.palette[top - 1].base));
}

void remove_full_layers() {
    for (int32_t y = 0; y < game.well_size_y;) {
        // y is not advanced: if layers 2 and 3 were both full, removing 2 brings 3's flag down to
        // 2, and the next pass removes it as well.
        if (game.layer_full[y])
            remove_layer(y); // the layer that moved down may be full too
        else
            ++y;
    }
}

bool well_is_empty() {
    bool empty = true;
    for_each_cell(
        [&empty](const TWellCell& cell, int32_t, int32_t, int32_t) { empty = empty && !cell.filled; });
    return empty;
}

void pay_empty_well_bonus() {
    // For example, a 5-wide, 12-high, 5-deep well pays 300 points.
    const int64_t bonus = int64_t{game.well_size_y} * game.well_size_x * game.well_size_z;
    game.score += bonus;
    show_message("THE WELL IS EMPTY!! BONUS " + format_number(0, bonus) + " PTS.");
    play_sound(Sound::level_up, false, 0, 0, 0, 32000);
}

struct TSettleTick {
    // busy stays false only when no filled cell moved this tick; knocks caps knock sounds at
    // knocks_per_tick per tick, while every landing still adds shake.
    bool busy = false;
    int32_t knocks = 0;
};

void land_block(TWellCell& cell, double impact, TSettleTick& tick) {
    game.shake_amount = std::min(1.5, game.shake_amount + impact);
    game.shake_ticks = std::min(20, game.shake_ticks + 1);
    if (tick.knocks >= knocks_per_tick) return;
    ++tick.knocks;
    // For example, impact 0.5 and colour 3 give 25000 - 5000 - 3000 = 17000.
    const int32_t frequency = static_cast<int32_t>(round_even(25000 - 10000 * impact - 1000.0 * cell.colour));
    play_sound(Sound::knock, true, 2 * cell.shown_x, 2 * cell.shown_y, 2 * cell.shown_z, frequency);
}

// Pushes the speed toward the layer, moves, and snaps on arrival with a knock.
void settle_cell(TWellCell& cell, int32_t y, TSettleTick& tick) {
    const double target = y;
    if (cell.shown_y != target) {
        tick.busy = true;
        const double direction = cell.shown_y < target ? 1 : -1;
        // The speed grows by 0.02 per tick up to 0.5 cells per tick; a cell starting at rest one
        // layer above its target covers 0.01k(k+1) cells in k ticks, so it snaps on the tenth tick
        // with impact 0.2.
        if (cell.fall_speed * direction < settle_limit) cell.fall_speed += direction * settle_step;
        if (cell.fall_speed * direction > settle_limit) cell.fall_speed = direction * settle_limit;
        cell.shown_y += cell.fall_speed;
        if ((cell.shown_y - target) * direction >= 0) {
            cell.shown_y = target;
            const double impact = std::abs(cell.fall_speed);
            if (impact > 0.001) land_block(cell, impact, tick);
        } else {
            // A cell still in flight keeps its speed; only one at its target or just arrived is
            // reset below.
            return;
        }
    }
    cell.fall_speed = 0;
}

void finish_settling() {
    // Settling after an event goes back to a layer check without a reveal or level-up, and keeps
    // layers_were_cleared.
    if (game.play_state == ps_settling_event) {
        game.play_state = ps_check_layers;
        return;
    }
    if (settings.slow_well_display && game.layers_were_cleared) {
        game.play_state = ps_slow_reveal;
        // The cursor restarts at the bottom corner; advance_reveal_cursor steps x first, then z,
        // then y.
        game.reveal_x = game.reveal_y = game.reveal_z = 0;
    } else {
        game.play_state = ps_falling;
    }
    game.layers_were_cleared = false;
    update_well_views();
    if (game.layers_to_next_level <= 0) level_up(true);
}

// Moves the cursor on to the next filled cell; false when it passed the top layer.
bool advance_reveal_cursor() {
    do {
        if (++game.reveal_x >= game.well_size_x) {
            game.reveal_x = 0;
            if (++game.reveal_z >= game.well_size_z) {
                game.reveal_z = 0;
                if (++game.reveal_y >= game.well_size_y) return false;
            }
        }
    } while (!game.well[game.reveal_z][game.reveal_y][game.reveal_x].filled);
    return true;
}

} // namespace

void check_layers() {
    game.layers_were_cleared = false;
    int32_t n = 0;
    for (int32_t y = 0; y < game.well_size_y; ++y) {
        const bool full = layer_is_full(y);
        if (full) score_full_layer(y, ++n);
        game.layer_full[y] = full;
    }
    // Five or more layers cleared together land in the last slot.
    if (n > 0) ++game.figures.clears_by_size[std::min(n, 4) - 1];
    // A check with no full layer still passes through vanishing: nothing counts down, so the next
    // tick goes straight to removal and settling.
    game.play_state = ps_vanishing;
    if (game.layers_were_cleared) play_sound(Sound::layer_vanish, true, 0, 0, 0, 0);
}

void vanish_and_remove() {
    if (!count_down_vanishing()) {
        remove_full_layers();
        if (well_is_empty()) pay_empty_well_bonus();
        game.play_state = ps_settling;
    }
    update_well_views();
}

void settle_blocks() {
    TSettleTick tick;
    for_each_cell([&tick](TWellCell& cell, int32_t, int32_t y, int32_t) {
        if (!cell.filled) return;
        settle_cell(cell, y, tick);
        if (cell.fall_speed != 0) tick.busy = true;
    });
    if (!tick.busy) finish_settling();
}

void slow_reveal() {
    // One cell fades in again every fifth tick; pressing any action from key_move_up through
    // key_fall_faster ends the reveal at once.
    if (game.tick_count % 5 == 0) {
        if (advance_reveal_cursor())
            game.well[game.reveal_z][game.reveal_y][game.reveal_x].appear = 0;
        else
            game.play_state = ps_falling;
    }
    for (int32_t slot = key_move_up; slot <= key_fall_faster; ++slot)
        if (slot_pressed(static_cast<TKeyAction>(slot))) game.play_state = ps_falling;
}
