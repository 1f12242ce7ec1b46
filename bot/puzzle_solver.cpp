/*
 * Searches depth first with a growing piece budget for the fewest pieces, taken in the puzzle's
 * order, that meet its goal. Each search step takes every placement the keys reach for the next
 * piece, drops it, and locks it. It then checks that the following piece can still enter, clears
 * full layers and goes one piece deeper. path_ holds the placements of the branch being tried.
 * seen_ skips wells met before at the same depth and clear count. searched_ counts locked wells
 * over all rounds against the limit.
 */
#include "bot/puzzle_solver.h"

#include "bot/reachable.h"

#include <algorithm>
#include <set>
#include <string>
#include <unordered_set>

namespace {

// enters is false when the entry place cannot be nudged inside, and a search that reaches such a
// piece fails there.
struct TSolverPiece {
    TBotShapes shapes;
    TBotPlace start;
    bool enters = false;
};

// A well on the way: the cells, the layers cleared so far.
struct TSolverWell {
    TBotWell well;
    int32_t cleared = 0;
};

uint32_t full_layers(const TBotWell& well) {
    // Starts with every layer of the well set, so the AND over all columns leaves just the layers
    // filled in each.
    uint32_t full = (well.size_y >= 32 ? ~0u : (1u << well.size_y) - 1);
    for (const uint32_t column : well.columns)
        full &= column;
    return full;
}

// The layers above a full one sink into its place, as remove_full_layers does.
uint32_t without_layers(uint32_t column, uint32_t full) {
    uint32_t result = 0;
    int32_t to = 0;
    for (int32_t y = 0; y < 32 && (column >> y) != 0; ++y) {
        if (full >> y & 1u) continue;
        if (column >> y & 1u) result |= 1u << to;
        ++to;
    }
    return result;
}

int32_t filled_in_layer(const TBotWell& well, int32_t y) {
    int32_t count = 0;
    for (const uint32_t column : well.columns)
        count += static_cast<int32_t>(column >> y & 1u);
    return count;
}

// The game stops when the entering piece's lowest layer meets a filled top-layer cell or any of
// its cubes lies on a filled cell.
bool entry_blocked(const TBotWell& well, const TSolverPiece& piece) {
    const TBotShape& shape = piece.shapes.shapes[0];
    int32_t lowest = shape.front().y;
    for (const TBotOffset& c : shape)
        lowest = std::min(lowest, c.y);
    for (const TBotOffset& c : shape) {
        const int32_t x = piece.start.x + c.x, y = piece.start.y + c.y, z = piece.start.z + c.z;
        if (!well.inside(x, z)) continue;
        if (c.y == lowest && well.filled(x, well.size_y - 1, z)) return true;
        if (y >= 0 && well.filled(x, y, z)) return true;
    }
    return false;
}

class TSolver {
  public:
    // Each entry of puzzle.pieces indexes the set. Orientations, the entry place and the cube
    // count are worked out once per entry. The entry place is found on an empty well because it is
    // nudged with cells not blocking, so only the well's size matters.
    TSolver(const TPuzzle& puzzle, const std::vector<TPiece>& set, int64_t limit)
        : puzzle_(puzzle), limit_(limit) {
        TBotWell empty;
        empty.size_x = puzzle.width;
        empty.size_y = puzzle.height;
        empty.size_z = puzzle.depth;
        empty.columns.assign(static_cast<size_t>(puzzle.width) * puzzle.depth, 0);
        for (const int32_t index : puzzle.pieces) {
            const TPiece& piece = set[index];
            TSolverPiece entry;
            entry.shapes = piece_shapes(piece);
            entry.enters = !entry.shapes.shapes[0].empty() &&
                           puzzle_entry_place(empty, entry.shapes.shapes[0], piece.pivot_y, entry.start);
            cubes_.push_back(static_cast<int32_t>(entry.shapes.shapes[0].size()));
            pieces_.push_back(std::move(entry));
        }
        // The starting well takes its cells from the puzzle's filled array, layer y of each column
        // as bit y.
        start_.well = empty;
        for (int32_t z = 0; z < puzzle.depth; ++z)
            for (int32_t y = 0; y < puzzle.height; ++y)
                for (int32_t x = 0; x < puzzle.width; ++x)
                    if (puzzle.filled[z][y][x]) start_.well.columns[z * puzzle.width + x] |= 1u << y;
    }

    TPuzzleSolution solve() {
        TPuzzleSolution solution;
        // Shortest first: a search to k pieces for k = 1, 2, ... stops at the first that solves.
        for (int32_t pieces = 1; pieces <= static_cast<int32_t>(pieces_.size()); ++pieces) {
            // seen_ must be emptied each round: a well met under a smaller budget had fewer pieces
            // left after it, so it proves nothing under a larger one.
            seen_.clear();
            path_.clear();
            budget_ = pieces;
            const bool solved = search(start_, 0);
            // searched_ is never reset, so this reports the total over every round so far.
            solution.wells_searched = searched_;
            if (solved) {
                solution.verdict = TPuzzleVerdict::solved;
                solution.pieces_used = pieces;
                solution.places = path_;
                return solution;
            }
            // The limit is only checked between rounds; running out of pieces without a solution
            // leaves the verdict unsolvable, as does a puzzle with no pieces.
            if (searched_ > limit_) {
                solution.verdict = TPuzzleVerdict::gave_up;
                return solution;
            }
        }
        return solution;
    }

  private:
    const TPuzzle& puzzle_;
    int64_t limit_;
    std::vector<TSolverPiece> pieces_;
    std::vector<int32_t> cubes_;
    TSolverWell start_;
    // Pieces 0 .. budget_ - 1 may be placed in this round.
    int32_t budget_ = 0;
    int64_t searched_ = 0;
    std::unordered_set<std::string> seen_; // wells met before with the same pieces left
    std::vector<TBotPlace> path_;

    bool goal_met(const TSolverWell& at) const {
        return puzzle_goal_met(puzzle_, at.cleared,
                               [&](int32_t x, int32_t y, int32_t z) { return at.well.filled(x, y, z); });
    }

    // Fewer cubes than the cells that must still fill cannot meet a clearing goal: each layer
    // still to clear keeps its cells together until it goes, and only new cubes fill it.
    bool hopeless(const TSolverWell& at, int32_t next) const {
        if (puzzle_.goal == TPuzzleGoal::no_holes) return false;
        int32_t cubes = 0;
        for (int32_t i = next; i < budget_; ++i)
            cubes += cubes_[i];
        const int32_t layer_cells = at.well.size_x * at.well.size_z;
        std::vector<int32_t> empty_cells;
        int32_t needed = 0;
        for (int32_t y = 0; y < at.well.size_y; ++y) {
            const int32_t filled = filled_in_layer(at.well, y);
            empty_cells.push_back(layer_cells - filled);
            if (filled > 0) needed += layer_cells - filled;
        }
        if (puzzle_.goal == TPuzzleGoal::clear_layers) {
            const int32_t layers = puzzle_.goal_layers - at.cleared;
            std::sort(empty_cells.begin(), empty_cells.end());
            needed = 0;
            for (int32_t i = 0; i < layers; ++i)
                needed += i < static_cast<int32_t>(empty_cells.size()) ? empty_cells[i] : layer_cells;
        }
        return needed > cubes;
    }

    std::string key_of(const TSolverWell& at, int32_t next) const {
        // The key is the column masks' raw bytes followed by next and the clear count, each as one
        // char.
        std::string key(reinterpret_cast<const char*>(at.well.columns.data()),
                        at.well.columns.size() * sizeof(uint32_t));
        key.push_back(static_cast<char>(next));
        key.push_back(static_cast<char>(at.cleared));
        return key;
    }

    bool search(const TSolverWell& at, int32_t next) {
        const TSolverPiece& piece = pieces_[next];
        if (!piece.enters || searched_ > limit_) return false;
        // tried holds the wells already locked at this depth, so different key routes to the same
        // cells are searched once.
        std::set<std::vector<uint32_t>> tried;
        for (const TBotReached& reached : reachable_places(at.well, piece.shapes, piece.start)) {
            TBotPlace landed = reached.place;
            const TBotShape& shape = piece.shapes.shapes[landed.shape];
            // Reached places stay at the entry height; the piece is dropped straight down from
            // each.
            landed.y = bot_landing_y(at.well, shape, landed);
            TSolverWell after = at;
            // A placement that locks a cube above the top, or gives a well already tried, is not
            // counted.
            if (!lock(after.well, shape, landed) || !tried.insert(after.well.columns).second) continue;
            ++searched_;
            // The next piece enters before the full layers go.
            if (next + 1 < static_cast<int32_t>(pieces_.size()) &&
                entry_blocked(after.well, pieces_[next + 1]))
                continue;
            const uint32_t full = full_layers(after.well);
            for (uint32_t& column : after.well.columns)
                column = without_layers(column, full);
            // The clear count is taken from the mask of full layers before they were removed.
            after.cleared += __builtin_popcount(full);
            path_.push_back(landed);
            // On success path_ is left holding one placement per piece used; on failure each push
            // is undone before the next placement.
            if (goal_met(after)) return true;
            if (next + 1 < budget_ && !hopeless(after, next + 1) &&
                seen_.insert(key_of(after, next + 1)).second && search(after, next + 1))
                return true;
            path_.pop_back();
        }
        return false;
    }

    // False when a cube locks above the top, which ends the game.
    static bool lock(TBotWell& well, const TBotShape& shape, const TBotPlace& at) {
        for (const TBotOffset& c : shape) {
            const int32_t x = at.x + c.x, y = at.y + c.y, z = at.z + c.z;
            if (y > well.size_y - 1) return false;
            if (y >= 0 && well.inside(x, z)) well.columns[z * well.size_x + x] |= 1u << y;
        }
        return true;
    }
};

} // namespace

bool puzzle_entry_place(const TBotWell& well, const TBotShape& shape, int32_t pivot_y, TBotPlace& place) {
    // The pivot sits at the middle column and y = size_y + pivot_y - 1, so the array's bottom
    // layer lies in the top layer. For example, with 10 layers and pivot_y 1, the pivot is at 10
    // and offset -1 cubes are at layer 9.
    place = {0, well.size_x / 2, well.size_y + pivot_y - 1, well.size_z / 2};
    return bot_nudge_off_walls(well, shape, place, false);
}

TPuzzleSolution solve_puzzle(const TPuzzle& puzzle, const std::vector<TPiece>& set, int64_t well_limit) {
    return TSolver(puzzle, set, well_limit).solve();
}
