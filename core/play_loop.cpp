/*
 * Runs one tick of a game in progress. Unless the game is paused, play_state_step dispatches on
 * game.play_state to the falling, layer-checking, vanishing, settling or reveal step. The tick
 * then runs the puzzle goal check and eases block appearance, the light colour, screen shake and
 * the shown score. Option keys that change display settings are read here too; each flips or
 * cycles a setting and reports its new value through show_message. While game_paused is set none
 * of this runs, not even the ticks_played counter.
 */
#include "core/play_loop.h"

#include "core/game_state.h"
#include "core/gravity.h"
#include "core/layer_clearing.h"
#include "core/messages.h"
#include "core/piece_control.h"
#include "core/player_input.h"
#include "core/puzzle_run.h"
#include "core/well_views.h"

#include <algorithm>

namespace {

// Blocks fade in over about 13 ticks (1 / 0.08); each light channel moves at most 0.004 a tick.
constexpr double appear_step = 0.08;
constexpr double light_step = 0.004;

void fade_in_blocks() {
    for (auto& layer : game.well)
        for (auto& row : layer)
            for (TWellCell& cell : row)
                if (cell.filled && cell.appear < 1) cell.appear = std::min(1.0, cell.appear + appear_step);
}

void drift_light() {
    for (size_t i = 0; i < game.light_colour.size(); ++i) {
        double& light = game.light_colour[i];
        const double target = game.level_look.light_target[i];
        // Steps toward the level's target without overshooting it; at the target the channel stays
        // put.
        light = light < target ? std::min(target, light + light_step) : std::max(target, light - light_step);
    }
}

void decay_shake() {
    // The shake stops all at once when its countdown reaches zero rather than dying away.
    if (game.shake_ticks > 0 && --game.shake_ticks == 0) game.shake_amount = 0;
}

void count_up_score() {
    // Every fifth tick, the shown score moves by the largest of 10000, 1000, 100 and 10 that still
    // leaves it below the score, otherwise by 1. A gap of 3450 closes as three steps of 1000, four
    // of 100, four of 10 and ten of 1.
    if (game.tick_count % 5 != 0) return;
    if (game.shown_score < game.score) {
        int64_t step = 1;
        for (int64_t candidate : {10000, 1000, 100, 10})
            if (game.shown_score < game.score - candidate) {
                step = candidate;
                break;
            }
        game.shown_score += step;
    }
    // A score below the shown value is shown at once.
    if (game.shown_score > game.score) game.shown_score = game.score;
}

std::string no_yes(uint8_t flag) {
    return no_yes_texts[flag ? 1 : 0];
}

void toggle(uint8_t& flag) {
    flag = flag ? 0 : 1;
}

void display_option_keys() {
    if (slot_pressed(key_next_view)) {
        settings.view_mode = next_view_mode(settings.view_mode);
        show_message(std::string("VIEW: ") + view_mode_texts[settings.view_mode]);
    }
    if (slot_pressed(key_toggle_small_well)) {
        toggle(settings.show_small_well);
        show_message("SHOW SMALL WELL ON THE LEFT: " + no_yes(settings.show_small_well));
    }
    if (slot_pressed(key_toggle_rotate_axis)) {
        toggle(settings.show_rotate_axis);
        show_message("SHOW ROTATE AXIS: " + no_yes(settings.show_rotate_axis));
    }
    if (slot_pressed(key_toggle_slow_display)) {
        toggle(settings.slow_well_display);
        show_message("SLOW DISPLAYING OF THE WELL CONTENT: " + no_yes(settings.slow_well_display));
    }
    if (slot_pressed(key_cycle_block_grid)) {
        // Cycles 0, 1, 2, then back to 0.
        settings.block_grid = static_cast<uint8_t>(settings.block_grid >= 2 ? 0 : settings.block_grid + 1);
        show_message(std::string("BLOCK GRID: ") + block_grid_texts[settings.block_grid]);
    }
    if (slot_pressed(key_toggle_level_coloring)) {
        toggle(settings.level_coloring);
        show_message("LEVEL COLORING: " + no_yes(settings.level_coloring));
    }
}

} // namespace

void play_loop() {
    if (!game.game_paused) {
        ++game.figures.ticks_played;
        play_state_step();
        check_puzzle_goal();
        fade_in_blocks();
        drift_light();
        decay_shake();
        count_up_score();
        display_option_keys();
    }
}

void play_state_step() {
    switch (game.play_state) {
    case ps_falling:
        control_piece();
        drop_and_fall();
        update_well_views();
        break;
    case ps_check_layers:
        check_layers();
        break;
    case ps_vanishing:
        vanish_and_remove();
        break;
    case ps_settling:
    // Both settling states share one step.
    case ps_settling_event:
        settle_blocks();
        break;
    case ps_slow_reveal:
        slow_reveal();
        break;
    default:
        break;
    }
}
