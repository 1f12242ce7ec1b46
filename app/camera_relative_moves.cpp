#include "app/camera_relative_moves.h"

#include "config/settings.h"
#include "frontend/front_state.h"

#include <array>
#include <cmath>

namespace {

// The heading of the picture's right as a turn of the well, in degrees: 0 when right is +x,
// 90 when it is -z (the views turn about -y by their parameter).
double seen_turn_degrees() {
    switch (settings.view_mode) {
    case view_3d_side:
    case view_isometric:
    case view_flat_side:
        return settings.view_param[settings.view_mode];
    case view_over_block: {
        // gluLookAt's right is forward x up; with up = +y that is (-forward z, 0, forward x).
        const TLookAt& c = front.camera_current;
        const double forward_x = c[3] - c[0], forward_z = c[5] - c[2];
        if (forward_x == 0 && forward_z == 0) return 0;
        return std::atan2(-forward_x, -forward_z) * 180 / M_PI;
    }
    default:
        return 0;
    }
}

// A right-handed frame turned about the vertical: toward = right x up.
TSeenAxes axes_of_quarter(int32_t quarter) {
    const std::array<TFlatStep, 4> rights = {{{1, 0}, {0, -1}, {-1, 0}, {0, 1}}};
    const TFlatStep right = rights[quarter];
    return {right, {-right.dz, right.dx}};
}

TFlatStep opposite(TFlatStep step) {
    return {-step.dx, -step.dz};
}

TKeyAction move_slot(TFlatStep step) {
    if (step.dx > 0) return key_move_right;
    if (step.dx < 0) return key_move_left;
    return step.dz > 0 ? key_move_down : key_move_up;
}

// The "a" turn slots turn about +x and +z; the same turn about -x or -z is the "b" one's.
TKeyAction turn_slot(TFlatStep step) {
    if (step.dx > 0) return key_turn_width_a;
    if (step.dx < 0) return key_turn_width_b;
    return step.dz > 0 ? key_turn_depth_a : key_turn_depth_b;
}

void copy_slot(TPlayerInput& input, TKeyAction to, const TPlayerInput& keys, TKeyAction from) {
    input.held[to] = keys.held[from];
    input.pressed[to] = keys.pressed[from];
    input.held_ticks[to] = keys.held_ticks[from];
}

struct TSlotMove {
    TKeyAction from, to;
};

} // namespace

TSeenAxes seen_axes() {
    const double degrees = seen_turn_degrees();
    if (!std::isfinite(degrees)) return {};
    const double quarters = std::floor((degrees + 45) / 90);
    const int32_t quarter = static_cast<int32_t>(std::fmod(std::fmod(quarters, 4) + 4, 4));
    return axes_of_quarter(quarter);
}

void follow_seen_axes(TPlayerInput& input, const TSeenAxes& axes) {
    const TPlayerInput keys = input;
    const std::array<TSlotMove, 4> turns = {{
        {key_turn_width_a, turn_slot(axes.right)},
        {key_turn_width_b, turn_slot(opposite(axes.right))},
        {key_turn_depth_a, turn_slot(axes.toward)},
        {key_turn_depth_b, turn_slot(opposite(axes.toward))},
    }};
    for (const TSlotMove& turn : turns)
        copy_slot(input, turn.to, keys, turn.from);
    if (!keys.held[key_turn_modifier]) {
        const std::array<TSlotMove, 4> moves = {{
            {key_move_right, move_slot(axes.right)},
            {key_move_left, move_slot(opposite(axes.right))},
            {key_move_down, move_slot(axes.toward)},
            {key_move_up, move_slot(opposite(axes.toward))},
        }};
        for (const TSlotMove& move : moves)
            copy_slot(input, move.to, keys, move.from);
        return;
    }
    // With the modifier the arrows turn: Left and Right about the vertical, which every view
    // shows alike, so they stay; Up and Down about the width axis, so they act as its turn keys.
    const TPlayerInput none{};
    copy_slot(input, key_move_up, none, key_move_up);
    copy_slot(input, key_move_down, none, key_move_down);
    input.pressed[turn_slot(axes.right)] = input.pressed[turn_slot(axes.right)] || keys.pressed[key_move_up];
    const TKeyAction down_turn = turn_slot(opposite(axes.right));
    input.pressed[down_turn] = input.pressed[down_turn] || keys.pressed[key_move_down];
}
