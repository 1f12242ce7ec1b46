#pragma once

#include "config/settings.h"
#include "core/game_state.h"

#include <cstdint>

// The player's half of the falling step: shift, display slide, turn and turn animation.
void control_piece();

// The turn (an operation of transform_cubes, 1 .. 6) a turn key slot asks for; 0 for other slots.
int32_t turn_of_slot(TKeyAction slot);
// The step of a move key slot along the width (dx) and the depth (dz); false for other slots.
bool move_of_slot(TKeyAction slot, int32_t& dx, int32_t& dz);
// Turns the piece as its turn key does, nudged off a wall where that fits: cubes, pivot,
// position and edges, without the turn's animation or sound. False, and the piece untouched,
// when the walls or the blocks refuse it.
bool turn_piece(TPiece& piece, int32_t operation);
