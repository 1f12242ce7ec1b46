// What the depth aids show, read from the well alone: the buried holes and how full each layer is.
#pragma once

#include "core/game_state.h"

#include <array>
#include <cstdint>
#include <vector>

using TWellIndex = std::array<int32_t, 3>; // x, y, z

// Every empty cell with a filled cell somewhere above it in its column, column by column ([z][x]),
// each from the bottom up.
std::vector<TWellIndex> find_buried_holes(const TGrid3<TWellCell>& well);
// The filled cells of each layer, the bottom layer first.
std::vector<int32_t> count_layer_cells(const TGrid3<TWellCell>& well);
// A layer one cell short of being cleared.
bool layer_full_but_one(int32_t filled, int32_t cells_per_layer);
// The well layer of the piece's lowest cube; the piece's position for a piece without cubes.
int32_t lowest_cube_layer(const TPiece& piece);
