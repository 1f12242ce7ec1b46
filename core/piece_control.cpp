/*
 * Turns the held and pressed key slots of player_input into moves and turns of the falling piece,
 * once per falling tick through control_piece. The order matters. First, shift changes the cell
 * position pos_x/pos_z, and slide_display then eases the shown position toward it. Next, turn
 * rebuilds the cube array through transform_cubes and find_placement. Last, wind_down_turn shrinks
 * the turn animation's angle. The same key tables also serve turn_of_slot and move_of_slot for
 * other callers.
 */
#include "core/piece_control.h"

#include "base/rounding.h"
#include "config/play_settings.h"
#include "core/game_state.h"
#include "core/pieces.h"
#include "core/player_input.h"
#include "sound/sound.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

namespace {

// The slide speed grows by 0.02 a tick up to half a cell a tick; the turn animation loses 15
// degrees a tick.
constexpr double slide_step = 0.02;
constexpr double slide_limit = 0.5;
constexpr int32_t turn_step = 15;

// Cubes above the top layer only need to stay within the width and the depth.
bool shift_blocked(const TPiece& piece, int32_t dx, int32_t dz) {
    // A cube is blocked when its shifted column leaves the well or it lies below the floor;
    // otherwise only a filled cell at or below the top layer blocks it.
    return any_filled_cube(
        piece, [dx, dz](const TPieceCube&, int32_t well_x, int32_t well_y, int32_t well_z) {
            well_x += dx;
            well_z += dz;
            if (!column_inside_well(well_x, well_z) || well_y < 0) return true;
            return well_y <= game.well_size_y - 1 && game.well[well_z][well_y][well_x].filled;
        });
}

// Up and down step along the depth (z), left and right along the width (x); table order decides
// which held key held_move picks.
constexpr std::array<std::tuple<TKeyAction, int32_t, int32_t>, 4> move_keys = {
    {{key_move_up, 0, -1}, {key_move_down, 0, 1}, {key_move_left, -1, 0}, {key_move_right, 1, 0}}};

// Each key pair maps to the two inverse quarter turns about one axis, in transform_cubes'
// numbering.
constexpr std::array<std::pair<TKeyAction, int32_t>, 6> turn_keys = {{{key_turn_vertical_a, 3},
                                                                     {key_turn_vertical_b, 4},
                                                                     {key_turn_width_a, 1},
                                                                     {key_turn_width_b, 2},
                                                                     {key_turn_depth_a, 5},
                                                                     {key_turn_depth_b, 6}}};

// The held move key, first of up, down, left, right, with its direction; false when none is held.
bool held_move(TKeyAction& slot, int32_t& dx, int32_t& dz) {
    for (const auto& [move_slot, move_dx, move_dz] : move_keys) {
        if (!slot_held(move_slot)) continue;
        slot = move_slot;
        dx = move_dx;
        dz = move_dz;
        return true;
    }
    return false;
}

// The move repeat delay holds a held key back for that many ticks after its press,
// so a tap never moves twice; a press itself is never held back.
bool repeat_held_back(TKeyAction slot) {
    // With a delay of 8, held tick 1 (the press) may move, ticks 2 to 8 are held back, and ticks 9
    // onward repeat.
    const int32_t held = slot_held_ticks(slot);
    return held > 1 && held <= play_settings.move_repeat_delay;
}

void shift(TPiece& piece) {
    // With the turn modifier held the arrows turn the piece instead (see turn_operation), so they
    // must not also shift it.
    if (slot_held(key_turn_modifier)) return;
    TKeyAction slot{};
    int32_t dx = 0, dz = 0;
    if (!held_move(slot, dx, dz) || repeat_held_back(slot)) return;
    if (shift_blocked(piece, dx, dz)) return;
    // A held key repeats once the display has come within half a cell of the piece.
    if (round_even(piece.shown_x + dx) == piece.pos_x + dx) piece.pos_x += dx;
    if (round_even(piece.shown_z + dz) == piece.pos_z + dz) piece.pos_z += dz;
    // Reversing against a slide in progress zeroes its speed, so the display does not first carry
    // on the old way.
    if ((dx > 0 && piece.slide_x < 0) || (dx < 0 && piece.slide_x > 0)) piece.slide_x = 0;
    if ((dz > 0 && piece.slide_z < 0) || (dz < 0 && piece.slide_z > 0)) piece.slide_z = 0;
}

// Moves shown toward target with a speed that builds up; false when already there.
bool slide_toward(double& shown, double& slide, int32_t target) {
    // From shown 4 toward 5 the speeds run 0.02, 0.04, ...; after 9 ticks 0.9 is covered, and tick
    // 10 overshoots, is clamped to 5 and resets the speed.
    if (target > shown) {
        if (slide < slide_limit) slide += slide_step;
        if (slide > slide_limit) slide = slide_limit;
        shown += slide;
        if (shown > target) {
            shown = target;
            slide = 0;
        }
        return true;
    }
    if (target < shown) {
        if (slide > -slide_limit) slide -= slide_step;
        if (slide < -slide_limit) slide = -slide_limit;
        shown += slide;
        if (shown < target) {
            shown = target;
            slide = 0;
        }
        return true;
    }
    slide = 0;
    return false;
}

void slide_display(TPiece& piece) {
    // Depth is eased first; width moves only on ticks when the depth display already matches, so a
    // diagonal plays as two straight slides.
    if (!slide_toward(piece.shown_z, piece.slide_z, piece.pos_z))
        slide_toward(piece.shown_x, piece.slide_x, piece.pos_x);
}

// The turn asked for this tick (a later key wins), or 0.
int32_t turn_operation() {
    int32_t operation = 0;
    for (const auto& [slot, turn] : turn_keys)
        if (slot_pressed(slot)) operation = turn;
    // With the modifier held, the arrows are turns too; being checked after the turn keys, they
    // win over a turn key pressed in the same tick.
    if (slot_held(key_turn_modifier)) {
        const std::array<std::pair<TKeyAction, int32_t>, 4> arrow_turns = {
            {{key_move_up, 1}, {key_move_down, 2}, {key_move_left, 4}, {key_move_right, 3}}};
        for (const auto& [slot, turn] : arrow_turns)
            if (slot_pressed(slot)) operation = turn;
    }
    return operation;
}

void turn(TPiece& piece) {
    const int32_t operation = turn_operation();
    // A refused turn leaves the piece, its animation and the sound untouched.
    if (operation == 0 || !turn_piece(piece, operation)) return;
    // Operations 1–2 give axis 0, 3–4 axis 1 and 5–6 axis 2; odd operations start the animation at
    // +90 and even ones at −90.
    piece.turn_axis = (operation - 1) / 2;
    piece.turn_angle = operation % 2 == 1 ? 90 : -90;
    play_sound(Sound::turn, true, 2.0 * piece.pos_x, 2.0 * piece.pos_y, 2.0 * piece.pos_z, 0);
}

void wind_down_turn(TPiece& piece) {
    // Each tick moves the angle 15 degrees toward 0 without crossing it, so 90 runs 75, 60, and so
    // on, reaching 0 in six ticks.
    if (piece.turn_angle > 0) piece.turn_angle = std::max(0, piece.turn_angle - turn_step);
    if (piece.turn_angle < 0) piece.turn_angle = std::min(0, piece.turn_angle + turn_step);
}

} // namespace

int32_t turn_of_slot(TKeyAction slot) {
    // Reads the same table turn_operation uses, so the slot-to-operation pairs match.
    for (const auto& [turn_slot, operation] : turn_keys)
        if (turn_slot == slot) return operation;
    return 0;
}

bool move_of_slot(TKeyAction slot, int32_t& dx, int32_t& dz) {
    for (const auto& [move_slot, move_dx, move_dz] : move_keys) {
        if (move_slot != slot) continue;
        dx = move_dx;
        dz = move_dz;
        return true;
    }
    return false;
}

bool turn_piece(TPiece& piece, int32_t operation) {
    // The turn is built in a copy, and the piece changes only after find_placement accepts it;
    // with test_filled set, blocks refuse it as well as walls.
    TCubeArray turned = transform_cubes(piece, operation);
    int32_t dx = 0, dz = 0;
    if (!find_placement(turned, piece, true, dx, dz)) return false;
    // The nudge shifts both the cell and the shown position, so no slide plays across it.
    piece.shown_x += dx;
    piece.pos_x += dx;
    piece.shown_z += dz;
    piece.pos_z += dz;
    take_cube_array(piece, std::move(turned));
    // Edges depend on neighbouring cubes, so they are rebuilt for the new shape.
    compute_edges(piece);
    return true;
}

void control_piece() {
    TPiece& piece = game.current_piece;
    shift(piece);
    slide_display(piece);
    turn(piece);
    wind_down_turn(piece);
}
