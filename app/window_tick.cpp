/*
 * Each tick advances either the shown replay's watching or the game, after which a chosen replay
 * is opened.
 */
#include "app/window_tick.h"

#include "app/process_tick.h"
#include "app/replay_viewer.h"
#include "app/replays_page.h"
#include "frontend/front_state.h"

void window_tick() {
    if (replay_viewing()) {
        process_watching_tick();
        return;
    }
    process_tick();
    open_chosen_replay();
}

void player_left_window() {
    front.window_left = true;
}
