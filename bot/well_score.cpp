/*
 * Scores a well, higher being better, from its column masks: holes, cells over holes, changes
 * going up each column and between side neighbours, plus a landing penalty and a bonus per cleared
 * layer. make_scorer works out each column's score, the layer counts and the total once.
 * score_placement then changes only the touched columns and their pairs, rescoring the whole well
 * when layers fill or too many columns change. The scorer points at the well, which must outlive
 * it unchanged.
 */
#include "bot/well_score.h"

#include <algorithm>
#include <bit>

namespace {

// Weights found by playing whole games with several settings of them on the small presets.
constexpr double hole_weight = 4.0;
constexpr double buried_weight = 1.0;
constexpr double column_transition_weight = 1.0;
constexpr double neighbour_transition_weight = 1.0;
constexpr double landing_weight = 1.0;
constexpr double cleared_layer_weight = 8.0;
constexpr double game_over_score = -1e9;

uint32_t below(int32_t height) {
    // The layers under height; 32 is taken apart because a shift by 32 is undefined. For example
    // below(3) is 0b111.
    return height >= 32 ? ~0u : (1u << height) - 1;
}

int32_t height_of(uint32_t column) {
    // One past the top filled layer, 0 for an empty column; 0b101 gives 3.
    return 32 - std::countl_zero(column);
}

// Empty cells under the top filled cell, each also counted once for every filled cell above it,
// and the changes between filled and empty going up from the floor.
double column_score(uint32_t column) {
    // Example 0b101: height 3, one hole at layer 1 with one filled cell above it, and two
    // transitions, so -4 - 1 - 2 = -7. The | 1u treats the floor as filled, so an empty bottom
    // cell is a change.
    const int32_t height = height_of(column);
    const uint32_t holes = ~column & below(height);
    double buried = 0;
    for (uint32_t rest = holes; rest != 0; rest &= rest - 1)
        buried += std::popcount(column >> std::countr_zero(rest));
    const int32_t transitions = std::popcount((column ^ ((column << 1) | 1u)) & below(height));
    return -hole_weight * std::popcount(holes) - buried_weight * buried - column_transition_weight * transitions;
}

// Cells filled on one side and empty on the other.
double neighbour_score(uint32_t a, uint32_t b) {
    // Each layer filled in one column and empty in the other costs one weight.
    return -neighbour_transition_weight * std::popcount(a ^ b);
}

// With the neighbours toward +x and +z, so that each pair counts once.
double pairs_of(const TBotWell& well, int32_t x, int32_t z, const std::vector<uint32_t>& columns) {
    const uint32_t here = columns[z * well.size_x + x];
    double score = 0;
    if (x + 1 < well.size_x) score += neighbour_score(here, columns[z * well.size_x + x + 1]);
    if (z + 1 < well.size_z) score += neighbour_score(here, columns[(z + 1) * well.size_x + x]);
    return score;
}

double score_columns(const TBotWell& well, const std::vector<uint32_t>& columns) {
    double score = 0;
    for (int32_t z = 0; z < well.size_z; ++z)
        for (int32_t x = 0; x < well.size_x; ++x)
            score += column_score(columns[z * well.size_x + x]) + pairs_of(well, x, z, columns);
    return score;
}

// Removes the layers in the mask from every column, the layers above moving down.
void remove_layers(std::vector<uint32_t>& columns, uint32_t layers) {
    for (uint32_t& column : columns)
        for (int32_t y = 31; y >= 0; --y)
            if (layers >> y & 1u) column = (column & below(y)) | ((column >> 1) & ~below(y));
}

// The well with the cells filled and the full layers removed, scored whole.
double score_whole(const TBotWell& well, const std::vector<TBotCell>& cells, double landing, uint32_t full = 0) {
    // Cells are c[0] = x, c[1] = y, c[2] = z and must lie inside the well.
    std::vector<uint32_t> columns = well.columns;
    for (const TBotCell& c : cells)
        columns[c[2] * well.size_x + c[0]] |= 1u << c[1];
    remove_layers(columns, full);
    return score_columns(well, columns) + landing + cleared_layer_weight * std::popcount(full);
}

} // namespace

TBotScorer make_scorer(const TBotWell& well) {
    TBotScorer scorer;
    scorer.well = &well;
    // layer_counts holds how many columns are filled in each layer; a placement fills a layer when
    // its count plus the new cells reaches size_x * size_z.
    scorer.layer_counts.assign(well.size_y, 0);
    scorer.column_scores.resize(well.columns.size());
    for (size_t i = 0; i < well.columns.size(); ++i) {
        scorer.column_scores[i] = column_score(well.columns[i]);
        for (int32_t y = 0; y < well.size_y; ++y)
            scorer.layer_counts[y] += well.columns[i] >> y & 1u;
    }
    scorer.total = score_columns(well, well.columns);
    return scorer;
}

double score_well(const TBotWell& well) {
    return score_columns(well, well.columns);
}

double score_placement(const TBotScorer& scorer, const std::vector<TBotCell>& cells, int32_t landing_y) {
    const TBotWell& well = *scorer.well;
    std::array<int32_t, 32> added{};
    for (const TBotCell& c : cells) {
        // A cell at or above the top ends the game, so such a placement gets the lowest score.
        if (c[1] >= well.size_y) return game_over_score;
        ++added[c[1]];
    }
    uint32_t full = 0;
    for (const TBotCell& c : cells)
        if (scorer.layer_counts[c[1]] + added[c[1]] == well.size_x * well.size_z) full |= 1u << c[1];
    // Landing lower scores higher: one weight per layer of the landing height.
    const double landing = -landing_weight * landing_y;
    if (full != 0) return score_whole(well, cells, landing, full);
    // Only the touched columns and the pairs they are in change.
    std::array<int32_t, 32> touched{};
    std::array<uint32_t, 32> changed{};
    int32_t touched_count = 0;
    for (const TBotCell& c : cells) {
        const int32_t index = c[2] * well.size_x + c[0];
        int32_t t = 0;
        while (t < touched_count && touched[t] != index)
            ++t;
        if (t == touched_count) {
            // Only 32 distinct columns fit the arrays; beyond that the well is scored whole.
            if (touched_count == static_cast<int32_t>(touched.size())) return score_whole(well, cells, landing);
            touched[touched_count] = index;
            changed[touched_count++] = well.columns[index];
        }
        changed[t] |= 1u << c[1];
    }
    const auto touched_slot = [&](int32_t index) {
        for (int32_t t = 0; t < touched_count; ++t)
            if (touched[t] == index) return t;
        return -1;
    };
    double delta = 0;
    for (int32_t t = 0; t < touched_count; ++t) {
        const int32_t index = touched[t];
        const int32_t x = index % well.size_x, z = index / well.size_x;
        // The column's new score replaces its cached one, and for each side the pair's new
        // difference replaces its old one.
        delta += column_score(changed[t]) - scorer.column_scores[index];
        const std::array<std::array<int32_t, 2>, 4> sides = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
        for (const auto& [dx, dz] : sides) {
            if (!well.inside(x + dx, z + dz)) continue;
            const int32_t other = (z + dz) * well.size_x + x + dx;
            const int32_t other_slot = touched_slot(other);
            // A touched neighbour with a lower slot already counted this pair, using the new masks
            // of both columns.
            if (other_slot >= 0 && other_slot < t) continue; // counted from the other side
            const uint32_t old_other = well.columns[other];
            const uint32_t new_other = other_slot >= 0 ? changed[other_slot] : old_other;
            delta += neighbour_score(changed[t], new_other) - neighbour_score(well.columns[index], old_other);
        }
    }
    return scorer.total + delta + landing;
}

double score_explosion(const TBotScorer& scorer, const TBotCell& centre, int32_t radius) {
    const TBotWell& well = *scorer.well;
    std::vector<uint32_t> columns = well.columns;
    uint32_t blast = 0;
    // The blast layers are those within radius of the centre, clipped to the well.
    for (int32_t y = std::max(0, centre[1] - radius); y <= std::min(well.size_y - 1, centre[1] + radius); ++y)
        blast |= 1u << y;
    for (int32_t z = std::max(0, centre[2] - radius); z <= std::min(well.size_z - 1, centre[2] + radius); ++z)
        for (int32_t x = std::max(0, centre[0] - radius); x <= std::min(well.size_x - 1, centre[0] + radius); ++x)
            columns[z * well.size_x + x] &= ~blast;
    return score_columns(well, columns) - landing_weight * centre[1];
}
