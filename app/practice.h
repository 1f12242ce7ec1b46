// A practice game: a replay taken over at the state it shows and played on by the player,
// unscored, recorded as a practice replay, each of its pieces undoable.
#pragma once

#include "base/key_codes.h"
#include "config/settings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

inline constexpr int32_t undo_piece_key = scan_u;

// The replay playing stops and its game goes on under the player's control as a practice game;
// false, changing nothing, when no replay is playing or its game has ended.
bool take_over_replay();
// The states undo goes back to, shared: a replay viewer keeps them with each snapshot, so a seek
// in a practice replay undoes as the game did.
using TPieceStarts = std::vector<std::shared_ptr<const std::vector<uint8_t>>>;

// The session's record of practice.
struct TPractice {
    // The practice game's state where it started, then at the end of the tick each piece appeared
    // in. Only ticks decide what is kept, so a practice replay undoes as the game did.
    TPieceStarts piece_starts;
    int64_t pieces_seen = 0;
    std::optional<TGameSettings> player_settings;
};

TPieceStarts practice_piece_starts();
// After the state they belong with is restored.
void restore_practice_piece_starts(const TPieceStarts& starts);

// The player's own settings while a practice game plays with the recorded ones: given back when
// it ends (at the next tick after it) or when the game closes, so they are what is saved.
void keep_player_settings(const TGameSettings& own);
void give_back_player_settings();
// At the start of every tick: a practice game keeps the state it starts from.
void practice_tick_start();
// At the end of every tick, before the recording: a practice game keeps the state of each new
// piece's first tick, and the undo key brings back the last piece's.
void practice_tick_end();
