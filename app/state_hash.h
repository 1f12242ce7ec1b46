// One number for the whole state of the game and the front end, and of the random generator: two
// runs are in the same state exactly when their hashes agree (but for a collision). Used to show
// that a run depends only on its seed and its input, whatever the build and the frames drawn.
#pragma once

#include "app/state_bytes.h"

#include <cstdint>

// The rules of the hash, numbered as replays keep them. 1: what formats 1 and 2 recorded, which
// left out the fields added after it was fixed (and the pause menu's last item) and kept the
// settings and the message lines inside the front end; 2: every field of every record, each
// record in its own order, but the game's figures, which came later; 3: every field of those
// records; 4: what steers play: the game, the settings, the front end but what it only draws,
// the random generator and the play settings; 5: as 4 and the running puzzle; 6: as 5 and the daily
// game.
inline constexpr uint16_t first_state_hash_version = 1;
inline constexpr uint16_t second_state_hash_version = 2;
inline constexpr uint16_t third_state_hash_version = 3;
inline constexpr uint16_t fourth_state_hash_version = 4;
inline constexpr uint16_t fifth_state_hash_version = 5;
inline constexpr uint16_t current_state_hash_version = 6;
// The runner's and the checks' comparison of two runs: every field of the records the game had
// before the play settings, which stay as the folder gives them through a scripted run.
inline constexpr uint16_t whole_state_hash_version = third_state_hash_version;

// removed: what the state a replay started from held in fields since removed (version 1 counts one).
uint64_t state_hash(uint16_t version = current_state_hash_version, const TRemovedFields& removed = {});
