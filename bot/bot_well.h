// The well as the bot sees it: one bit mask of filled layers per column, and the game's own rules
// for a shift, a turn with its nudges and the fall, tried on it without touching the game.
#pragma once

#include "bot/bot_shapes.h"
#include "core/game_state.h"

#include <cstdint>
#include <vector>

struct TBotWell {
    int32_t size_x = 0, size_y = 0, size_z = 0;
    std::vector<uint32_t> columns; // [z * size_x + x], bit y set when filled

    bool inside(int32_t x, int32_t z) const { return x >= 0 && x < size_x && z >= 0 && z < size_z; }
    uint32_t column(int32_t x, int32_t z) const { return columns[z * size_x + x]; }
    // Cells above the top are empty.
    bool filled(int32_t x, int32_t y, int32_t z) const {
        return y >= 0 && y < size_y && (column(x, z) >> y & 1u) != 0;
    }
};

TBotWell bot_well_of(const TGame& state);

// A placement of the falling piece: its orientation and the pivot's cell.
struct TBotPlace {
    int32_t shape = 0;
    int32_t x = 0, y = 0, z = 0;
    bool operator==(const TBotPlace&) const = default;
};

// Whether a shift by (dx, dz) is refused as the game refuses it.
bool bot_shift_blocked(const TBotWell& well, const TBotShape& shape, const TBotPlace& at, int32_t dx, int32_t dz);
// The game's nudge of a piece off the walls: up to three tries, each stepping it one cell in from
// every wall a cube went through; a filled cell in the way fails a try when cells_block.
bool bot_nudge_off_walls(const TBotWell& well, const TBotShape& shape, TBotPlace& at, bool cells_block);
// The turn by operation with the game's nudges; false when the game would refuse it.
bool bot_turn(const TBotWell& well, const TBotShapes& shapes, const TBotPlace& at, int32_t operation,
              TBotPlace& result);
// The layer where the piece locks when it falls straight down from at.
int32_t bot_landing_y(const TBotWell& well, const TBotShape& shape, const TBotPlace& at);
