#include "app/process_tick.h"

#include "app/camera_relative_moves.h"
#include "app/daily.h"
#include "app/demo.h"
#include "app/game_kind.h"
#include "app/hint.h"
#include "app/lesson.h"
#include "app/lesson_page.h"
#include "app/pad_keys.h"
#include "app/practice.h"
#include "app/race.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replays_page.h"
#include "app/session.h"
#include "base/key_codes.h"
#include "config/ini_settings.h"
#include "config/play_settings.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "core/particles.h"
#include "core/play_loop.h"
#include "core/player_input.h"
#include "frontend/camera.h"
#include "frontend/controls_page.h"
#include "frontend/daily_page.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "frontend/how_to_play.h"
#include "frontend/menu.h"
#include "frontend/mouse.h"
#include "frontend/name_entry.h"
#include "frontend/pages.h"
#include "frontend/pause_menu.h"
#include "frontend/puzzles_page.h"
#include "frontend/statistics_file.h"
#include "frontend/statistics_page.h"
#include "frontend/title_menu.h"
#include "input/keyboard.h"
#include "sound/sound.h"

#include <algorithm>

void read_player_input() {
    // The controls page and HOW TO PLAY have the keys and the pointer to themselves: they act on
    // nothing behind them.
    if (page_up() == TPage::controls || page_up() == TPage::how_to_play) {
        player_input = {};
        return;
    }
    for (int32_t slot = 0; slot < key_action_count; ++slot) {
        const int32_t pad_control = ini_settings.*pad_binding_fields[slot];
        player_input.held[slot] = key_held(settings.keys[slot]) || pad_held(pad_control);
        player_input.pressed[slot] = key_pressed(settings.keys[slot]) || pad_pressed(pad_control);
        player_input.held_ticks[slot] =
            std::max(key_held_ticks(settings.keys[slot]), pad_held_ticks(pad_control));
    }
    // The view of the last frame decides what the player meant.
    if (ini_settings.camera_relative_moves && game.game_in_progress)
        follow_seen_axes(player_input, seen_axes());
    player_input.pause_spot_clicked =
        front.mouse_left_clicked && pointer_on_pause_spot(front.menu_mouse_x, front.menu_mouse_y);
}

namespace {

// The depth aids' keys switch what is drawn only: Quadrelon.ini keeps them, the game never sees them.
void depth_aid_keys() {
    if (game.game_paused) return;
    if (key_pressed(ini_settings.key_xray) || pad_pressed(ini_settings.pad_xray))
        flip_ini_setting(&TIniSettings::xray);
    if (key_pressed(ini_settings.key_layer_fill) || pad_pressed(ini_settings.pad_layer_fill))
        flip_ini_setting(&TIniSettings::layer_fill);
}

void game_step() {
    // The controls page and HOW TO PLAY take Escape themselves: back to the pause menu.
    const bool escape_pauses = page_up() != TPage::controls && page_up() != TPage::how_to_play;
    if (lesson_takes_tick()) return;
    update_camera();
    play_loop();
    depth_aid_keys();
    // The game may have ended inside the step: its game-over screen opens in this tick.
    if (game.game_over_pending && !lesson_takes_game_over()) open_game_over_screen();
    // A player who looks away finds the game waiting (unless the play settings say to play on).
    const bool looked_away = front.window_left && play_settings.pause_on_focus_loss;
    if (game.game_in_progress && !game.game_paused && looked_away) pause_game();
    if (game.game_in_progress && player_input.pause_spot_clicked) pause_game();
    if (game.game_paused) pause_menu_step();
    // The game ended in this tick, by a game over or from the pause menu.
    if (front.game_over_screen && game_rules().statistics) count_game_in_statistics(finished_game());
    if (front.game_over_screen && game_kind() == TGameKind::daily) count_daily_result();
    // The game may have ended in this tick (game over, or the pause menu's quit): Escape then
    // must not pause the game-over screen.
    if (!game.game_in_progress || !escape_pauses || !key_pressed(scan_escape)) return;
    if (game_kind() == TGameKind::puzzle && !game.game_paused) {
        leave_puzzle(); // a puzzle is left for its pack, not paused
        return;
    }
    if (game.game_paused)
        resume_game();
    else
        pause_game();
}

// The title menu's keys to the pages over it; one page opens at a time.
void open_page_by_key() {
    if (page_up() != TPage::title_menu) return;
    if (key_pressed(scan_r))
        open_replays_page();
    else if (key_pressed(scan_l))
        open_lesson_page("");
    else if (key_pressed(scan_h))
        open_how_to_play();
    else if (key_pressed(scan_t))
        open_statistics_page();
    else if (key_pressed(scan_p))
        open_puzzles_page();
}

// The page's PLAY starts the date it opened on, even past midnight.
void daily_page_tick() {
    const TDailyPageChoice choice = daily_page_step();
    if (choice == TDailyPageChoice::back) build_title_menu(true);
    if (choice != TDailyPageChoice::play) return;
    const int32_t day = daily_page.day;
    daily_page = {};
    close_cover_page();
    const std::string problem = start_daily_challenge(day);
    if (problem.empty()) return;
    build_title_menu(true);
    front.menu_message = problem;
    front.menu_message_ticks = message_duration;
}

void front_end_step() {
    title_tick();
    switch (page_up()) {
    case TPage::game_over:
        if (recorded_kind() == TGameKind::puzzle)
            puzzle_over_step();
        else
            name_entry_tick();
        break;
    case TPage::replays:
        replays_page_step();
        break;
    case TPage::lesson:
        lesson_page_step();
        break;
    case TPage::how_to_play:
        if (how_to_play_step()) build_title_menu(true);
        break;
    case TPage::statistics:
        if (statistics_page_step()) build_title_menu(true);
        break;
    case TPage::puzzles:
        puzzles_page_step();
        break;
    case TPage::daily:
        daily_page_tick();
        break;
    default:
        if (page_up() == TPage::title_menu && (daily_challenge_item_chosen() || key_pressed(daily_page_key))) {
            front.menu_activate = false;
            open_daily_page();
            break;
        }
        title_menu_step();
        open_page_by_key();
        break;
    }
    // A game played leaves a replay behind: the player has started.
    if (game.game_in_progress) how_to_play.first_start = false;
}

} // namespace

void process_tick() {
    daily_tick_start();
    practice_tick_start();
    set_pad_key_feed(pad_key_feed_now());
    poll_keyboard();
    read_player_input();
    if (take_demo_input()) {
        sound_update();
        return;
    }
    const TGameKindRules& kind = game_rules();
    if (kind.kind == TGameKind::watching)
        use_replay_input();
    else if (kind.player_steers)
        record_tick_input();
    const bool key_awaited = controls_page_waiting();
    if (game.game_in_progress)
        game_step();
    else
        front_end_step();
    step_particles();
    count_down_messages();
    // The key that the controls page waited for (or starts to wait for) moves no selection.
    if (key_awaited || controls_page_waiting()) {
        front.menu_activate = false;
        front.menu_decrease = false;
    } else {
        update_menu_navigation(!game.game_in_progress || game.game_paused);
    }
    front.mouse_left_clicked = false;
    front.mouse_right_clicked = false;
    front.window_left = false;
    game.tick_count += 1;
    game.backdrop_angle += game.backdrop_spin;
    hint_tick();
    practice_tick_end();
    lesson_tick_end();
    // Outside a game the player's own play settings hold, as the options change them; a game keeps
    // those it started with, and a replay those it was recorded with.
    const TGameKind kind_now = game_kind();
    if (!game.game_in_progress && kind_now != TGameKind::watching) play_settings = play_settings_of(ini_settings);
    if (rules_of(kind_now).player_steers) record_tick_end();
    demo_tick_end();
    race_tick();
    sound_update();
}
