/*
 * Each tick update_camera eases the nine look-at numbers (eye, centre, up) of front.camera_current
 * toward camera_target, places the sound listener at the eased eye, and while a game runs sets the
 * projection for the chosen view mode and reads the view parameter and tilt keys. set_title_camera
 * and the two reset functions set targets or current points outside play. update_camera puts
 * camera_smoothing back to 5 right after easing, so a smoothing set elsewhere governs only the
 * next easing step.
 */
#include "frontend/camera.h"

#include "core/game_state.h"
#include "core/player_input.h"
#include "frontend/front_state.h"
#include "sound/sound.h"

#include <algorithm>
#include <cmath>

namespace {

// Indices into a TLookAt.
constexpr int eye = 0;
// Each point takes three slots, so centre starts at 3 and up at 6.
constexpr int centre = 3;
constexpr int up = 6;

// One tick is about a sixtieth of a second.
constexpr double tick_seconds = 0.0166667;
// The eye's move in one tick is divided by 15 ticks (about 0.25 s); a move of 1 unit in a tick
// gives a velocity of about 4 units per second.
constexpr double listener_velocity_ticks = 15;
constexpr double tilt_step = 0.1;

void set_point(TLookAt& look, int start, double x, double y, double z) {
    look[start] = x;
    look[start + 1] = y;
    look[start + 2] = z;
}

void ease_toward_target() {
    // Each step closes 1/(k+1) of the gap; with k = 5, c = 0 and t = 6 the value becomes 1. Equal
    // values are skipped so they stay exact.
    const double k = front.camera_smoothing;
    for (int i = 0; i < 9; ++i) {
        double& c = front.camera_current[i];
        const double t = front.camera_target[i];
        if (c != t) c = (c * k + t) / (k + 1);
    }
}

void place_listener(const std::array<double, 3>& previous_eye) {
    const TLookAt& cur = front.camera_current;
    TVector3f position{}, velocity{}, forward{};
    double length = 0;
    for (int i = 0; i < 3; ++i) {
        position[i] = static_cast<float>(cur[eye + i]);
        velocity[i] =
            static_cast<float>((cur[eye + i] - previous_eye[i]) / (tick_seconds * listener_velocity_ticks));
        // Forward is the eye-minus-centre direction made unit length; when eye and centre
        // coincide, as after reset_camera_to_origin, the length is zero and forward stays zero
        // instead of dividing by zero.
        const double d = cur[eye + i] - cur[centre + i];
        length += d * d;
    }
    length = std::sqrt(length);
    for (int i = 0; i < 3; ++i)
        forward[i] = length > 0 ? static_cast<float>((cur[eye + i] - cur[centre + i]) / length) : 0.0f;
    front.listener_position = position;
    front.listener_velocity = velocity;
    // The listener's up is always +y, whatever the camera's up target.
    set_sound_listener(position, velocity, forward, TVector3f{0, 1, 0});
}

void set_box(double half_width, double half_height, double near_plane) {
    // The far plane is always 1000.
    front.projection_box = {-half_width, half_width, -half_height, half_height, near_plane, 1000};
}

// The over-the-block view looks down on the falling piece, or on the well's centre while it drops.
void follow_piece() {
    const TPiece& piece = game.current_piece;
    const double top = game.well_size_y;
    // The small z offsets keep the sight line off the exact vertical, which would be parallel to
    // the up vector (0, 1, 0) set in update_camera.
    if (piece.dropping) {
        set_point(front.camera_target, eye, game.well_centre_x, top + 5, game.well_centre_z + 0.02);
        set_point(front.camera_target, centre, game.well_centre_x, top - 15, game.well_centre_z - 0.02);
        return;
    }
    double y = piece.pos_y;
    // Adds the fraction of a row already counted down; countdown 15 of interval 60 moves the view
    // 0.25. An interval of 0 adds nothing.
    if (piece.fall_interval > 0) y += static_cast<double>(piece.fall_countdown) / piece.fall_interval;
    set_point(front.camera_target, eye, piece.shown_x, y + 5, piece.shown_z + 0.02);
    set_point(front.camera_target, centre, piece.shown_x, y - 15, piece.shown_z - 0.02);
}

void set_up_view(int32_t view_mode) {
    const double w = game.well_size_x, h = game.well_size_y, d = game.well_size_z;
    switch (view_mode) {
    case view_3d_side: {
        // A well 5 wide and 12 high gives a box 6 each way from the middle.
        const double a = std::max(w - 1, h);
        front.projection_kind = 1;
        front.view_scale = 1.0;
        set_box(a / 2, a / 2, 10);
        break;
    }
    case view_top: {
        // The near plane comes from the top view's parameter, so that setting moves the near
        // plane.
        const double m = (std::max(w, d) - 1) / 2;
        front.projection_kind = 1;
        front.view_scale = 1.0;
        set_box(m, m, settings.view_param[view_top]);
        break;
    }
    case view_isometric: {
        // A well 5 wide, 5 deep and 12 high gives a half size of 8.5.
        const double a = std::max(w, d) + h;
        front.projection_kind = 2;
        front.view_scale = 10.0;
        set_box(a / 2, a / 2, 2);
        break;
    }
    case view_over_block:
        front.projection_kind = 3;
        front.view_scale = 1.0;
        follow_piece();
        // Replaces the 5 that update_camera just set, so the next easing step follows the piece
        // faster.
        front.camera_smoothing = 2;
        break;
    case view_flat_side: {
        const double a = std::max({w, d, h + 4});
        front.projection_kind = 2;
        front.view_scale = 10.0;
        set_box(a / 2, a / 2, 2);
        break;
    }
    }
}

void adjust_view_param(int32_t view_mode) {
    const TViewParamRule& rule = view_param_rules[view_mode];
    double& param = settings.view_param[view_mode];
    // Minus and plus are applied one after the other when both are held, each clamped to the
    // rule's range; reset, applied last, wins over both.
    if (slot_held(key_view_minus)) param = std::clamp(param + rule.minus_step, rule.low, rule.high);
    if (slot_held(key_view_plus)) param = std::clamp(param + rule.plus_step, rule.low, rule.high);
    if (slot_held(key_view_reset)) param = rule.reset;
}

void adjust_tilt() {
    double& tilt = front.view_tilt;
    // Ten ticks take the tilt from 0 to 1 while the key is held, and ten bring it back once
    // released.
    tilt += slot_held(key_view_tilt) ? tilt_step : -tilt_step;
    // Ten steps of 0.1 miss the bounds by a rounding error; they count as reaching them.
    if (tilt > 1 - 1e-9) tilt = 1;
    if (tilt < 1e-9) tilt = 0;
}

bool known_view(int32_t view_mode) {
    // Assumes the view modes run consecutively; any other mode leaves the projection untouched and
    // never indexes view_param_rules.
    return view_mode >= view_3d_side && view_mode <= view_flat_side;
}

} // namespace

void update_camera() {
    const TLookAt& cur = front.camera_current;
    // Copied before easing so the listener's velocity can be measured against it.
    const std::array<double, 3> previous_eye{cur[eye], cur[eye + 1], cur[eye + 2]};
    ease_toward_target();
    place_listener(previous_eye);
    front.camera_smoothing = 5;
    // Outside a game only easing and the listener run; the targets then come from set_title_camera
    // or the resets.
    if (!game.game_in_progress) return;

    const int32_t view_mode = settings.view_mode;
    if (known_view(view_mode)) set_up_view(view_mode);
    // The up target is set to +y every tick a game runs.
    set_point(front.camera_target, up, 0, 1, 0);
    if (known_view(view_mode)) adjust_view_param(view_mode);
    adjust_tilt();
}

void set_title_camera(bool game_over) {
    const double t = game.tick_count;
    TLookAt& target = front.camera_target;
    if (game_over) {
        const double x = game.well_centre_x, h = game.well_size_y, z = game.well_centre_z;
        // x and z share the divisor 300, so the eye circles the well's top centre at radius 25
        // while its height swings with the divisor 354.
        set_point(target, eye, x + 25 * std::sin(t / 300), h + 25 * std::sin(t / 354),
                  z + 25 * std::cos(t / 300));
        set_point(target, centre, x, h, z);
    } else {
        // The eye orbits the origin at radius 140; the centre wanders with three different
        // divisors, so its path does not repeat quickly.
        set_point(target, eye, 140 * std::sin(t / 300), 140 * std::sin(t / 354), 140 * std::cos(t / 300));
        set_point(target, centre, 100 * std::sin(t / 212), 100 * std::sin(t / 563), 100 * std::cos(t / 521));
    }
    set_point(target, up, 0, 1, 0);
    // Governs only the next easing step, since update_camera restores 5 after easing.
    front.camera_smoothing = 40;
}

void reset_camera_for_game() {
    front.camera_smoothing = 50;
    // The current points start far below and behind the target; with smoothing 50 the next step
    // covers 1/51 of the gap.
    set_point(front.camera_current, eye, 0, -110, -330);
    set_point(front.camera_current, centre, 0, -105, 30);
    set_point(front.camera_target, eye, 0, -70, -50);
    set_point(front.camera_target, centre, 0, 0, 0);
}

void reset_camera_to_origin() {
    set_point(front.camera_current, eye, 0, 0, 0);
    set_point(front.camera_current, centre, 0, 0, 0);
    // The target is left as it was; eye and centre here coincide, which place_listener treats as a
    // zero forward vector.
    front.view_scale = 1.0;
    front.projection_kind = 1;
}
