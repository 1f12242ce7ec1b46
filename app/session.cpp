/*
 * Owns the session record and the table of process-wide records with their resets. reset_session
 * walks that table in order. close_session runs the closing steps in a fixed order and ends by
 * writing both settings files. The connected names list the records a reset leaves untouched.
 */
#include "app/session.h"

#include "base/random.h"
#include "config/ini_settings.h"
#include "config/play_settings.h"
#include "config/settings.h"
#include "config/settings_file.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "core/player_input.h"
#include "core/puzzle_run.h"
#include "frontend/bot_marks.h"
#include "frontend/daily_challenge.h"
#include "frontend/daily_page.h"
#include "frontend/front_state.h"
#include "frontend/how_to_play.h"
#include "frontend/lesson_marks.h"
#include "frontend/name_entry.h"
#include "frontend/pages.h"
#include "frontend/puzzles_page.h"
#include "frontend/race_marks.h"
#include "frontend/replay_marks.h"
#include "frontend/statistics_page.h"
#include "input/gamepad.h"
#include "input/keyboard.h"

// The single instance. Every app-level piece of state lives in it, and the table's first entry
// resets it whole after closing the viewer.
TSession session;

namespace {

// clang-format off
constexpr TProcessRecord records[] = {
    // Watching first: it gives back the state and the keyboard it hid.
    {"session",         [] { close_replay_viewer(); session = {}; }},
    {"game",            [] { game = {}; }},
    {"front",           [] { front = {}; }},
    {"settings",        [] { settings = {}; }},
    {"ini_settings",    [] { ini_settings = {}; }},
    {"play_settings",   [] { play_settings = {}; }},
    {"puzzle_run",      [] { puzzle_run = {}; }},
    {"daily_game",      [] { daily_game = {}; }},
    {"message_lines",   [] { message_lines = {}; }},
    {"player_input",    [] { player_input = {}; }},
    {"keyboard",        [] { TKeySource* const source = keyboard.source; keyboard = {}; keyboard.source = source; }},
    {"gamepad",         [] { TPadSource* const source = gamepad.source; gamepad = {}; gamepad.source = source; }},
    {"rng",             [] { rng = {}; }},
    {"replay_marks",    [] { replay_marks = {}; }},
    {"race_marks",      [] { race_marks = {}; }},
    {"bot_marks",       [] { bot_marks = {}; }},
    {"lesson_marks",    [] { lesson_marks = {}; }},
    {"how_to_play",     [] { how_to_play = {}; }},
    {"statistics_page", [] { statistics_page = {}; }},
    {"cover_page",      [] { close_cover_page(); }},
    {"puzzles_page",    [] { puzzles_page = {}; }},
    {"daily_page",      [] { daily_page = {}; }},
};
// clang-format on

constexpr const char* connected[] = {"game_folders", "sound_state", "pointer_window", "message_box_handler"};

} // namespace

// The span views a namespace-scope array, so it stays valid for the whole run.
std::span<const TProcessRecord> process_records() {
    return records;
}

std::span<const char* const> connected_records() {
    return connected;
}

// The table's order is the order of resets. The session entry runs first, so the state and
// keyboard that closing the viewer gives back are then reset by the entries after it.
void reset_session() {
    for (const TProcessRecord& record : records)
        record.reset();
}

void close_session() {
    end_demo();
    // Watching ends before the unfinished game is saved, so what gets saved is the player's own
    // game, not the one being watched.
    close_replay_viewer();
    finish_name_entry_on_close();
    save_unfinished_replay();
    // Practice, lesson and daily games carry recorded settings. These calls give way to the
    // player's own before save_settings writes them.
    give_back_player_settings();
    give_back_lesson_settings();
    give_back_daily_settings();
    save_settings();
    // Rewrites the ini file from the lines kept when it was read.
    save_ini_settings(session.ini_file);
}
