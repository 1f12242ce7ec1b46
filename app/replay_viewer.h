// Watching a replay: the replay's ticks run at a chosen speed under the watcher's controls, and a
// seek restores the nearest snapshot of the whole state before the target and runs on from there.
#pragma once

#include "app/practice.h"
#include "config/settings.h"
#include "input/gamepad.h"
#include "input/keyboard.h"
#include "input/scripted_keys.h"
#include "replay/replay_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Five seconds of game time: a seek runs at most this many ticks after restoring a snapshot.
inline constexpr uint64_t replay_snapshot_interval = 300;
inline constexpr int32_t replay_speed_count = 6; // x1/4 x1/2 x1 x2 x4 x8
inline constexpr int32_t replay_normal_speed = 2;

// The whole state after `tick` ticks with what the next tick reads on from: the reader's place
// and the keyboard's last poll and held-poll counts.
struct TSnapshot {
    uint64_t tick;
    std::vector<uint8_t> state;
    TReplayTickReader reader;
    TKeyStates keys_last{};
    std::array<int32_t, 256> held_polls{};
    TPieceStarts undo_states; // a practice replay's
};

// The session's record of the replay being watched.
struct TViewer {
    TReplay replay;
    TScriptedKeys feed;
    TReplayTickReader reader{replay.tick_bytes, 0};
    uint64_t tick = 0;
    std::vector<TSnapshot> snapshots;
    std::vector<uint64_t> piece_ticks;
    bool paused = false;
    int32_t speed = replay_normal_speed;
    int32_t speed_credit = 0; // quarter ticks due and not yet run
    TKeyStates watcher_last{};
    std::array<int32_t, 256> watcher_held{}; // ticks in a row each of the watcher's keys is down
};

// What was shown before watching, brought back on close.
struct TOutside {
    std::vector<uint8_t> state;
    TGameSettings settings; // the player's own: a game taken over plays with the recorded ones
    TKeyboard keyboard;
    TGamepad pads; // the recorded keys alone reach the watched game: the pads are unplugged
};

// Plays the replay through once to take its snapshots and find where each piece appears, then
// stands at its start. What was shown before comes back on close. Empty, or why it cannot be shown.
std::string open_replay_viewer(TReplay replay);
void close_replay_viewer();
bool replay_viewing();

// The state after the replay's first `tick` ticks (clamped to its length).
void seek_replay(uint64_t tick);
uint64_t replay_viewer_tick();
uint64_t replay_viewer_length();
// The ticks at which a piece appeared, in order.
const std::vector<uint64_t>& replay_piece_ticks();

// T while watching: the game shown goes on as a practice game (take_over_replay) under the
// player's keyboard and pads; false, still watching, when its game has ended.
bool take_over_watched_replay();

// One processing tick of watching, with the keys the watcher holds: the controls act, then the
// replay's ticks due at this speed run. False when the watcher leaves (Escape); T takes over.
bool watch_replay_tick(const TKeyStates& watcher_keys);
// The window's processing tick while watching: the watcher's keys from the keyboard the game
// reads; Escape closes the viewer.
void process_watching_tick();
