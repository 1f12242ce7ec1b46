// A replay file as quadrelon-sim --replay reads it (size-capped before reading): what it accepts
// must write and read back the same. A start state that passes its check is then played: its
// ticks, more under held keys, then watched, sought and taken over as a practice game.
#include "app/process_tick.h"
#include "app/replay_player.h"
#include "app/replay_viewer.h"
#include "app/session.h"
#include "app/state_bytes.h"
#include "config/settings.h"
#include "core/game_state.h"
#include "fuzz_support.h"
#include "input/keyboard.h"
#include "input/scripted_keys.h"
#include "sound/recording_sound.h"
#include "sound/sound.h"

#include <algorithm>

namespace {

constexpr uint64_t most_ticks_read = 20'000;
constexpr int32_t ticks_played = 600;
constexpr uint64_t ticks_watched = 300;
constexpr int32_t ticks_after_take_over = 60;

// The replay's own ticks, then keys held by turns as a player would, ticks_played in all.
void play(const TReplay& replay, TScriptedKeys& keys) {
    TReplayTickReader ticks(replay.tick_bytes, std::min<uint64_t>(replay.tick_count, ticks_played));
    int32_t played = 0;
    for (; feed_replay_tick(ticks, keys); ++played)
        process_tick();
    stop_replay();
    for (; played < ticks_played; ++played) {
        keys.release_all();
        keys.set(settings.keys[(played / 20) % (key_turn_modifier + 1)], true);
        keys.set(settings.keys[key_drop], played % 9 == 0);
        process_tick();
    }
}

// Watched from its start: a seek to the middle, then T takes the game over.
void watch_and_take_over(TReplay replay, TScriptedKeys& keys) {
    replay.tick_count = std::min(replay.tick_count, ticks_watched);
    if (!open_replay_viewer(std::move(replay)).empty()) return;
    seek_replay(replay_viewer_length() / 2);
    if (!take_over_watched_replay()) {
        close_replay_viewer();
        return;
    }
    for (int32_t tick = 0; tick < ticks_after_take_over; ++tick) {
        keys.release_all();
        keys.set(settings.keys[key_move_left + tick / 15 % 4], true);
        process_tick();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_folder();
    static TScriptedKeys keys;
    static TRecordingSound sound;
    reset_session();
    set_key_source(&keys);
    set_sound_library(&sound);
    sound.plays.clear();
    TReplay replay;
    // The scratch folder has no block set: a sound file is refused for that, after its decoding.
    read_replay_file(write_fuzz_file("fuzz.qrp", data, size), replay);
    const TReplayRead read = decode_replay(std::vector<uint8_t>(data, data + size));
    if (!read.problem.empty()) return 0;
    const std::vector<uint8_t> written = encode_replay(read.replay);
    const TReplayRead again = decode_replay(written);
    if (!again.problem.empty() || encode_replay(again.replay) != written)
        fuzz_fault("replay does not read back as written");
    TReplayTickReader ticks(read.replay.tick_bytes, std::min(read.replay.tick_count, most_ticks_read));
    for (TReplayTick tick; ticks.next(tick);) {
    }
    if (ticks.ticks_read() != std::min(read.replay.tick_count, most_ticks_read))
        fuzz_fault("the ticks of a replay read whole end early");
    const std::vector<uint8_t> before = state_bytes();
    if (!start_replay(read.replay, keys).empty()) {
        if (state_bytes() != before) fuzz_fault("a refused start state was left in place");
        return 0;
    }
    play(read.replay, keys);
    reset_session();
    watch_and_take_over(read.replay, keys);
    return 0;
}
