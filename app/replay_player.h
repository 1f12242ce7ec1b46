// Plays a replay with the game's own logic: the state of its start restored, then per tick the
// recorded keys and pointer fed in and the recorded player input used instead of the one read.
#pragma once

#include "app/state_bytes.h"
#include "core/player_input.h"
#include "replay/replay_file.h"

#include <string>

class TScriptedKeys;

// The replay read last, by its file's name, and the ticks of it fed so far: where a game taken
// over from it starts.
struct TReplayPlace {
    std::string file_name;
    uint64_t tick = 0;
};

// The session's record of the replay playing.
struct TReplayPlayer {
    TReplayTick current_tick;
    bool playing = false;
    TReplayPlace place;
    TPlayerInput watcher_view;
    TRemovedFields removed; // of the replay's start state, for the hash version it was recorded with
};

// Reads and checks the file (its format, then its block set against the one here). The reason
// it cannot be played, or empty.
std::string read_replay_file(const std::string& path, TReplay& replay);
// Restores the replay's start state (checked: see restored_state.h) and the keyboard then into keys.
// Empty, or why the start state is refused; nothing is changed then.
std::string start_replay(const TReplay& replay, TScriptedKeys& keys);
// Sets up the keys and the pointer of the replay's next tick before it runs; false after its last.
bool feed_replay_tick(TReplayTickReader& ticks, TScriptedKeys& keys);
// The state hash of the rules the replay was recorded with.
uint64_t replay_state_hash(const TReplay& replay);
// Whether a replay is playing: the processing tick then takes its player input from it.
bool replay_playing();
// The recorded player input, with the view slots held in view (the watcher's own) over it.
void use_replay_input();
// Watching: the watcher's view keys act on the view as in a game; empty: the recorded ones alone.
void set_watcher_view_input(const TPlayerInput& view);
// A replay watched and sought stands at tick of its file: it counts as playing there.
void replay_stands_at(uint64_t tick);
void stop_replay();
// Where a game taken over from the replay starts.
TReplayPlace replay_place();
