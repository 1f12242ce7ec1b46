// Watching a replay: the replay's ticks run at a chosen speed under the watcher's controls, and a
// seek restores the nearest snapshot of the whole state before the target and runs on from there.
// The snapshots, the pieces and the recorded pauses are found by playing the replay through a
// slice a watch tick after it opens; the time line counts play time, a recorded pause shows for a
// moment and its rest is skipped.
#pragma once

#include "app/practice.h"
#include "config/settings.h"
#include "input/gamepad.h"
#include "input/keyboard.h"
#include "input/scripted_keys.h"
#include "replay/replay_file.h"

#include <array>
#include <cstdint>
#include <optional>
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

// States [start, end) of the replay in which the recorded game sat paused.
struct TPausedStretch {
    uint64_t start, end;
};

// What playing the replay through has found so far: it runs a slice of ticks a watch tick from the
// state after `built` ticks, so the first frame shows at once.
struct TBuilt {
    TSnapshot front; // the state after `built` ticks, where the next slice runs on
    std::vector<TSnapshot> snapshots;
    std::vector<uint64_t> piece_ticks;
    std::vector<TPausedStretch> pauses; // the last one's end is the replay's length while it lasts
    bool falling = false, paused = false;
    bool whole = false;
    bool differs = false; // it stopped playing as recorded: the replay ends at its last checked state

    explicit TBuilt(const TSnapshot& start) : front(start), snapshots{start}, piece_ticks{start.tick} {}
};

// A seek of the watcher's that waits for the building to reach it: a tick, or the next piece
// after one.
struct TDueSeek {
    uint64_t tick;
    bool next_piece;
};

// The session's record of the replay being watched.
struct TViewer {
    TReplay replay;
    TScriptedKeys feed;
    TReplayTickReader reader{replay.tick_bytes, 0};
    uint64_t tick = 0;
    TBuilt built{TSnapshot{0, {}, reader, {}, {}, {}}}; // until the start is restored
    std::optional<TDueSeek> due;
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

// Stands at the replay's start; its snapshots are taken as it is watched. What was shown before
// comes back on close. Empty, or why it cannot be shown.
std::string open_replay_viewer(TReplay replay);
void close_replay_viewer();
bool replay_viewing();

// The state after the replay's first `tick` ticks (clamped to its length), at once: plays the
// replay through to there first if it has not been yet. The watcher's keys wait instead, with
// the progress shown, when that is far.
void seek_replay(uint64_t tick);
// Plays the rest of the replay through for its snapshots now.
void finish_replay_building();
uint64_t replay_viewer_tick();
uint64_t replay_viewer_length();
// The ticks at which a piece appeared, in order (the replay played through first).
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
