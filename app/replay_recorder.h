// Records every game from the tick that starts it to the tick that ends it (game over, or the
// pause menu's quit) and saves it to the replays folder. It only reads the state, so a game plays
// the same recorded or not.
#pragma once

#include "replay/replay_file.h"

#include <cstdint>
#include <string>

// The session's record of the game being recorded.
struct TRecorder {
    bool recording = false;
    bool was_in_progress = false;
    bool paused = false; // at the last tick's input: a game that ends then was quit from the pause menu
    TReplay replay;
    TReplayTickWriter ticks;
};

// After the tick has read its input, before the game steps.
void record_tick_input();
// At the end of every tick: starts, extends and finishes the recording.
void record_tick_end();
// A game taken over from a replay at its tick: recorded from now on as a practice replay.
void record_practice_game(const std::string& taken_from, uint64_t taken_at_tick);
// The window closes in the middle of a game: what was played is saved, marked unfinished.
void save_unfinished_replay();
