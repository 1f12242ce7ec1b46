/*
 * Computes the depth-aid data straight from a well grid indexed [z][y][x]: the empty cells that
 * lie under a filled cell in their column, the filled count of each layer, whether a layer is one
 * cell short, and the lowest layer a piece's cubes reach.
 */
#include "core/depth_aids.h"

#include <algorithm>
#include <limits>

std::vector<TWellIndex> find_buried_holes(const TGrid3<TWellCell>& well) {
    std::vector<TWellIndex> holes;
    for (size_t z = 0; z < well.size(); ++z) {
        // Sizes come from the grid itself, and a slice with no rows gives width 0.
        const int32_t height = int32_t(well[z].size()), width = height > 0 ? int32_t(well[z][0].size()) : 0;
        for (int32_t x = 0; x < width; ++x) {
            // Cells below the column's topmost filled cell are buried when empty.
            int32_t top = height - 1;
            while (top >= 0 && !well[z][top][x].filled)
                --top;
            // The loop stops below top because the top cell is filled. A column with no filled
            // cell has top -1 and so yields no holes.
            for (int32_t y = 0; y < top; ++y)
                if (!well[z][y][x].filled) holes.push_back({x, y, int32_t(z)});
        }
    }
    return holes;
}

std::vector<int32_t> count_layer_cells(const TGrid3<TWellCell>& well) {
    // The layer count comes from the first slice, so an empty well gives no counts.
    std::vector<int32_t> counts(well.empty() ? 0 : well[0].size(), 0);
    for (const auto& slice : well)
        for (size_t y = 0; y < slice.size(); ++y)
            counts[y] += int32_t(std::count_if(slice[y].begin(), slice[y].end(),
                                               [](const TWellCell& cell) { return cell.filled; }));
    return counts;
}

bool layer_full_but_one(int32_t filled, int32_t cells_per_layer) {
    // A one-cell layer is never reported, since it would count as one short while empty.
    return cells_per_layer > 1 && filled == cells_per_layer - 1;
}

int32_t lowest_cube_layer(const TPiece& piece) {
    // max marks "no cube seen" and is told apart at the end.
    int32_t lowest = std::numeric_limits<int32_t>::max();
    for_each_filled_cube(
        piece, [&](const TPieceCube&, int32_t, int32_t y, int32_t) { lowest = std::min(lowest, y); });
    return lowest == std::numeric_limits<int32_t>::max() ? piece.pos_y : lowest;
}
