#pragma once

// One tick of a running game.
void play_loop();
// The step of the current play_state alone.
void play_state_step();
