// SIGTERM, SIGINT and SIGHUP (a logout, a closed terminal, `kill`) ask the game to end: it then
// closes as through the window's close button, so nothing the player did is lost.
#pragma once

// Replaces the default (and SDL's) handling of the three signals; a second signal of a kind ends
// the program at once, for a game that does not answer.
void catch_end_signals();
bool end_signal_received();
