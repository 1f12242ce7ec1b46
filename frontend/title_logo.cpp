/*
 * Animates the title logo one letter at a time. Each tick, every letter's pose and colour move
 * part of the way toward a target. Now and then a new turning, movement or colour scene is drawn,
 * and the scene code rewrites those targets. All state lives in the shared front object: four
 * parallel arrays of poses, targets, colours and colour targets, plus scene numbers, counters and
 * a timer. size_logo_letters must size the arrays before reset_logo or step_logo run, because both
 * index all four arrays by the pose count.
 */
#include "frontend/title_logo.h"

#include "base/random.h"
#include "frontend/front_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// scene_timer must pass this before any scene is drawn. After a choice it restarts at
// scene_timer_after_choice, so the next choice waits at least 141 ticks (from 60 up to 201).
constexpr int32_t scene_choice_after = 200; // ticks
constexpr int32_t scene_timer_after_choice = 60;

int32_t letter_count() {
    return static_cast<int32_t>(front.letter_poses.size());
}

// A weighted average that closes 1/(weight+1) of the gap each call, so the value approaches the
// target without overshooting. Example: value 0, target 36, weight 35 gives 36/36 = 1. An equal
// value comes back unchanged.
double glide(double value, double target, double weight) {
    return value != target ? (weight * value + target) / (weight + 1) : value;
}

// Positions and turns close 1/36 of their gap per tick, and colours 1/41. Each tick starts from
// the targets the previous tick wrote.
void glide_letters() {
    for (int32_t m = 0; m < letter_count(); ++m) {
        TLetterPose& pose = front.letter_poses[m];
        const TLetterPose& target = front.letter_targets[m];
        pose.x = glide(pose.x, target.x, 35);
        pose.y = glide(pose.y, target.y, 35);
        pose.z = glide(pose.z, target.z, 35);
        pose.turn_x = glide(pose.turn_x, target.turn_x, 35);
        pose.turn_y = glide(pose.turn_y, target.turn_y, 35);
        pose.turn_z = glide(pose.turn_z, target.turn_z, 35);
        for (int32_t c = 0; c < 3; ++c)
            front.letter_colours[m][c] =
                glide(front.letter_colours[m][c], front.letter_colour_targets[m][c], 40);
    }
}

TRgb random_colour() {
    const double red = random_real(), green = random_real();
    return {red, green, random_real()};
}

// Close means every channel differs by less than 0.4. One channel 0.4 or more apart makes the
// colours distinct.
bool colours_close(const TRgb& a, const TRgb& b) {
    for (int32_t c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) >= 0.4) return false;
    return true;
}

// Bright enough, and not a near copy of the previous letter's colour.
TRgb distinct_colour(int32_t m) {
    // Draws until the channel sum reaches 1.0 and the colour is not close to letter m-1's target.
    // That target is already this round's new one, because the caller fills letters in order.
    // Letter 0 only needs the brightness test.
    for (;;) {
        const TRgb colour = random_colour();
        if (colour[0] + colour[1] + colour[2] < 1.0) continue;
        if (m > 0 && colours_close(colour, front.letter_colour_targets[m - 1])) continue;
        return colour;
    }
}

// Each channel is base plus half a random_real draw: base 0 gives the dark colour, 0.5 the light
// one.
TRgb dark_or_light_colour(double base) {
    const double red = 0.5 * random_real() + base, green = 0.5 * random_real() + base;
    return {red, green, 0.5 * random_real() + base};
}

// Scene 0 gives each letter its own random colour. Scene 1 gives all letters one colour. Scenes 2
// and 4 give bright colours, each unlike its left neighbour. Any other scene alternates one dark
// and one light colour by even and odd index.
void choose_colour_targets() {
    std::vector<TRgb>& targets = front.letter_colour_targets;
    switch (front.colour_scene) {
    case 0:
        for (TRgb& target : targets)
            target = random_colour();
        break;
    case 1:
        // random_colour runs once here, so every letter gets the same colour.
        std::fill(targets.begin(), targets.end(), random_colour());
        break;
    case 2:
    case 4:
        for (int32_t m = 0; m < letter_count(); ++m)
            targets[m] = distinct_colour(m);
        break;
    default: {
        const TRgb dark = dark_or_light_colour(0);
        const TRgb light = dark_or_light_colour(0.5);
        for (int32_t m = 0; m < letter_count(); ++m)
            targets[m] = m % 2 == 0 ? dark : light;
    }
    }
}

void choose_turn_scene() {
    front.turn_scene = static_cast<uint8_t>(random_int(5));
    for (int32_t m = 0; m < letter_count(); ++m) {
        TLetterPose& pose = front.letter_poses[m];
        TLetterPose& target = front.letter_targets[m];
        // In scene 1 the turn targets grow 3 degrees per tick without limit. Wrapping the angle
        // keeps the glide to the next scene's small targets from unwinding many turns: for
        // example, 1090 becomes 10.
        pose.turn_x = std::fmod(pose.turn_x, 360.0);
        if (front.turn_scene <= 2) target.turn_x = std::fmod(target.turn_x, 360.0);
        if (front.turn_scene == 1 || front.turn_scene == 2) {
            target.turn_x = pose.turn_x;
            target.turn_y = pose.turn_y;
            target.turn_z = pose.turn_z;
        }
    }
    // Scenes 1 and 2 then start their spin at counter 0.
    front.turn_counter = 0;
}

void choose_move_scene() {
    front.move_scene = static_cast<uint8_t>(random_int(7));
    // drive_movement only advances the counter in scenes other than 0, so scene 0 holds it at 0.
    // Other scenes continue from the phase the counter has reached.
    if (front.move_scene == 0) front.move_counter = 0;
    if (front.move_scene == 1)
        for (int32_t m = 0; m < letter_count(); ++m) {
            TLetterPose& target = front.letter_targets[m];
            const TLetterPose& pose = front.letter_poses[m];
            target.x = pose.x;
            target.y = pose.y;
            target.z = pose.z;
        }
}

void maybe_choose_scene() {
    front.scene_timer += 1;
    if (front.scene_timer <= scene_choice_after) return;
    // Values 0, 1 and 2 pick a turning, movement or colour scene. Any other value leaves the
    // scenes as they are and lets the timer keep climbing.
    switch (random_int(25)) {
    case 0:
        front.scene_timer = scene_timer_after_choice;
        choose_turn_scene();
        break;
    case 1:
        front.scene_timer = scene_timer_after_choice;
        choose_move_scene();
        break;
    case 2:
        front.scene_timer = scene_timer_after_choice;
        front.colour_scene = static_cast<uint8_t>(random_int(6));
        choose_colour_targets();
        // At counter 0, cycle_colours rotates the new targets in this same tick, because it runs
        // after the scene choice.
        front.colour_counter = 0;
        break;
    default:
        break;
    }
}

void set_position_target(TLetterPose& target, double x, double y, double z) {
    target.x = x;
    target.y = y;
    target.z = z;
}

void drive_movement() {
    const double t = front.move_counter;
    // half is the middle index: with 7 letters it is 3, so m - half runs from -3 to 3 and scenes 5
    // and 6 come out symmetric about the centre letter.
    const double half = (letter_count() - 1) / 2.0;
    const double degree = std::numbers::pi / 180;
    for (int32_t m = 0; m < letter_count(); ++m) {
        TLetterPose& target = front.letter_targets[m];
        switch (front.move_scene) {
        case 0:
            set_position_target(target, 0, 0, 0);
            break;
        case 1:
            set_position_target(target, 0, 5 * std::sin(m + t / 15), 0);
            break;
        case 2: {
            // Only the top of the wave, above 30, pushes z forward, by up to 11, so each letter
            // pops out briefly in turn.
            const double s = 41 * std::sin(m + t / 20);
            set_position_target(target, 0, 0, s > 30 ? s - 30 : 0);
            break;
        }
        case 3: {
            const double s = 60 * std::sin(t / 55 - m / 2.0);
            // s swings between -60 and 60 and is floored at -20. From 25 up the letter rests at
            // the origin. Below that it sinks: at s = -60, e = -20 gives z = -45 and y = -22.5.
            const double e = std::max(s, -20.0);
            if (s >= 25)
                set_position_target(target, 0, 0, 0);
            else
                set_position_target(target, 0, (e - 25) / 2, e - 25);
            break;
        }
        case 4:
            // Each letter separately draws a new random spot when random_int(30) gives 0, and
            // otherwise keeps gliding to its old one.
            if (random_int(30) == 0) {
                const double x = 40 * (random_real() - 0.5);
                const double y = 30 * (random_real() - 0.5);
                set_position_target(target, x, y, 37 * random_real() - 30);
            }
            break;
        case 5:
            // The first sine has opposite signs either side of the middle, so the outer letters
            // move opposite ways and the middle letter stays put.
            set_position_target(target, 12 * std::sin(20 * (m - half) * degree) * std::sin(t / 22), 0, 0);
            break;
        default:
            // The cosine is largest at the middle letter, so all letters sway the same way, and
            // the middle one sways farthest.
            set_position_target(target, 20 * std::cos(20 * (m - half) * degree) * std::sin(t / 8), 0, 0);
            break;
        }
    }
    if (front.move_scene != 0) front.move_counter += 1;
    // Movement scene 2 overrides the turn scene every tick, so drive_turning, which runs next,
    // targets zero turns for as long as the letters pop out.
    if (front.move_scene == 2) front.turn_scene = 0;
}

void set_turn_target(TLetterPose& target, double turn_x, double turn_y, double turn_z) {
    target.turn_x = turn_x;
    target.turn_y = turn_y;
    target.turn_z = turn_z;
}

void drive_turning() {
    const double t = front.turn_counter;
    for (int32_t m = 0; m < letter_count(); ++m) {
        TLetterPose& target = front.letter_targets[m];
        switch (front.turn_scene) {
        case 0:
            set_turn_target(target, 0, 0, 0);
            break;
        case 1:
            // Neighbouring letters are 25 degrees apart on x. In scene 1 the counter rises, adding
            // 3 degrees per tick.
            set_turn_target(target, 25 * m + 3 * t, 0, 0);
            break;
        case 2:
            // In scene 2 the counter falls, so after 10 ticks t = -10 and letter 0's target is
            // -30: the spin runs the other way.
            set_turn_target(target, 3 * t - 25 * m, 0, 0);
            break;
        case 3:
            set_turn_target(target, 0, 0, 20 * std::sin(m + t / 20));
            break;
        default:
            set_turn_target(target, 0, 30 * std::cos(t / 13 - m), 0);
            break;
        }
    }
    // Scene 0 leaves the counter where it is. Scenes 3 and 4 move it up and down, which only
    // shifts the phase of their waves.
    if (front.turn_scene == 1 || front.turn_scene == 3) front.turn_counter += 1;
    if (front.turn_scene == 2 || front.turn_scene == 4) front.turn_counter -= 1;
}

void cycle_colours() {
    // Scenes 0 and 1 keep their colours in place. From scene 2 on, the colours travel along the
    // logo every 30 ticks.
    if (front.colour_scene < 2) return;
    std::vector<TRgb>& targets = front.letter_colour_targets;
    // With colours A B C, scenes 2 and 3 give B C A, so each colour passes to the letter before
    // it. The reverse rotation in scenes 4 and 5 gives C A B. The empty check keeps begin() + 1
    // off an empty array.
    if (front.colour_counter % 30 == 0 && !targets.empty()) {
        if (front.colour_scene <= 3)
            std::rotate(targets.begin(), targets.begin() + 1, targets.end());
        else
            std::rotate(targets.rbegin(), targets.rbegin() + 1, targets.rend());
    }
    front.colour_counter += 1;
}

} // namespace

void size_logo_letters(int32_t count) {
    // A negative count gives zero letters. All four arrays get the same length, which every index
    // loop in this file relies on.
    const size_t n = static_cast<size_t>(std::max(count, 0));
    front.letter_targets.assign(n, TLetterPose{});
    front.letter_poses.assign(n, TLetterPose{});
    front.letter_colour_targets.assign(n, TRgb{});
    front.letter_colours.assign(n, TRgb{});
}

// Letters start spread along x with random turns, head for the origin and fade from black to grey
// 0.6. The colour scene and colour counter keep their values, but rotating equal grey targets
// changes nothing until a new colour scene is drawn.
void reset_logo() {
    for (int32_t m = 0; m < letter_count(); ++m) {
        TLetterPose& pose = front.letter_poses[m];
        pose = TLetterPose{};
        pose.x = 400 * (random_real() - 0.5);
        pose.turn_x = 360 * (random_real() - 0.5);
        pose.turn_y = 360 * (random_real() - 0.5);
        pose.turn_z = 360 * (random_real() - 0.5);
        front.letter_targets[m] = TLetterPose{};
        front.letter_colour_targets[m] = {0.6, 0.6, 0.6};
        front.letter_colours[m] = {0, 0, 0};
    }
    front.turn_scene = 0;
    front.move_scene = 0;
    front.scene_timer = 0;
    front.turn_counter = 0;
    front.move_counter = 0;
}

// Gliding uses the last tick's targets. The scene choice comes before the drivers, so a new scene
// writes its targets in the same tick. Movement comes before turning, so movement scene 2 can
// force turn scene 0 before it is read.
void step_logo() {
    glide_letters();
    maybe_choose_scene();
    drive_movement();
    drive_turning();
    cycle_colours();
}
