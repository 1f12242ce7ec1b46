// What the watching screen shows over the game: the REPLAY mark, the time line and the controls.
// Kept apart from the front end's record: watching is no part of the game's state.
#pragma once

#include <string>

struct TReplayMarks {
    bool shown = false;
    std::string time_line;     // "01:23 / 30:00  x2  PAUSED"
    std::string controls_line; // the keys while watching
};

extern TReplayMarks replay_marks;
