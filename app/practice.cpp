#include "app/practice.h"

#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/state_bytes.h"
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "input/keyboard.h"

#include <memory>
#include <vector>

namespace {

// The practice game's state where it started, then at the end of the tick each piece appeared
// in. Only ticks decide what is kept, so a practice replay undoes as the game did.
TPieceStarts piece_starts;
int64_t pieces_seen = 0;
std::optional<TGameSettings> player_settings;

// Back to where the last placed piece appeared: the falling piece's own start is dropped first.
void undo_last_piece() {
    if (piece_starts.size() > 1) piece_starts.pop_back();
    restore_state_bytes(*piece_starts.back());
}

} // namespace

bool take_over_replay() {
    if (!replay_playing() || !game.game_in_progress) return false;
    stop_replay();
    front.practice_game = true;
    const TReplayPlace place = replay_place();
    record_practice_game(place.file_name, place.tick);
    piece_starts.clear();
    return true;
}

TPieceStarts practice_piece_starts() {
    return piece_starts;
}

void restore_practice_piece_starts(const TPieceStarts& starts) {
    piece_starts = starts;
    pieces_seen = game.falling_pieces; // the count came back with the state
}

void keep_player_settings(const TGameSettings& own) {
    player_settings = own;
}

void give_back_player_settings() {
    if (player_settings) settings = *player_settings;
    player_settings.reset();
}

void practice_tick_start() {
    if (!front.practice_game) give_back_player_settings();
    if (!front.practice_game || !game.game_in_progress) {
        piece_starts.clear();
        return;
    }
    if (!piece_starts.empty()) return;
    piece_starts.push_back(std::make_shared<const std::vector<uint8_t>>(state_bytes()));
    pieces_seen = game.falling_pieces;
}

void practice_tick_end() {
    if (piece_starts.empty() || !front.practice_game || !game.game_in_progress) return;
    if (!game.game_paused && key_pressed(undo_piece_key)) {
        undo_last_piece();
    } else if (game.falling_pieces != pieces_seen) {
        piece_starts.push_back(std::make_shared<const std::vector<uint8_t>>(state_bytes()));
    }
    pieces_seen = game.falling_pieces;
}
