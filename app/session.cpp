#include "app/session.h"

#include "base/random.h"
#include "config/ini_settings.h"
#include "config/play_settings.h"
#include "config/settings.h"
#include "config/settings_file.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "core/player_input.h"
#include "frontend/bot_marks.h"
#include "frontend/daily_challenge.h"
#include "frontend/daily_page.h"
#include "frontend/front_state.h"
#include "frontend/how_to_play.h"
#include "frontend/lesson_marks.h"
#include "frontend/name_entry.h"
#include "frontend/replay_marks.h"
#include "frontend/statistics_page.h"
#include "input/gamepad.h"
#include "input/keyboard.h"

TSession session;

void reset_session() {
    close_replay_viewer();
    replay_marks = {};
    bot_marks = {};
    game = {};
    front = {};
    settings = {};
    ini_settings = {};
    play_settings = {};
    message_lines = {};
    player_input = {};
    TKeySource* const source = keyboard.source;
    keyboard = {};
    keyboard.source = source;
    TPadSource* const pad_source = gamepad.source;
    gamepad = {};
    gamepad.source = pad_source;
    rng = {};
    lesson_marks = {};
    how_to_play = {};
    statistics_page = {};
    daily_page = {};
    daily_game = {};
    session = {};
}

void close_session() {
    end_demo();
    close_replay_viewer();
    finish_name_entry_on_close();
    save_unfinished_replay();
    give_back_player_settings();
    give_back_lesson_settings();
    give_back_daily_settings();
    save_settings();
    save_ini_settings(session.ini_file);
}
