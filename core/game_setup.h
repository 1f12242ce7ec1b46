// Starting a game and raising the level.
#pragma once

#include "core/block_sets.h"

// Whether a new game started, and if not, why.
struct TGameStart {
    TBlockSetRefusal refusal = TBlockSetRefusal::none;
    explicit operator bool() const { return refusal == TBlockSetRefusal::none; }
};

TGameStart start_new_game();
void setup_game();
void level_up(bool announce);
// Sizes the well and its derived tables to well_size_x/y/z, every cell empty and fully shown.
void allocate_well();
