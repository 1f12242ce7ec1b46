/*
 * Builds candidate puzzles from a chosen block set and keeps the ones the solver proves.
 * generate_puzzles first narrows the set to pieces that fit the well and seeds the shared random
 * source. It then asks candidate for one puzzle at a time. candidate drops random usable pieces
 * into an empty pile with drop_low, turns the empty cells of the occupied layers into the puzzle's
 * blocks, and adds extra pieces to the list. Duplicates, unsolved candidates and those solved with
 * too few pieces are skipped, and each one kept gets its stars and a numbered name.
 */
#include "tools/puzzles/puzzle_generator.h"

#include "base/random.h"
#include "bot/puzzle_solver.h"
#include "bot/reachable.h"
#include "tools/puzzles/puzzle_text.h"

#include <algorithm>
#include <set>

namespace {

// Each entry of columns is one (x, z) column at index z * width + x, with bit y set when the cell
// at height y holds a block; every column starts empty.
TBotWell empty_well(const TGeneratorOptions& options) {
    TBotWell well;
    well.size_x = options.width;
    well.size_y = options.height;
    well.size_z = options.depth;
    well.columns.assign(static_cast<size_t>(options.width) * options.depth, 0);
    return well;
}

// A piece is usable when its weight is positive and a one-piece puzzle with this well's width and
// depth raises no set problem. The result holds indices into set.
std::vector<int32_t> usable_pieces(const TGeneratorOptions& options, const std::vector<TPiece>& set) {
    std::vector<int32_t> usable;
    for (int32_t i = 0; i < static_cast<int32_t>(set.size()); ++i) {
        TPuzzle one;
        one.width = options.width;
        one.depth = options.depth;
        one.pieces = {i};
        if (set[i].weight > 0 && puzzle_set_problem(one, set).empty()) usable.push_back(i);
    }
    return usable;
}

// Returns the highest y reached by any cell of the shape placed at `at`.
int32_t top_of(const TBotShape& shape, const TBotPlace& at) {
    int32_t top = at.y;
    for (const TBotOffset& c : shape)
        top = std::max(top, at.y + c.y);
    return top;
}

// Drops the piece at one of the reachable places that keeps the pile lowest; false when it
// cannot enter.
bool drop_low(TBotWell& well, const TPiece& piece) {
    const TBotShapes shapes = piece_shapes(piece);
    TBotPlace start;
    if (!puzzle_entry_place(well, shapes.shapes[0], piece.pivot_y, start)) return false;
    std::vector<TBotPlace> lowest;
    // Because the search starts at the well height, only landings whose top is at or below it are
    // ever kept.
    int32_t lowest_top = well.size_y;
    for (const TBotReached& reached : reachable_places(well, shapes, start)) {
        TBotPlace landed = reached.place;
        landed.y = bot_landing_y(well, shapes.shapes[landed.shape], landed);
        const int32_t top = top_of(shapes.shapes[landed.shape], landed);
        // A strictly lower top discards the earlier choices; equal tops are all collected, so the
        // pick below is random among ties.
        if (top < lowest_top) lowest.clear();
        if (top <= lowest_top) {
            lowest_top = top;
            lowest.push_back(landed);
        }
    }
    if (lowest.empty()) return false;
    const TBotPlace& at = lowest[random_int(static_cast<int32_t>(lowest.size()))];
    for (const TBotOffset& c : shapes.shapes[at.shape])
        well.columns[(at.z + c.z) * well.size_x + at.x + c.x] |= 1u << (at.y + c.y);
    return true;
}

// One candidate, or a puzzle without pieces when the drawn pieces made none.
TPuzzle candidate(const TGeneratorOptions& options, const std::vector<TPiece>& set,
                  const std::vector<int32_t>& usable) {
    TPuzzle puzzle;
    puzzle.width = options.width;
    puzzle.depth = options.depth;
    puzzle.height = options.height;
    puzzle.block_set = options.block_set;
    TBotWell pile = empty_well(options);
    std::vector<int32_t> order;
    for (int32_t i = 0; i < options.pieces; ++i) {
        // Pieces are drawn with repetition, and each usable index is equally likely.
        const int32_t index = usable[random_int(static_cast<int32_t>(usable.size()))];
        if (!drop_low(pile, set[index])) return {};
        order.push_back(index);
    }
    int32_t layers = 0;
    // layers ends as the bit length of the tallest column. A column of 0b101 keeps shifting until
    // layers reaches 3, and later, shorter columns leave the count unchanged.
    for (const uint32_t column : pile.columns)
        while (column >> layers)
            ++layers;
    // A candidate is rejected when the pile leaves fewer than puzzle_free_top_layers empty layers
    // at the top.
    if (layers > options.height - puzzle_free_top_layers) return {};
    puzzle.filled = make_grid3<bool>(options.depth, options.height, options.width, false);
    for (int32_t y = 0; y < layers; ++y) {
        bool full = true;
        for (int32_t z = 0; z < options.depth; ++z)
            for (int32_t x = 0; x < options.width; ++x) {
                // The puzzle's blocks are the cells the pile left empty, so the dropped pieces
                // exactly fill the gaps.
                puzzle.filled[z][y][x] = !pile.filled(x, y, z);
                full = full && puzzle.filled[z][y][x];
            }
        // A layer with no pile cell would be entirely filled, and such a candidate is rejected.
        if (full) return {};
    }
    // Each extra index is inserted at a random position from 0 to the current size, so it can also
    // land at the end.
    for (int32_t i = 0; i < options.extra; ++i)
        order.insert(order.begin() + random_int(static_cast<int32_t>(order.size()) + 1),
                     usable[random_int(static_cast<int32_t>(usable.size()))]);
    puzzle.pieces = order;
    puzzle.goal = options.goal;
    puzzle.goal_layers = layers;
    // A puzzle whose goal already holds before any piece is placed is dropped.
    const bool met =
        puzzle_goal_met(puzzle, 0, [&](int32_t x, int32_t y, int32_t z) { return puzzle.filled[z][y][x]; });
    return met ? TPuzzle{} : puzzle;
}

} // namespace

std::vector<TPuzzle> generate_puzzles(const TGeneratorOptions& options, const std::vector<TPiece>& set) {
    std::vector<TPuzzle> found;
    const std::vector<int32_t> usable = usable_pieces(options, set);
    // With no usable piece no candidate can be built, so the result is empty and the random source
    // is left unseeded.
    if (usable.empty()) return found;
    seed_random(options.seed);
    std::set<std::string> seen;
    for (int32_t attempt = 0;
         attempt < options.attempts && static_cast<int32_t>(found.size()) < options.count; ++attempt) {
        TPuzzle puzzle = candidate(options, set, usable);
        // Names and stars are still unset here, so the text used to skip duplicates depends only
        // on the well, pieces, goal and blocks.
        if (puzzle.pieces.empty() || !seen.insert(puzzle_text(puzzle)).second) continue;
        const TPuzzleSolution solution = solve_puzzle(puzzle, set, options.wells);
        if (solution.verdict != TPuzzleVerdict::solved || solution.pieces_used < options.fewest) continue;
        puzzle.three_stars = solution.pieces_used;
        // Two stars allow one more piece than three stars, capped at the list length. Solving with
        // 3 of 4 pieces gives 3 and 4; solving with 4 of 4 gives 4 and 4.
        puzzle.two_stars = std::min(solution.pieces_used + 1, static_cast<int32_t>(puzzle.pieces.size()));
        // Names count from 1 among the kept puzzles, not among the attempts.
        puzzle.name = options.name + " " + std::to_string(found.size() + 1);
        found.push_back(std::move(puzzle));
    }
    return found;
}
