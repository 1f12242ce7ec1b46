/*
 * Works out the turn and move preview. For each turn or move key it builds the input that key
 * alone would give, and passes it through camera-relative moves when that option is on. It then
 * turns a copy of the falling piece, or finds the direction the key moves it. The game state is
 * only read.
 */
#include "app/turn_preview.h"

#include "app/camera_relative_moves.h"
#include "config/ini_settings.h"
#include "core/piece_control.h"
#include "core/player_input.h"
#include "frontend/lesson_marks.h"

namespace {

// Kept in the order turn_outlines promises: vertical a, b; width a, b; depth a, b.
constexpr std::array<TKeyAction, 6> turn_key_slots = {key_turn_vertical_a, key_turn_vertical_b,
                                                      key_turn_width_a,    key_turn_width_b,
                                                      key_turn_depth_a,    key_turn_depth_b};
constexpr std::array<TKeyAction, 4> move_key_slots = {key_move_up, key_move_down, key_move_left,
                                                      key_move_right};

// The input record the key alone would give this tick, read as the game reads it.
TPlayerInput input_of_key(TKeyAction key) {
    TPlayerInput input;
    input.held[key] = input.pressed[key] = true;
    input.held_ticks[key] = 1;
    // With camera-relative moves the press can land on another slot. That is why the callers scan
    // every slot instead of reading the key they set.
    if (ini_settings.camera_relative_moves) follow_seen_axes(input, seen_axes());
    return input;
}

} // namespace

bool turn_preview_shown() {
    const TPiece& piece = game.current_piece;
    return (ini_settings.turn_preview || lesson_marks.turn_preview) && game.game_in_progress &&
           game.play_state == ps_falling && piece.kind == 0 && !piece.cubes.empty();
}

std::array<TTurnOutline, 6> turn_outlines() {
    std::array<TTurnOutline, 6> outlines{};
    for (size_t k = 0; k < turn_key_slots.size(); ++k) {
        const TPlayerInput input = input_of_key(turn_key_slots[k]);
        int32_t operation = 0;
        // If no slot is pressed, operation stays 0 and the outline counts as refused.
        for (TKeyAction slot : turn_key_slots)
            if (input.pressed[slot]) operation = turn_of_slot(slot);
        TTurnOutline& outline = outlines[k];
        outline.key = turn_key_slots[k];
        outline.piece = game.current_piece;
        // Only the copy in the outline is turned; game.current_piece is left as it is.
        outline.refused = operation == 0 || !turn_piece(outline.piece, operation);
    }
    return outlines;
}

std::array<TMoveArrow, 4> move_arrows() {
    std::array<TMoveArrow, 4> arrows{};
    for (size_t k = 0; k < move_key_slots.size(); ++k) {
        const TPlayerInput input = input_of_key(move_key_slots[k]);
        arrows[k] = {move_key_slots[k], 0, 0};
        // dx and dz start at 0, so if no slot is held the arrow stays at 0, 0.
        for (TKeyAction slot : move_key_slots)
            if (input.held[slot]) move_of_slot(slot, arrows[k].dx, arrows[k].dz);
    }
    return arrows;
}
