// Watching a replay: the replay's ticks run at a chosen speed under the watcher's controls, and a
// seek restores the nearest snapshot of the whole state before the target and runs on from there.
// The snapshots, the pieces and the recorded pauses are found by playing the replay through a
// slice a watch tick after it opens; the time line counts play time, a recorded pause shows for a
// moment and its rest is skipped.
#pragma once

#include "input/keyboard.h"
#include "replay/replay_file.h"

#include <cstdint>
#include <string>

// Five seconds of game time: a seek runs at most this many ticks after restoring a snapshot.
inline constexpr uint64_t replay_snapshot_interval = 300;
inline constexpr int32_t replay_speed_count = 6; // x1/4 x1/2 x1 x2 x4 x8
inline constexpr int32_t replay_normal_speed = 2;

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
