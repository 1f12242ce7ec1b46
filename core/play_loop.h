#pragma once

// One tick of a running game.
void play_loop();
