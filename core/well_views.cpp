/*
 * Rebuilds, from the well's cells and the falling piece, the tables the views are drawn from.
 * update_well_views zeroes every table, counts filled well cells into front, side and floor
 * projections and marks used layers, adds the piece's cubes, finds the highest filled cell under
 * each piece column unless the slow reveal is playing, then flags filled cells with an empty cell
 * above them. All steps work on the global game, and the order matters because the counting steps
 * only add onto tables that must start cleared.
 */
#include "core/well_views.h"

#include "core/game_state.h"

#include <algorithm>

namespace {

// shadow_top -1 means no filled well cell lies under the piece in that column.
void clear_views() {
    for (auto& row : game.front_counts)
        std::fill(row.begin(), row.end(), 0);
    for (auto& row : game.side_counts)
        std::fill(row.begin(), row.end(), 0);
    for (auto& row : game.floor_counts)
        std::fill(row.begin(), row.end(), 0);
    for (auto& row : game.shadow_top)
        std::fill(row.begin(), row.end(), -1);
    std::fill(game.layer_used.begin(), game.layer_used.end(), false);
}

// front_counts[y][x] sums over depth, side_counts[y][z] over width and floor_counts[z][x] over
// height; three filled cells in the column x=2, z=1 add 3 to floor_counts[1][2].
void count_well_cells() {
    for (int32_t z = 0; z < game.well_size_z; ++z)
        for (int32_t y = 0; y < game.well_size_y; ++y)
            for (int32_t x = 0; x < game.well_size_x; ++x)
                if (game.well[z][y][x].filled) {
                    game.front_counts[y][x] += 1;
                    game.side_counts[y][z] += 1;
                    game.floor_counts[z][x] += 1;
                    game.layer_used[y] = true;
                }
}

// Cubes above the top count on the floor projection only.
void count_piece_cubes() {
    for_each_filled_cube(game.current_piece, [](const TPieceCube&, int32_t wx, int32_t wy, int32_t wz) {
        // Cubes outside the well's columns would index past the tables, so they count nowhere.
        if (!column_inside_well(wx, wz)) return;
        if (wy >= 0 && wy <= game.well_size_y - 1) {
            game.front_counts[wy][wx] += 1;
            game.side_counts[wy][wz] += 1;
        }
        game.floor_counts[wz][wx] += 1;
    });
}

void find_shadows() {
    const TPiece& piece = game.current_piece;
    for (int32_t x = 0; x < piece.size_x; ++x)
        for (int32_t z = 0; z < piece.size_z; ++z)
            for (int32_t y = 0; y < piece.size_y; ++y) {
                if (!piece.cubes[z][y][x].filled) continue;
                int32_t wx = cube_well_x(piece, x), wz = cube_well_z(piece, z);
                if (!column_inside_well(wx, wz)) continue;
                // A cube above the top searches from the top row down. Cubes in one column are
                // visited bottom up, so a higher cube's find overwrites a lower one's.
                int32_t start = std::clamp(cube_well_y(piece, y), 0, game.well_size_y - 1);
                for (int32_t wy = start; wy >= 0; --wy)
                    if (game.well[wz][wy][wx].filled) {
                        game.shadow_top[wz][wx] = wy;
                        break;
                    }
            }
}

void mark_overhangs() {
    for (int32_t z = 0; z < game.well_size_z; ++z)
        for (int32_t x = 0; x < game.well_size_x; ++x) {
            // Becomes true at the column's first filled cell from the top, so the topmost cell is
            // never flagged and y + 1 is always a row already visited; cells filled at 0 and 2
            // with 1 empty flag only row 0.
            bool below_topmost = false;
            for (int32_t y = game.well_size_y - 1; y >= 0; --y) {
                TWellCell& cell = game.well[z][y][x];
                // Every cell is cleared first, so empty cells and cells that stopped being
                // overhangs carry no stale flag.
                cell.open_above = false;
                if (!cell.filled) continue;
                if (below_topmost) cell.open_above = !game.well[z][y + 1][x].filled;
                below_topmost = true;
            }
        }
}

} // namespace

void update_well_views() {
    clear_views();
    count_well_cells();
    count_piece_cubes();
    // During the slow reveal no shadows are found and shadow_top stays -1 everywhere.
    if (game.play_state != ps_slow_reveal) find_shadows();
    mark_overhangs();
}
