// Starting a game and raising the level.
#pragma once

bool start_new_game();
void setup_game();
void level_up(bool announce);
