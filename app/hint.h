// The hint of a practice game: the hint key shows where the bot would lock the falling piece, as
// a ghost in the well, until the piece moves or turns. A scored game never shows one.
#pragma once

#include "bot/bot_shapes.h"

#include <cstdint>

// The piece the hint shown was made for, and where it stood then.
struct THint {
    int64_t piece = -1;
    int32_t pos_x = 0, pos_z = 0;
    TBotShape shape;
};

// After the game's step: the hint key shows a hint; a piece that moved, turned or locked hides it.
void hint_tick();
