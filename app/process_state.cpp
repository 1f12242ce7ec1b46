/*
 * Returns every process-wide record to its default value, while the keyboard's and the pad's
 * sources are carried across.
 */
#include "app/process_state.h"

#include "app/lesson.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replay_viewer.h"
#include "base/random.h"
#include "config/ini_settings.h"
#include "config/settings.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "core/player_input.h"
#include "frontend/front_state.h"
#include "frontend/lesson_marks.h"
#include "frontend/replay_marks.h"
#include "input/gamepad.h"
#include "input/keyboard.h"

void reset_process_state() {
    close_replay_viewer(); // first: it gives back the keyboard's source of before
    replay_marks = {};
    game = {};
    front = {};
    settings = {};
    ini_settings = {};
    message_lines = {};
    player_input = {};
    // Kept aside so the reset keyboard and pad stay connected to where keys come from.
    TKeySource* const source = keyboard.source;
    keyboard = {};
    keyboard.source = source;
    TPadSource* const pad_source = gamepad.source;
    gamepad = {};
    gamepad.source = pad_source;
    rng = {};
    forget_recording();
    // The lesson and its marks go back to their start too, loan included.
    lesson = {};
    lesson_marks = {};
    stop_replay();
}
