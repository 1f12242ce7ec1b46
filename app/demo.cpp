/*
 * Runs the title's demo. Idle title ticks are counted in session.demo; once enough have passed,
 * the whole state is saved with state_bytes, a game starts, and each tick the bot's keys are
 * written into player_input. take_demo_input runs after the tick reads its input and demo_tick_end
 * runs at the tick's end. Either one ends the demo by restoring the saved bytes and resetting
 * session.demo.
 */
#include "app/demo.h"

#include "app/lesson_page.h"
#include "app/replay_player.h"
#include "app/replays_page.h"
#include "app/session.h"
#include "app/state_bytes.h"
#include "config/ini_settings.h"
#include "core/game_setup.h"
#include "core/game_state.h"
#include "core/player_input.h"
#include "frontend/bot_marks.h"
#include "frontend/camera.h"
#include "frontend/daily_page.h"
#include "frontend/front_state.h"
#include "frontend/how_to_play.h"
#include "frontend/menu.h"
#include "frontend/statistics_page.h"
#include "input/gamepad.h"
#include "input/keyboard.h"

namespace {

bool any_key_or_pad(bool (*key)(int32_t), bool (*pad)(int32_t)) {
    // Scans key codes 1 to 255 and then each pad control from pad_a up to pad_control_count.
    for (int32_t code = 1; code <= 255; ++code)
        if (key(code)) return true;
    for (int32_t control = pad_a; control < pad_control_count; ++control)
        if (pad(control)) return true;
    return false;
}

bool clicked() {
    return front.mouse_left_clicked || front.mouse_right_clicked;
}

// The title with its menus, where nothing waits for the player: no game-over screen, no page the
// player reads or chooses from, no controls page waiting for a key, no replay feeding the keys.
bool on_idle_title() {
    return !game.game_in_progress && !front.game_over_screen && !front.controls_shown &&
           !replays_page_shown() && !statistics_page.page_shown && !daily_page.page_shown &&
           !how_to_play.page_shown && !lesson_page_shown() && !replay_playing();
}

void start_demo() {
    TDemo& demo = session.demo;
    demo.title = state_bytes();
    // A game that starts with game over already pending is also undone; resetting the demo clears
    // idle_ticks, so the idle wait starts over.
    if (!start_new_game() || game.game_over_pending) {
        restore_state_bytes(demo.title);
        demo = {};
        return;
    }
    front.game_over_screen = false;
    reset_camera_for_game();
    clear_menu();
    demo.running = true;
}

} // namespace

bool demo_running() {
    return session.demo.running;
}

bool take_demo_input() {
    TDemo& demo = session.demo;
    if (!demo.running) {
        // Counted here, while the tick's clicks are still latched.
        demo.idle_ticks = clicked() || any_key_or_pad(key_held, pad_held) ? 0 : demo.idle_ticks + 1;
        return false;
    }
    // Only a new press or click ends the demo, and returning true tells the tick to do nothing
    // more.
    if (clicked() || any_key_or_pad(key_pressed, pad_pressed)) {
        end_demo();
        return true;
    }
    const TBotKeys keys = bot_keys(demo.bot, game);
    player_input = {};
    for (int32_t slot = 0; slot < key_action_count; ++slot) {
        // A bot key gives a press only on its first tick: a key on for three ticks gives
        // held_ticks 1, 2 and 3, with pressed true only at 1.
        player_input.pressed[slot] = keys[slot] && demo.held_ticks[slot] == 0;
        player_input.held[slot] = keys[slot];
        demo.held_ticks[slot] = keys[slot] ? demo.held_ticks[slot] + 1 : 0;
        player_input.held_ticks[slot] = demo.held_ticks[slot];
    }
    return false;
}

void demo_tick_end() {
    TDemo& demo = session.demo;
    if (demo.running) {
        if (!game.game_in_progress || game.game_paused) end_demo();
        return;
    }
    // Any tick spent off the idle title resets the count, even when take_demo_input has just added
    // to it.
    if (!on_idle_title()) demo.idle_ticks = 0;
    const int32_t seconds = ini_settings.demo_after_seconds;
    // With demo_after_seconds at 30, the demo needs 1800 idle ticks; zero or a negative value
    // never starts one.
    if (seconds > 0 && demo.idle_ticks >= static_cast<uint64_t>(seconds) * 60) start_demo();
}

void end_demo() {
    if (!session.demo.running) return;
    restore_state_bytes(session.demo.title);
    session.demo = {};
}
