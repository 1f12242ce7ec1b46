/*
 * On the hint key or pad button, shows the cells where the bot's plan would lock the falling
 * piece. It stores in session.hint the piece count, x, z and shape the hint was made for. Each
 * tick, hint_tick clears the cells once hints are not allowed or any of those values changes.
 */
#include "app/hint.h"

#include "app/game_kind.h"
#include "app/session.h"
#include "bot/bot.h"
#include "config/ini_settings.h"
#include "core/pieces.h"
#include "frontend/bot_marks.h"
#include "frontend/front_state.h"
#include "input/gamepad.h"
#include "input/keyboard.h"

namespace {

bool hint_allowed() {
    return game_rules().hint && game.game_in_progress && !game.game_paused &&
           game.play_state == ps_falling;
}

// The piece still stands where the hint was made for it (falling does not count).
bool piece_kept(const THint& hint) {
    const TPiece& piece = game.current_piece;
    // pos_y is left out, so falling alone keeps the hint on screen.
    return hint.piece == game.falling_pieces && hint.pos_x == piece.pos_x && hint.pos_z == piece.pos_z &&
           hint.shape == shape_of(piece);
}

void show_hint() {
    const TBotPlan plan = plan_piece(game);
    // An empty plan leaves the earlier marks and the earlier record as they were.
    if (plan.places.empty()) return;
    bot_marks.hint_cells.clear();
    for (const TBotCell& c : plan.cells)
        bot_marks.hint_cells.push_back({c[0], c[1], c[2]});
    const TPiece& piece = game.current_piece;
    session.hint = {game.falling_pieces, piece.pos_x, piece.pos_z, shape_of(piece)};
}

} // namespace

void hint_tick() {
    if (!hint_allowed() || !piece_kept(session.hint)) bot_marks.hint_cells.clear();
    if (!hint_allowed()) return;
    if (key_pressed(ini_settings.key_hint) || pad_pressed(ini_settings.pad_hint)) show_hint();
}
