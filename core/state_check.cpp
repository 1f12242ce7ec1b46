/*
 * Checks a game state and its puzzle record against fixed bounds. game_state_problem runs the
 * checks in a fixed order and returns the dotted name of the first field found wrong, or else what
 * first_wild_real returns for the state. Sizes are checked before the arrays they shape, and
 * arrays before the loops that walk them, so the later checks index only within bounds. Counters
 * are held far below their types' limits.
 */
#include "core/state_check.h"

#include "base/texture_names.h"
#include "core/block_sets.h"
#include "core/game_setup.h"
#include "core/game_state_fields.h"

namespace {

// Far beyond what a game reaches, and far enough below the limits of their types that a game
// played on from them cannot overflow.
constexpr int64_t largest_score = int64_t{1} << 50;
// Every check on a count, tick or score goes through within, in int64_t.
constexpr int32_t largest_level = 100'000;
constexpr int32_t largest_count = 1 << 30;
// At 60 ticks a second, 2^40 ticks is more than five centuries of play.
constexpr int64_t largest_ticks = int64_t{1} << 40;
constexpr int32_t longest_vanish = 40;
// Quakes and blasts add to the shaking while it lasts.
constexpr int32_t longest_shake = 100'000;
constexpr double strongest_shake = 100'000;
constexpr int32_t slowest_fall = 1000;
// Caps on the stored list of block-set names and on each name's length.
constexpr size_t most_block_set_names = 10'000;
constexpr size_t longest_block_set_name = 255;
// A piece may reach this far past the well's walls, and this far above its top.
constexpr int32_t piece_reach = largest_piece_extent;

bool within(int64_t value, int64_t low, int64_t high) {
    // Takes int64_t, so int32_t and int64_t fields are compared without overflow.
    return value >= low && value <= high;
}

bool real_within(double value, double low, double high) {
    // NaN fails both comparisons, so it is always refused.
    return value >= low && value <= high;
}

bool colour_within(const TColour& colour) {
    // Each component must lie between 0 and 1.
    for (double component : colour)
        if (!real_within(component, 0, 1)) return false;
    return true;
}

template <typename T> bool sized(const std::vector<T>& items, int32_t size) {
    return items.size() == static_cast<size_t>(size);
}

template <typename T> bool grid2_sized(const TGrid2<T>& grid, int32_t size_a, int32_t size_b) {
    // The outer size comes first; each row must then have size_b items.
    if (!sized(grid, size_a)) return false;
    for (const auto& row : grid)
        if (!sized(row, size_b)) return false;
    return true;
}

template <typename T>
bool grid3_sized(const TGrid3<T>& grid, int32_t size_a, int32_t size_b, int32_t size_c) {
    if (!sized(grid, size_a)) return false;
    for (const auto& plane : grid)
        if (!grid2_sized(plane, size_b, size_c)) return false;
    return true;
}

// A well of no size is the state before the first game.
bool has_well(const TGame& s) {
    // A well counts as present when any of its three sizes is not zero.
    return s.well_size_x != 0 || s.well_size_y != 0 || s.well_size_z != 0;
}

std::string well_size_problem(const TGame& s) {
    // A state with no well and no game has no sizes to check; a running game with a zero size
    // fails the ranges below.
    if (!has_well(s) && !s.game_in_progress) return "";
    if (!within(s.well_size_x, narrowest_well, widest_well)) return "game.well_size_x";
    if (!within(s.well_size_y, lowest_well, highest_well)) return "game.well_size_y";
    if (!within(s.well_size_z, narrowest_well, widest_well)) return "game.well_size_z";
    // Integer halves: a width of 5 needs a centre of 2, and a width of 6 needs 3.
    if (s.well_centre_x != s.well_size_x / 2) return "game.well_centre_x";
    if (s.well_centre_z != s.well_size_z / 2) return "game.well_centre_z";
    return "";
}

std::string well_arrays_problem(const TGame& s) {
    const int32_t x = s.well_size_x, y = s.well_size_y, z = s.well_size_z;
    // Runs after the sizes are checked. With no well, every size is zero and every array must be
    // empty.
    if (!grid3_sized(s.well, z, y, x)) return "game.well";
    if (!sized(s.layer_full, y)) return "game.layer_full";
    if (!sized(s.layer_used, y)) return "game.layer_used";
    if (!grid2_sized(s.front_counts, y, x)) return "game.front_counts";
    if (!grid2_sized(s.side_counts, y, z)) return "game.side_counts";
    if (!grid2_sized(s.floor_counts, z, x)) return "game.floor_counts";
    if (!grid2_sized(s.shadow_top, z, x)) return "game.shadow_top";
    return "";
}

std::string cell_problem(const TWellCell& cell) {
    // Returns the name of the first field out of range; which cell it was is not reported.
    if (cell.colour >= block_colour_count) return "game.well.colour";
    if (!within(cell.vanish_countdown, 0, longest_vanish)) return "game.well.vanish_countdown";
    if (cell.vanish_kind > 2) return "game.well.vanish_kind";
    if (!within(cell.vanish_ticks, 0, largest_count)) return "game.well.vanish_ticks";
    if (!within(cell.spin_a, -360, 360)) return "game.well.spin_a";
    if (!within(cell.spin_b, -360, 360)) return "game.well.spin_b";
    return "";
}

std::string well_cells_problem(const TGame& s) {
    for (const auto& plane : s.well)
        for (const auto& row : plane)
            for (const TWellCell& cell : row)
                if (std::string problem = cell_problem(cell); !problem.empty()) return problem;
    return "";
}

template <typename TCheck> bool all_of_grid(const TGrid2<int32_t>& grid, TCheck check) {
    for (const auto& row : grid)
        for (int32_t value : row)
            if (!check(value)) return false;
    return true;
}

std::string well_views_problem(const TGame& s) {
    // Each count is 0 or more. shadow_top may be -1 or any layer of the well, up to height - 1.
    const auto count = [](int32_t value) { return within(value, 0, largest_count); };
    if (!all_of_grid(s.front_counts, count)) return "game.front_counts";
    if (!all_of_grid(s.side_counts, count)) return "game.side_counts";
    if (!all_of_grid(s.floor_counts, count)) return "game.floor_counts";
    const auto layer = [&s](int32_t value) { return within(value, -1, s.well_size_y - 1); };
    if (!all_of_grid(s.shadow_top, layer)) return "game.shadow_top";
    return "";
}

bool empty_piece(const TPiece& piece) {
    // True only for a piece with zero sizes and no cubes.
    return piece.size_x == 0 && piece.size_y == 0 && piece.size_z == 0 && piece.cubes.empty();
}

// The sizes, the pivot and the cubes of a falling or next piece: exactly one pivot mark, where the
// pivot indexes point.
std::string piece_shape_problem(const TPiece& piece, const std::string& name) {
    for (int32_t size : {piece.size_x, piece.size_y, piece.size_z})
        if (!within(size, 1, largest_piece_extent)) return name + ".size_x";
    if (!grid3_sized(piece.cubes, piece.size_z, piece.size_y, piece.size_x)) return name + ".cubes";
    if (!within(piece.pivot_x, 0, piece.size_x - 1)) return name + ".pivot_x";
    if (!within(piece.pivot_y, 0, piece.size_y - 1)) return name + ".pivot_y";
    if (!within(piece.pivot_z, 0, piece.size_z - 1)) return name + ".pivot_z";
    int32_t pivots = 0, filled = 0;
    for (const auto& plane : piece.cubes)
        for (const auto& row : plane)
            for (const TPieceCube& cube : row) {
                if (cube.colour >= block_colour_count) return name + ".cubes.colour";
                if (!within(cube.spin_a, -360, 360) || !within(cube.spin_b, -360, 360))
                    return name + ".cubes.spin_a";
                pivots += cube.is_pivot ? 1 : 0;
                filled += cube.filled ? 1 : 0;
            }
    // Safe to index: the pivot indexes were checked against sizes that the cubes grid was proved
    // to have. Exactly one cube, the one they point at, may be marked as the pivot.
    if (pivots != 1 || !piece.cubes[piece.pivot_z][piece.pivot_y][piece.pivot_x].is_pivot)
        return name + ".cubes.is_pivot";
    // A piece needs at least one filled cube.
    if (filled == 0) return name + ".cubes.filled";
    return "";
}

std::string piece_motion_problem(const TPiece& piece, const std::string& name) {
    if (piece.kind > 2) return name + ".kind";
    // A piece may stand up to piece_reach beyond a wall. Upward it may go up to twice piece_reach
    // above the tallest well.
    if (!within(piece.pos_x, -piece_reach, widest_well + piece_reach)) return name + ".pos_x";
    if (!within(piece.pos_y, -piece_reach, highest_well + 2 * piece_reach)) return name + ".pos_y";
    if (!within(piece.pos_z, -piece_reach, widest_well + piece_reach)) return name + ".pos_z";
    if (!within(piece.turn_angle, -90, 90)) return name + ".turn_angle";
    if (!within(piece.turn_axis, 0, 2)) return name + ".turn_axis";
    if (!within(piece.fall_interval, 1, slowest_fall)) return name + ".fall_interval";
    // Bounded by this piece's fall_interval, which the line before has already checked.
    if (!within(piece.fall_countdown, 0, piece.fall_interval)) return name + ".fall_countdown";
    return "";
}

// While a game runs its pieces lie within the well's columns and above its floor.
bool cubes_inside_well(const TPiece& piece, const TGame& s) {
    // The test is true for a position outside the well's columns, below the floor, or at or above
    // height + piece_reach.
    return !any_filled_cube(piece, [&s](const TPieceCube&, int32_t x, int32_t y, int32_t z) {
        return x < 0 || x >= s.well_size_x || z < 0 || z >= s.well_size_z || y < 0 ||
               y >= s.well_size_y + piece_reach;
    });
}

// A puzzle whose list has run out has no next piece, and after its last lock no falling one.
std::string piece_problem(const TPiece& piece, const std::string& name, const TGame& s, bool list_used_up) {
    // An empty piece is allowed only with no game running or a used-up puzzle list. A running game
    // otherwise needs a full piece, checked for shape, then motion, then position.
    if (empty_piece(piece) && (!s.game_in_progress || list_used_up)) return "";
    if (std::string problem = piece_shape_problem(piece, name); !problem.empty()) return problem;
    if (std::string problem = piece_motion_problem(piece, name); !problem.empty()) return problem;
    // A cube outside the well is reported under pos_x.
    if (s.game_in_progress && !cubes_inside_well(piece, s)) return name + ".pos_x";
    return "";
}

std::string block_set_problem(const TGame& s) {
    int64_t weights = 0;
    for (const TPiece& piece : s.block_set) {
        if (!block_set_piece_problem(piece).empty()) return "game.block_set";
        // Negative weights count as zero. The sum is an int64_t and stops as soon as it passes
        // largest_draw_table, so it can't overflow.
        weights += std::max(piece.weight, 0);
        if (weights > largest_draw_table) return "game.block_set.weight";
    }
    // The draw table must equal the one rebuilt from the set, so the two can't disagree.
    if (s.draw_table != draw_table_of(s.block_set)) return "game.draw_table";
    if (s.block_set_names.size() > most_block_set_names) return "game.block_set_names";
    for (const std::string& name : s.block_set_names)
        if (name.size() > longest_block_set_name) return "game.block_set_names";
    return "";
}

std::string level_look_problem(const TGame& s) {
    const TLevelLook& look = s.level_look;
    if (look.colour_count != block_colour_count) return "game.level_look.colour_count";
    // One palette entry per layer plus one when a well exists, otherwise none: a height of 12
    // needs 13 entries.
    if (!sized(look.palette, has_well(s) ? s.well_size_y + 1 : 0)) return "game.level_look.palette";
    for (const TPaletteEntry& entry : look.palette)
        if (!colour_within(entry.base) || !colour_within(entry.bright) || !colour_within(entry.soft))
            return "game.level_look.palette";
    if (!within(look.fall_interval, 0, slowest_fall)) return "game.level_look.fall_interval";
    if (!colour_within(look.light_target)) return "game.level_look.light_target";
    return "";
}

// Summed into the player's statistics, so never below zero.
std::string figures_problem(const TGameFigures& f) {
    if (!within(f.ticks_played, 0, largest_ticks)) return "game.figures.ticks_played";
    if (!within(f.pieces_placed, 0, largest_count)) return "game.figures.pieces_placed";
    for (const int64_t clears : f.clears_by_size)
        if (!within(clears, 0, largest_count)) return "game.figures.clears_by_size";
    if (!within(f.bombs, 0, largest_count)) return "game.figures.bombs";
    if (!within(f.bonus_events, 0, largest_count)) return "game.figures.bonus_events";
    return "";
}

std::string counters_problem(const TGame& s) {
    if (!within(s.score, 0, largest_score)) return "game.score";
    // The shown score may lag behind the score but never pass it.
    if (!within(s.shown_score, 0, s.score)) return "game.shown_score";
    if (!within(s.level, 0, largest_level)) return "game.level";
    // May be negative, down to -largest_level.
    if (!within(s.layers_to_next_level, -largest_level, 2 * largest_level))
        return "game.layers_to_next_level";
    if (!within(s.layers_cleared, 0, largest_count)) return "game.layers_cleared";
    if (!within(s.play_state, ps_falling, ps_settling_event)) return "game.play_state";
    if (!within(s.tick_count, 0, largest_count)) return "game.tick_count";
    // Any state with a game over still pending is refused.
    if (s.game_over_pending) return "game.game_over_pending";
    return figures_problem(s.figures);
}

// The slow reveal's cursor stands on a cell of the well while it runs, and ends one layer above.
std::string reveal_problem(const TGame& s) {
    // While the slow reveal runs, the cursor must stand on a cell: 0 to 9 for a width of 10.
    // Otherwise it may also be one past the end: 0 to 10.
    const int32_t beyond = s.play_state == ps_slow_reveal ? 1 : 0;
    // max(..., 0) keeps the upper bound at 0 or more for a well of no size.
    if (!within(s.reveal_x, 0, std::max(s.well_size_x - beyond, 0))) return "game.reveal_x";
    if (!within(s.reveal_y, 0, std::max(s.well_size_y - beyond, 0))) return "game.reveal_y";
    if (!within(s.reveal_z, 0, std::max(s.well_size_z - beyond, 0))) return "game.reveal_z";
    return "";
}

std::string look_problem(const TGame& s) {
    if (!colour_within(s.light_colour)) return "game.light_colour";
    if (!real_within(s.shake_amount, 0, strongest_shake)) return "game.shake_amount";
    if (!within(s.shake_ticks, 0, longest_shake)) return "game.shake_ticks";
    return "";
}

std::string particles_problem(const TGame& s) {
    // The pool always has exactly particle_pool_size entries; unused entries are not checked
    // further.
    if (!sized(s.particles, particle_pool_size)) return "game.particles";
    for (const TParticle& particle : s.particles) {
        if (!particle.in_use) continue;
        if (particle.texture != Texture::light && particle.texture != Texture::fire)
            return "game.particles.texture";
        if (!colour_within({particle.red, particle.green, particle.blue})) return "game.particles.red";
    }
    return "";
}

std::string puzzle_problem(const TPuzzleRun& p, const TGame& s) {
    if (!within(p.outcome, puzzle_none, puzzle_failed)) return "puzzle.outcome";
    if (p.pieces.size() > most_puzzle_pieces) return "puzzle.pieces";
    for (const int32_t index : p.pieces)
        if (!within(index, 0, static_cast<int64_t>(s.block_set.size()) - 1)) return "puzzle.pieces";
    // next_piece may equal the list's length, which means the list is used up.
    if (!within(p.next_piece, 0, static_cast<int64_t>(p.pieces.size()))) return "puzzle.next_piece";
    if (!within(p.goal, 0, static_cast<int32_t>(TPuzzleGoal::no_holes))) return "puzzle.goal";
    if (!within(p.goal_layers, 0, highest_well * 10)) return "puzzle.goal_layers";
    // pieces_used can't pass the list's length.
    if (!within(p.pieces_used, 0, static_cast<int64_t>(p.pieces.size()))) return "puzzle.pieces_used";
    return "";
}

} // namespace

std::string game_state_problem(const TGame& state, const TPuzzleRun& puzzle) {
    for (auto check :
         {well_size_problem, well_arrays_problem, well_cells_problem, well_views_problem, block_set_problem,
          level_look_problem, counters_problem, reveal_problem, look_problem, particles_problem})
        if (std::string problem = check(state); !problem.empty()) return problem;
    if (std::string problem = puzzle_problem(puzzle, state); !problem.empty()) return problem;
    // The puzzle record is checked before this, so next_piece is within the list. Both pieces may
    // then be empty once every listed piece has been drawn.
    const bool used_up =
        puzzle.outcome != puzzle_none && puzzle.next_piece == static_cast<int32_t>(puzzle.pieces.size());
    if (std::string problem = piece_problem(state.current_piece, "game.current_piece", state, used_up);
        !problem.empty())
        return problem;
    if (std::string problem = piece_problem(state.next_piece, "game.next_piece", state, used_up);
        !problem.empty())
        return problem;
    // Reached only when every check above passes; its result is returned as it is.
    return first_wild_real(state, "game");
}
