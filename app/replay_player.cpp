/*
 * Reads, checks and plays replays through the game's own tick. read_replay_file decodes and
 * verifies a file. start_replay restores its start state and keyboard. Then, before each
 * processing tick, feed_replay_tick loads that tick's recorded keys and pointer, and
 * use_replay_input puts the recorded player input in place of the polled one. All of them share
 * session.player: its playing flag, its place, its current tick, the watcher's view keys, and the
 * removed fields that replay_state_hash uses.
 */
#include "app/replay_player.h"

#include "app/restored_state.h"
#include "app/session.h"
#include "app/state_bytes.h"
#include "app/state_hash.h"
#include "base/atomic_file.h"
#include "core/block_sets.h"
#include "core/player_input.h"
#include "frontend/front_state.h"
#include "input/keyboard.h"
#include "input/scripted_keys.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// The camera's slots: they change what is seen, never the game.
constexpr TKeyAction view_slots[] = {key_view_minus, key_view_plus, key_view_reset, key_view_tilt,
                                     key_next_view};

// A version of the header this build does not know, named; empty when it knows both.
std::string unknown_replay_version(const TReplay& replay) {
    // Builds the refusal text, naming the program version, the field, the file's version and the
    // newest this build reads.
    const auto newer = [&](const char* field, uint16_t version, uint16_t newest) {
        return "made by Quadrelon " + replay.program_version + " (" + field + " " + std::to_string(version) +
               "); this build reads " + field + "s up to " + std::to_string(newest);
    };
    // The state layout is checked first, so when both versions are too new only the layout is
    // named.
    if (replay.state_layout > current_state_layout)
        return newer("state layout", replay.state_layout, current_state_layout);
    if (replay.hash_version > current_state_hash_version)
        return newer("state hash version", replay.hash_version, current_state_hash_version);
    return "";
}

} // namespace

std::string read_replay_file(const std::string& path, TReplay& replay) {
    std::vector<uint8_t> bytes;
    // A failed read is reported as too large when errno is EFBIG, and otherwise with the system's
    // error text.
    if (!read_whole_file(path, bytes, largest_replay_bytes))
        return errno == EFBIG ? "too large for a replay"
                              : std::string("cannot read it: ") + std::strerror(errno);
    TReplayRead read = decode_replay(bytes);
    if (!read.problem.empty()) return read.problem;
    if (std::string problem = unknown_replay_version(read.replay); !problem.empty()) return problem;
    // The replay is only overwritten once decoding and the version checks pass. The place is named
    // next, before the block set checks, so a refused block set still leaves the file named with
    // tick 0.
    replay = std::move(read.replay);
    session.player.place = {std::filesystem::path(path).filename().string(), 0};
    const std::string set_path = block_set_path(replay.block_set);
    std::error_code error;
    if (!std::filesystem::is_regular_file(set_path, error))
        return "its block set '" + replay.block_set + "' is missing (" + set_path + ")";
    std::vector<uint8_t> set_bytes;
    read_whole_file(set_path, set_bytes);
    // The CRC of the whole block set file here must equal the one recorded in the header.
    if (replay_crc32(set_bytes) != replay.block_set_crc)
        return "its block set '" + replay.block_set + "' differs from the one the game was played with";
    return "";
}

std::string start_replay(const TReplay& replay, TScriptedKeys& keys) {
    // On a refused state this returns before the keyboard or keys are touched. On success, the
    // removed fields are written into session.player.removed for later state hashes.
    if (std::string problem = restore_checked_state(replay.start_state, replay.state_layout, &session.player.removed); !problem.empty())
        return problem;
    session.player.place.tick = 0;
    keyboard.held_polls = replay.start_key_polls;
    // A key with a positive held-poll count at the recording's start reads as down, and keys.down
    // starts from the same picture.
    for (size_t code = 0; code < keyboard.last.size(); ++code)
        keyboard.last[code] = replay.start_key_polls[code] > 0;
    keys.down = keyboard.last;
    return "";
}

uint64_t replay_state_hash(const TReplay& replay) {
    return state_hash(replay.hash_version, session.player.removed);
}

bool feed_replay_tick(TReplayTickReader& ticks, TScriptedKeys& keys) {
    // next fills the current tick. At the end it returns false, and playing drops to false with
    // it.
    session.player.playing = ticks.next(session.player.current_tick);
    if (!session.player.playing) return false;
    // The place counts ticks fed so far, so after the first feed it is 1.
    session.player.place.tick = ticks.ticks_read();
    keys.down = session.player.current_tick.keys;
    front.menu_mouse_x = session.player.current_tick.mouse_x;
    front.menu_mouse_y = session.player.current_tick.mouse_y;
    front.mouse_left_clicked = session.player.current_tick.left_clicked;
    front.mouse_right_clicked = session.player.current_tick.right_clicked;
    front.window_left = session.player.current_tick.window_left;
    return true;
}

bool replay_playing() {
    return session.player.playing;
}

void use_replay_input() {
    player_input = session.player.current_tick.player;
    // For each view slot the watcher holds, the watcher's held, pressed and held-tick values
    // replace the recorded ones. View slots the watcher is not holding keep the recorded values.
    for (const TKeyAction slot : view_slots) {
        if (!session.player.watcher_view.held[slot]) continue;
        player_input.held[slot] = true;
        player_input.pressed[slot] = session.player.watcher_view.pressed[slot];
        player_input.held_ticks[slot] = session.player.watcher_view.held_ticks[slot];
    }
}

void set_watcher_view_input(const TPlayerInput& view) {
    session.player.watcher_view = view;
}

void replay_stands_at(uint64_t tick) {
    // This marks the replay as playing at that tick without loading a tick's record.
    session.player.playing = true;
    session.player.place.tick = tick;
}

void stop_replay() {
    session.player.playing = false;
    // The watcher's view is cleared, so the next replay starts from its recorded view keys alone.
    session.player.watcher_view = {};
}

TReplayPlace replay_place() {
    return session.player.place;
}
