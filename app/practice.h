// A practice game: a replay taken over at the state it shows and played on by the player,
// unscored, recorded as a practice replay, each of its pieces undoable.
#pragma once

#include "base/key_codes.h"

#include <cstdint>

inline constexpr int32_t undo_piece_key = scan_u;

// The replay playing stops and its game goes on under the player's control as a practice game;
// false, changing nothing, when no replay is playing or its game has ended.
bool take_over_replay();
// At the start of every tick: a practice game keeps the state it starts from.
void practice_tick_start();
// At the end of every tick, before the recording: a practice game keeps the state of each new
// piece's first tick, and the undo key brings back the last piece's.
void practice_tick_end();
