// What the bot shows besides the game: the hint's ghost piece. Kept apart from
// the front end's record: they are no part of the game's state.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct TBotMarks {
    std::vector<std::array<int32_t, 3>> hint_cells; // x, y, z where the bot would lock the piece
};

extern TBotMarks bot_marks;

// The line at the foot of the screen while a demo plays.
extern const char* const demo_leave_text;
