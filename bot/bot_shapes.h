// The orientations of a piece as the turn keys give them: each a list of cube offsets from the
// pivot, and for every orientation where each of the six quarter turns leads.
#pragma once

#include "core/game_state.h"

#include <array>
#include <cstdint>
#include <vector>

struct TBotOffset {
    int32_t x = 0, y = 0, z = 0;
    bool operator==(const TBotOffset&) const = default;
};

// In the order the game tests a piece's cubes ([z][y][x] of its array), since a turn's nudge
// follows the first cube that crosses a wall.
using TBotShape = std::vector<TBotOffset>;

constexpr int32_t bot_turn_count = 6; // turn operations 1 .. 6

struct TBotShapes {
    std::vector<TBotShape> shapes;                               // [0]: the piece as it stands
    std::vector<std::array<int32_t, bot_turn_count>> turned;      // [shape][operation - 1]
    int32_t reach = 0;                                           // largest offset along any axis
};

TBotShape shape_of(const TPiece& piece);
// Every orientation the turns reach from the piece's own.
TBotShapes piece_shapes(const TPiece& piece);
// The index of shape in shapes, or -1.
int32_t find_shape(const TBotShapes& shapes, const TBotShape& shape);
