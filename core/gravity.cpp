#include "core/gravity.h"

#include "base/random.h"
#include "base/rounding.h"
#include "core/bonus_events.h"
#include "core/game_setup.h"
#include "core/game_state.h"
#include "core/pieces.h"
#include "core/player_input.h"
#include "core/puzzle_run.h"
#include "sound/sound.h"

namespace {

constexpr int32_t drop_interval = 3;
constexpr int32_t fall_faster_interval = 5;
constexpr int32_t bonus_chance = 23; // one lock in this many

// The share of the interval still to wait, kept when the interval changes.
double countdown_share(const TPiece& piece) {
    return piece.fall_interval > 0 ? static_cast<double>(piece.fall_countdown) / piece.fall_interval : 0;
}

void apply_drop_keys(TPiece& piece) {
    if (slot_pressed(key_drop) && piece.fall_interval > drop_interval) {
        piece.fall_countdown = static_cast<int32_t>(round_even(countdown_share(piece) * drop_interval));
        piece.fall_interval = drop_interval;
        piece.dropping = true;
        play_sound(Sound::drop, true, 2.0 * piece.pos_x, 2.0 * piece.pos_y, 2.0 * piece.pos_z, 0);
    }
    if (!piece.dropping) {
        const double share = countdown_share(piece);
        piece.fall_interval = slot_held(key_fall_faster) ? fall_faster_interval
                                                                            : game.level_look.fall_interval;
        piece.fall_countdown = static_cast<int32_t>(round_even(share * piece.fall_interval));
    }
}

// Cubes two or more layers above the top are not tested.
bool lands(const TPiece& piece) {
    return any_filled_cube(piece, [](const TPieceCube&, int32_t well_x, int32_t well_y, int32_t well_z) {
        if (well_y > game.well_size_y) return false;
        if (well_y <= 0) return true;
        return column_inside_well(well_x, well_z) && game.well[well_z][well_y - 1][well_x].filled;
    });
}

void write_into_well(const TPiece& piece) {
    for_each_filled_cube(piece, [](const TPieceCube& cube, int32_t well_x, int32_t well_y, int32_t well_z) {
        if (well_y > game.well_size_y - 1) {
            stop_game(); // the piece sticks out above the top
            return;
        }
        if (!column_inside_well(well_x, well_z) || well_y < 0) return;
        TWellCell& cell = game.well[well_z][well_y][well_x];
        cell.filled = true;
        cell.colour = cube.colour;
        cell.spin_a = cube.spin_a;
        cell.spin_b = cube.spin_b;
        cell.shown_x = well_x;
        cell.shown_y = well_y;
        cell.shown_z = well_z;
        cell.appear = 0;
        cell.vanish_countdown = 0;
        cell.fall_speed = 0;
    });
    play_sound(Sound::knock, true, 2.0 * piece.pos_x, 2.0 * piece.pos_y, 2.0 * piece.pos_z,
                30000 - 1000 * piece.fall_interval);
}

// Writes the landed piece into the well (a bomb explodes instead), brings in the next piece and
// hands over to the layer check.
void lock_piece() {
    const TPiece& piece = game.current_piece;
    ++game.figures.pieces_placed;
    if (piece.kind == 0)
        write_into_well(piece);
    else
        explode(cube_well_x(piece, 0), cube_well_y(piece, 0), cube_well_z(piece, 0), piece.kind == 1 ? 1 : 2);
    spawn_piece(0);
    game.play_state = ps_check_layers;
    // A puzzle is played as it is written: no event changes its well or its pieces.
    if (settings.bonuses && !puzzle_is_running() && random_int(bonus_chance) == 0) bonus_event();
}

} // namespace

void drop_and_fall() {
    TPiece& piece = game.current_piece;
    apply_drop_keys(piece);
    piece.fall_countdown -= 1;
    if (piece.fall_countdown >= 1) return;
    if (lands(piece)) {
        lock_piece();
        return;
    }
    piece.pos_y -= 1;
    piece.fall_countdown = piece.fall_interval;
    if (piece.dropping) game.score += 1;
}
