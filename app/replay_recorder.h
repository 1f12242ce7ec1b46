// Records every game from the tick that starts it to the tick that ends it (game over, or the
// pause menu's quit) and saves it to the replays folder. It only reads the state, so a game plays
// the same recorded or not.
#pragma once

// After the tick has read its input, before the game steps.
void record_tick_input();
// At the end of every tick: starts, extends and finishes the recording.
void record_tick_end();
// The window closes in the middle of a game: what was played is saved, marked unfinished.
void save_unfinished_replay();
// The one reset of the process: a recording under way is dropped unsaved.
void forget_recording();
