// Starting a game and raising the level.
#pragma once

bool start_new_game();
void setup_game();
void level_up(bool announce);
// Sizes the well and its derived tables to well_size_x/y/z, every cell empty and fully shown.
void allocate_well();
