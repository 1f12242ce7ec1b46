// Racing the best game: during a normal game, the player's score against their best finished game
// on the same block set and well at the same play time, and at game over whether it was beaten.
// The best game's score and layers by play time come from playing its replay headless, a slice a
// tick alongside the game, with the game's whole state kept aside and brought back around each
// slice: the race only reads, so a game plays the same with it or without it.
#pragma once

#include "app/replay_player.h"
#include "input/keyboard.h"
#include "input/scripted_keys.h"
#include "replay/replay_file.h"

#include <cstdint>
#include <string>
#include <vector>

// The best game's score and layers from this play time (ticks played unpaused) on.
struct TRacePoint {
    int64_t ticks_played = 0;
    int64_t score = 0;
    int64_t layers = 0;
};

// The session's record of the race of the game under way.
struct TRace {
    bool looked = false;                 // the replays that may be the best game are listed
    std::vector<std::string> candidates; // read one a tick, so the game's start keeps its pace
    size_t weighed = 0;
    std::string best_path; // the best game of those read so far; empty: none
    TReplay best;
    TReplayTickReader reader{best.tick_bytes, 0};
    TScriptedKeys feed;
    TReplayPlayer player; // the replay player's record while the best game plays
    std::vector<uint8_t> state; // where its playing stands; empty before its start
    TKeyboard keyboard;
    std::vector<TRacePoint> timeline;
    int64_t built_ticks_played = 0; // how far the timeline is known
    int64_t checked_ticks_played = 0; // at its last recorded hash that matched
    bool whole = false;
};

// Whether a game races the best one: the option is on and the player plays it for a score (not
// practice, a watched replay, the demo or the lesson).
bool race_shows();
// Whether a replay is a game the game under way (its recording's header) races against: the same
// block set and well, played to its end from its start.
bool races_against(const TReplay& replay, const TReplay& game);
// The replay of the player's folder with the highest score that the game races against, the
// first played of equal ones; empty when there is none. Files that cannot be read are passed over.
std::string best_game_path(const TReplay& game);
// The best game's point at a play time: the last one at or before it (the first before any); the
// timeline holds one at least.
TRacePoint race_point_at(const std::vector<TRacePoint>& timeline, int64_t ticks_played);
// At the end of every processing tick: looks for the best game when a game starts, plays a slice
// more of it, and sets the marks.
void race_tick();
