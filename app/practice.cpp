#include "app/practice.h"

#include "app/game_kind.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/session.h"
#include "app/state_bytes.h"
#include "core/game_state.h"
#include "frontend/controls_page.h"
#include "frontend/front_state.h"
#include "frontend/pause_menu.h"
#include "input/keyboard.h"

#include <memory>
#include <vector>

namespace {

// A practice game plays from where it starts and where an undo brings it back: never from the
// pause menu (or the controls page over it) that the recorded game or the undone piece's tick had open.
void play_on() {
    if (!game.game_paused) return;
    if (front.controls_shown) close_controls_page();
    resume_game();
}

// Back to where the last placed piece appeared: the falling piece's own start is dropped first.
void undo_last_piece() {
    if (session.practice.piece_starts.size() > 1) session.practice.piece_starts.pop_back();
    restore_state_bytes(*session.practice.piece_starts.back());
    play_on();
}

} // namespace

bool take_over_replay() {
    if (!replay_playing() || !game.game_in_progress) return false;
    stop_replay();
    front.practice_game = true;
    play_on();
    const TReplayPlace place = replay_place();
    record_practice_game(place.file_name, place.tick);
    session.practice.piece_starts.clear();
    return true;
}

TPieceStarts practice_piece_starts() {
    return session.practice.piece_starts;
}

void restore_practice_piece_starts(const TPieceStarts& starts) {
    session.practice.piece_starts = starts;
    session.practice.pieces_seen = game.falling_pieces; // the count came back with the state
}

void keep_player_settings(const TGameSettings& own) {
    session.practice.player_settings = own;
}

void give_back_player_settings() {
    if (session.practice.player_settings) settings = *session.practice.player_settings;
    session.practice.player_settings.reset();
}

void practice_tick_start() {
    if (game_kind() != TGameKind::practice) give_back_player_settings();
    if (!front.practice_game || !game.game_in_progress) {
        session.practice.piece_starts.clear();
        return;
    }
    if (!session.practice.piece_starts.empty()) return;
    session.practice.piece_starts.push_back(std::make_shared<const std::vector<uint8_t>>(state_bytes()));
    session.practice.pieces_seen = game.falling_pieces;
}

void practice_tick_end() {
    if (session.practice.piece_starts.empty() || !front.practice_game || !game.game_in_progress) return;
    if (!game.game_paused && key_pressed(undo_piece_key)) {
        undo_last_piece();
    } else if (game.falling_pieces != session.practice.pieces_seen) {
        session.practice.piece_starts.push_back(std::make_shared<const std::vector<uint8_t>>(state_bytes()));
    }
    session.practice.pieces_seen = game.falling_pieces;
}
