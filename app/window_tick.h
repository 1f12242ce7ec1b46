// The window's processing tick: the game's, or the watching's while a replay is shown.
#pragma once

void window_tick();
