/*
 * Records the game in progress as a replay and saves it, driven once per tick through the shared
 * session.recorder. record_tick_end starts a recording when a recorded game enters progress. While
 * the game lasts, record_tick_input appends each tick's inputs and record_tick_end adds a state
 * hash at fixed tick counts. When the game leaves progress, the result is saved;
 * save_unfinished_replay saves a game cut short. record_tick_input must run after input is read
 * and before the game steps, and record_tick_end at the tick's end.
 */
#include "app/replay_recorder.h"

#include "app/game_kind.h"
#include "app/replay_folder.h"
#include "app/session.h"
#include "app/state_bytes.h"
#include "app/state_hash.h"
#include "base/atomic_file.h"
#include "base/message_box.h"
#include "base/version.h"
#include "core/block_sets.h"
#include "core/game_state.h"
#include "core/player_input.h"
#include "frontend/daily_challenge.h"
#include "frontend/front_state.h"
#include "input/keyboard.h"

#include <ctime>

namespace {

// An index outside the loaded names gives an empty name rather than reading past the list.
std::string selected_block_set_name() {
    const auto& names = game.block_set_names;
    const int32_t index = settings.block_set_index;
    return index >= 0 && index < static_cast<int32_t>(names.size()) ? names[index] : "";
}

void begin_recording() {
    TRecorder& recorder = session.recorder;
    TReplay& replay = recorder.replay;
    // Clearing first drops the previous game's hashes, practice source and result, so nothing
    // carries into this one.
    replay = {};
    replay.program_version = quadrelon_version;
    replay.started_at = static_cast<int64_t>(std::time(nullptr));
    replay.well_width = settings.well_width;
    replay.well_height = settings.well_height;
    replay.well_depth = settings.well_depth;
    replay.block_set = selected_block_set_name();
    std::vector<uint8_t> set_bytes;
    read_whole_file(block_set_path(replay.block_set), set_bytes);
    // The CRC of the set file's bytes ties the replay to that file's exact content, not only to
    // its name.
    replay.block_set_crc = replay_crc32(set_bytes);
    replay.starting_level = settings.starting_level;
    replay.filling = settings.well_filling;
    replay.bonuses = settings.bonuses;
    replay.start_state = state_bytes();
    replay.state_layout = current_state_layout;
    replay.hash_version = current_state_hash_version;
    // The keyboard's held-poll counts at the start go with the start state, since the first
    // recorded tick reads on from them.
    replay.start_key_polls = keyboard.held_polls;
    replay.daily_day = daily_game.day;
    // Practice is only noted for a daily game, that is one whose day is nonzero.
    replay.daily_practice = daily_game.day != 0 && front.practice_game;
    // The tick writer is emptied here, so tick_count later counts only this game's ticks.
    recorder.ticks = {};
    recorder.recording = true;
}

void finish_recording(bool finished, bool high_score) {
    TRecorder& recorder = session.recorder;
    // Recording is cleared before saving, so later ticks add nothing even if the save fails.
    recorder.recording = false;
    TReplay& replay = recorder.replay;
    replay.finished = finished;
    // Not finished means cut; a finished game whose last input tick was paused was quit from the
    // pause menu; anything else is a game over.
    replay.ending = !finished         ? TReplayEnding::cut
                    : recorder.paused ? TReplayEnding::quit
                                      : TReplayEnding::game_over;
    replay.score = game.score;
    replay.layers = game.layers_cleared;
    replay.tick_count = recorder.ticks.count();
    replay.tick_bytes = recorder.ticks.bytes();
    std::string error;
    // An empty result means the file was not written; the reason left in error is shown.
    if (save_replay(replay, high_score, error).empty()) show_message_box("Replay", error);
    replay = {};
}

} // namespace

void record_tick_input() {
    TRecorder& recorder = session.recorder;
    if (!recorder.recording) return;
    TReplayTick tick;
    tick.player = player_input;
    tick.keys = keyboard.last;
    tick.mouse_x = front.menu_mouse_x;
    tick.mouse_y = front.menu_mouse_y;
    tick.left_clicked = front.mouse_left_clicked;
    tick.right_clicked = front.mouse_right_clicked;
    tick.window_left = front.window_left;
    recorder.ticks.add(tick);
    // Taken after the tick's input, so finish_recording sees whether the game was paused when it
    // ended.
    recorder.paused = game.game_paused;
}

void record_tick_end() {
    TRecorder& recorder = session.recorder;
    // A game only counts as in progress for recording when its rules are marked as recorded.
    const bool in_progress = game.game_in_progress && game_rules().recorded;
    if (recorder.recording) {
        // The tick that ends the game seeds the generator from the clock, so its state is not the
        // game's alone: a hash due then is left out, and playing it back checks the ones before.
        if (in_progress && recorder.ticks.count() % replay_hash_interval == 0)
            recorder.replay.hashes.push_back(state_hash(current_state_hash_version));
        // The tick that ends the game is recorded: its input was already added, and only its hash
        // is skipped.
        if (!in_progress) finish_recording(true, front.on_high_score_table);
    } else if (in_progress && !recorder.was_in_progress) {
        // Recording starts only on the change into progress. A game already under way when
        // recording stops is not picked up again.
        begin_recording();
    }
    recorder.was_in_progress = in_progress;
}

void record_practice_game(const std::string& taken_from, uint64_t taken_at_tick) {
    TRecorder& recorder = session.recorder;
    // Recording starts at once instead of waiting for the change into progress.
    begin_recording();
    recorder.replay.taken_from = taken_from;
    recorder.replay.taken_at_tick = taken_at_tick;
    // Keeps the change check in step with the taken-over game, which may already be in progress.
    recorder.was_in_progress = game.game_in_progress;
}

void save_unfinished_replay() {
    // Saved as cut, and never added to the high-score table.
    if (session.recorder.recording) finish_recording(false, false);
}
