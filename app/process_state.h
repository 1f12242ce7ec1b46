// The one reset of the whole headless program: every process-wide record back to its start.
#pragma once

// The game, the front end, the settings (of both files), the game's message lines, the tick's player input, the
// keyboard snapshots and the random generator (unseeded) become as at program start; a recording
// under way is dropped, a replay stops, and
// watching and the replays page close. Where keys and sounds come from (the key source, the
// sound library) stays connected.
void reset_process_state();
