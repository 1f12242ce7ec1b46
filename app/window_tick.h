// The window's processing tick: the game's, or the watching's while a replay is shown.
#pragma once

void window_tick();
// The window lost the keyboard or went out of sight: the next tick sees the player look away.
void player_left_window();
