#include "core/pieces.h"

#include "base/random.h"
#include "core/game_setup.h"
#include "core/messages.h"
#include "core/puzzle_run.h"

#include <array>

namespace {

// Redraws of the next piece before we give up on finding one that can enter the well.
constexpr int32_t redraw_limit = 100;
constexpr int32_t orientation_minimum = 20;
constexpr int32_t orientation_limit = 70;

struct TIndex {
    int32_t x, y, z;
};

// New sizes (x, y, z) of an operation over old sizes X, Y, Z.
TIndex transformed_sizes(int32_t operation, int32_t X, int32_t Y, int32_t Z) {
    switch (operation) {
    case 1:
    case 2:
        return {X, Z, Y};
    case 3:
    case 4:
        return {Z, Y, X};
    case 5:
    case 6:
        return {Y, X, Z};
    default:
        return {X, Y, Z};
    }
}

// The old position whose cube moves to the new position (x, y, z).
TIndex source_of(int32_t operation, int32_t X, int32_t Y, int32_t Z, int32_t x, int32_t y, int32_t z) {
    switch (operation) {
    case 1:
        return {x, Y - 1 - z, y};
    case 2:
        return {x, z, Z - 1 - y};
    case 3:
        return {z, y, Z - 1 - x};
    case 4:
        return {X - 1 - z, y, x};
    case 5:
        return {X - 1 - y, x, z};
    case 6:
        return {y, Y - 1 - x, z};
    case 7:
        return {X - 1 - x, y, z};
    case 8:
        return {x, Y - 1 - y, z};
    case 9:
        return {x, y, Z - 1 - z};
    default:
        return {x, y, z};
    }
}

void make_single_cube(TPiece& piece) {
    piece = TPiece{};
    piece.size_x = piece.size_y = piece.size_z = 1;
    piece.cubes = make_grid3<TPieceCube>(1, 1, 1);
    piece.cubes[0][0][0].filled = true;
}

// Step 2 of the spawn for one draw: the bare next piece, pivot not yet marked.
bool draw_next_piece(int32_t make, uint8_t colour) {
    if (make != 0) {
        make_single_cube(game.next_piece);
        return true;
    }
    if (game.draw_table.empty()) return false;
    const int32_t entry = game.draw_table[random_int(static_cast<int32_t>(game.draw_table.size()))];
    if (entry < 0 || entry >= static_cast<int32_t>(game.block_set.size())) return false;
    copy_piece(game.block_set[entry], game.next_piece);
    for (auto& layer : game.next_piece.cubes)
        for (auto& row : layer)
            for (TPieceCube& cube : row) {
                cube.is_pivot = false;
                cube.colour = colour;
            }
    return true;
}

void set_start_position(TPiece& piece) {
    piece.shown_x = piece.pos_x = game.well_centre_x;
    piece.shown_z = piece.pos_z = game.well_centre_z;
    piece.pos_y = game.well_size_y + piece.pivot_y - 1;
    piece.slide_x = piece.slide_z = 0;
    piece.turn_angle = 0;
    piece.turn_axis = 0;
    piece.fall_interval = piece.fall_countdown = game.level_look.fall_interval;
    piece.dropping = false;
}

// At least twenty random turns and mirror images, each kept only where the piece then fits
// the width and depth; true when the last one fitted within the limit.
bool orient_randomly(TPiece& piece) {
    int32_t count = 0;
    bool last_fitted = false;
    // A turn that did not fit fails again until the piece changes, so it is not built again: a
    // large piece that fits no way would otherwise be turned thousands of times per spawn.
    std::array<bool, 10> misfit{};
    do {
        ++count;
        const int32_t operation = random_int(9) + 1;
        if (misfit[operation]) {
            last_fitted = false;
            continue;
        }
        TCubeArray turned = transform_cubes(piece, operation);
        int32_t dx = 0, dz = 0;
        last_fitted = find_placement(turned, piece, false, dx, dz);
        misfit[operation] = !last_fitted;
        if (last_fitted) {
            piece.shown_x += dx;
            piece.pos_x += dx;
            piece.shown_z += dz;
            piece.pos_z += dz;
            take_cube_array(piece, std::move(turned));
            misfit = {};
        }
    } while ((count < orientation_minimum || !last_fitted) && count <= orientation_limit);
    return last_fitted && count <= orientation_limit;
}

// A puzzle's next piece: the next of its list as it lies in the set, nudged off the walls as a turn
// is; after the last, no piece. False when it cannot enter the well.
bool take_puzzle_piece(uint8_t colour) {
    TPiece& next = game.next_piece;
    if (puzzle_run.next_piece >= static_cast<int32_t>(puzzle_run.pieces.size())) {
        next = TPiece{};
        return true;
    }
    const int32_t entry = puzzle_run.pieces[puzzle_run.next_piece++];
    if (entry < 0 || entry >= static_cast<int32_t>(game.block_set.size())) return false;
    copy_piece(game.block_set[entry], next);
    if (next.cubes.empty()) return false;
    for (auto& layer : next.cubes)
        for (auto& row : layer)
            for (TPieceCube& cube : row) {
                cube.is_pivot = false;
                cube.colour = colour;
            }
    next.kind = 0;
    next.cubes[next.pivot_z][next.pivot_y][next.pivot_x].is_pivot = true;
    set_start_position(next);
    // Operation 0 leaves the cubes as they lie.
    int32_t dx = 0, dz = 0;
    if (!find_placement(transform_cubes(next, 0), next, false, dx, dz)) return false;
    next.shown_x = next.pos_x += dx;
    next.shown_z = next.pos_z += dz;
    return true;
}

// Whether the lowest cube layer of the falling piece meets a filled top-layer cell.
bool lowest_layer_blocked(const TPiece& piece) {
    for (int32_t z = 0; z < piece.size_z; ++z)
        for (int32_t x = 0; x < piece.size_x; ++x) {
            if (!piece.cubes[z][0][x].filled) continue;
            const int32_t well_x = cube_well_x(piece, x), well_z = cube_well_z(piece, z);
            if (column_inside_well(well_x, well_z) && game.well[well_z][game.well_size_y - 1][well_x].filled)
                return true;
        }
    return false;
}

// The random orientation may leave cubes below the top layer; one that lands on a block means
// the piece cannot enter either.
bool overlaps_blocks(const TPiece& piece) {
    return any_filled_cube(piece, [](const TPieceCube&, int32_t well_x, int32_t well_y, int32_t well_z) {
        return column_inside_well(well_x, well_z) && well_y >= 0 && well_y < game.well_size_y &&
               game.well[well_z][well_y][well_x].filled;
    });
}

bool entry_blocked() {
    const TPiece& piece = game.current_piece;
    if (piece.cubes.empty() || game.well_size_y < 1) return false;
    return lowest_layer_blocked(piece) || overlaps_blocks(piece);
}

} // namespace

TCubeArray transform_cubes(const TPiece& piece, int32_t operation) {
    const int32_t X = piece.size_x, Y = piece.size_y, Z = piece.size_z;
    const TIndex size = transformed_sizes(operation, X, Y, Z);
    TCubeArray result;
    result.size_x = size.x;
    result.size_y = size.y;
    result.size_z = size.z;
    result.cubes = make_grid3<TPieceCube>(size.z, size.y, size.x);
    for (int32_t z = 0; z < size.z; ++z)
        for (int32_t y = 0; y < size.y; ++y)
            for (int32_t x = 0; x < size.x; ++x) {
                const TIndex from = source_of(operation, X, Y, Z, x, y, z);
                const TPieceCube& cube = piece.cubes[from.z][from.y][from.x];
                result.cubes[z][y][x] = cube;
                if (cube.is_pivot) {
                    result.pivot_x = x;
                    result.pivot_y = y;
                    result.pivot_z = z;
                }
            }
    return result;
}

bool find_placement(const TCubeArray& cubes, const TPiece& piece, bool test_filled, int32_t& dx, int32_t& dz) {
    dx = dz = 0;
    for (int32_t attempt = 0; attempt < 3; ++attempt) {
        bool failed = false;
        for (int32_t z = 0; z < cubes.size_z && !failed; ++z)
            for (int32_t y = 0; y < cubes.size_y && !failed; ++y)
                for (int32_t x = 0; x < cubes.size_x && !failed; ++x) {
                    if (!cubes.cubes[z][y][x].filled) continue;
                    const int32_t well_x = piece.pos_x + x - cubes.pivot_x + dx;
                    const int32_t well_y = piece.pos_y + y - cubes.pivot_y;
                    const int32_t well_z = piece.pos_z + z - cubes.pivot_z + dz;
                    const bool outside_x = well_x < 0 || well_x > game.well_size_x - 1;
                    const bool outside_z = well_z < 0 || well_z > game.well_size_z - 1;
                    if (outside_x || outside_z || well_y < 0) {
                        // Every wall this cube crosses nudges the next attempt away from it.
                        dx += well_x < 0 ? 1 : outside_x ? -1 : 0;
                        dz += well_z < 0 ? 1 : outside_z ? -1 : 0;
                        failed = true;
                    } else {
                        failed = test_filled && well_y <= game.well_size_y - 1 &&
                                 game.well[well_z][well_y][well_x].filled;
                    }
                }
        if (!failed) return true;
    }
    return false;
}

void take_cube_array(TPiece& piece, TCubeArray&& cubes) {
    piece.cubes = std::move(cubes.cubes);
    piece.size_x = cubes.size_x;
    piece.size_y = cubes.size_y;
    piece.size_z = cubes.size_z;
    piece.pivot_x = cubes.pivot_x;
    piece.pivot_y = cubes.pivot_y;
    piece.pivot_z = cubes.pivot_z;
}

void spawn_piece(int32_t make) {
    uint8_t colour = 0;
    if (make == 0) {
        ++game.falling_pieces;
        copy_piece(game.next_piece, game.current_piece);
        colour = static_cast<uint8_t>(random_int(8));
    }
    TPiece& next = game.next_piece;
    bool placed = false;
    if (make == 0 && puzzle_is_running())
        placed = take_puzzle_piece(colour);
    else
        for (int32_t draw = 0; draw < redraw_limit && !placed; ++draw) {
            if (!draw_next_piece(make, colour)) break;
            next.kind = static_cast<uint8_t>(make);
            next.cubes[next.pivot_z][next.pivot_y][next.pivot_x].is_pivot = true;
            set_start_position(next);
            placed = orient_randomly(next);
        }
    if (!placed) {
        // No drawn piece could enter this well: the game cannot go on.
        stop_game();
        return;
    }
    if (make == 0) compute_edges(next);
    if (entry_blocked()) stop_game();
    if (make == 0 && game.current_piece.kind != 0) ++game.figures.bombs;
    if (game.current_piece.kind == 1) show_message("WARNING! A BOMB!");
    if (game.current_piece.kind == 2) show_message("WARNING! A BIG BOMB!");
}

void compute_edges(TPiece& piece) {
    struct TEdge {
        TIndex first, second;
    };
    constexpr TIndex down{0, -1, 0}, up{0, 1, 0}, left{-1, 0, 0}, right{1, 0, 0}, front{0, 0, -1},
        back{0, 0, 1};
    static constexpr std::array<TEdge, 12> edges = {{{down, back},
                                                     {down, right},
                                                     {down, front},
                                                     {down, left},
                                                     {up, back},
                                                     {up, right},
                                                     {up, front},
                                                     {up, left},
                                                     {back, left},
                                                     {back, right},
                                                     {front, right},
                                                     {front, left}}};
    auto filled = [&piece](int32_t x, int32_t y, int32_t z) {
        return x >= 0 && x < piece.size_x && y >= 0 && y < piece.size_y && z >= 0 && z < piece.size_z &&
               piece.cubes[z][y][x].filled;
    };
    for (int32_t z = 0; z < piece.size_z; ++z)
        for (int32_t y = 0; y < piece.size_y; ++y)
            for (int32_t x = 0; x < piece.size_x; ++x) {
                TPieceCube& cube = piece.cubes[z][y][x];
                for (size_t i = 0; i < edges.size(); ++i) {
                    const TIndex f = edges[i].first, s = edges[i].second;
                    const bool a = filled(x + f.x, y + f.y, z + f.z);
                    const bool c = filled(x + s.x, y + s.y, z + s.z);
                    const bool b = filled(x + f.x + s.x, y + f.y + s.y, z + f.z + s.z);
                    const bool runs_flat = a != c && !b;
                    const bool inside = a && b && c;
                    cube.edges[i] = cube.filled && !runs_flat && !inside;
                }
            }
}

void copy_piece(const TPiece& source, TPiece& destination) {
    destination = source;
}
