// What the replays page and the watching screen show besides the menu and the game: the page's
// note, the REPLAY mark, the time line and the controls. Kept apart from the front end's record:
// they are no part of the game's state.
#pragma once

#include <string>

// The replays page's rows and the note over them: their left character's centre and their size,
// so the widest row stands in the middle of the screen.
inline constexpr double replays_page_column_x = 80;
inline constexpr double replays_page_text_size = 4;

struct TReplayMarks {
    std::string page_note;     // the columns, or why the chosen replay cannot be shown
    std::string time_line;     // "01:23 / 30:00  x2  PAUSED"
    std::string controls_line; // the keys while watching
    std::string leave_line;    // and the keys that leave it: take over, back
    std::string differs_line;  // from when the replay no longer plays as recorded, when it does not
};

extern TReplayMarks replay_marks;
