/*
 * Advances the whole program by one tick. After Update, either the running game or the title and
 * name-entry front end steps. Particles, message timers, menu navigation, the tick counter, the
 * backdrop spin and sound then update in every mode.
 */
#include "core/process_tick.h"

#include "core/game_state.h"
#include "core/particles.h"
#include "core/play_loop.h"
#include "frontend/front_state.h"
#include "frontend/menu.h"
#include "frontend/name_entry.h"
#include "frontend/pause_menu.h"
#include "frontend/title_menu.h"
#include "input/keyboard.h"
#include "sound/sound.h"

namespace {

constexpr int32_t scan_escape = 1;

void game_step() {
    play_loop();
    if (game.game_paused) pause_menu_step();
    // The game may have ended in this tick (game over, or the pause menu's quit): Escape then
    // must not pause the game-over screen.
    if (!game.game_in_progress || !KeyPressed(scan_escape)) return;
    // Escape toggles pause: unpausing resumes the game, and pausing builds the pause menu.
    const bool was_paused = game.game_paused;
    game.game_paused = !was_paused;
    if (was_paused)
        resume_game();
    else
        build_pause_menu(true);
}

void front_end_step() {
    title_tick();
    if (front.game_over_screen)
        name_entry_tick();
    else
        title_menu_step();
}

void count_down_messages() {
    if (front.message_ticks > 0) front.message_ticks -= 1;
    if (front.message_low_ticks > 0) front.message_low_ticks -= 1;
}

} // namespace

void process_tick() {
    Update();
    if (game.game_in_progress)
        game_step();
    else
        front_end_step();
    step_particles();
    count_down_messages();
    // Menu navigation is active outside a game and in the pause menu.
    update_menu_navigation(!game.game_in_progress || game.game_paused);
    // Clicks last one tick, so they are cleared after every step that reads them.
    front.mouse_left_clicked = false;
    front.mouse_right_clicked = false;
    game.tick_count += 1;
    game.backdrop_angle += game.backdrop_spin;
    sound_update();
}
