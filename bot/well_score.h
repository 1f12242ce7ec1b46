// How good a well is for the game to go on: holes and how deeply they are buried, the unevenness
// between neighbouring columns and against the walls, open cells under overhangs, height, and
// the layers a placement clears. Higher is better.
#pragma once

#include "bot/bot_well.h"

#include <array>
#include <vector>

using TBotCell = std::array<int32_t, 3>; // x, y, z

// The scores of the well's columns kept, so that a placement that clears no layer is scored by
// the few columns it touches.
struct TBotScorer {
    const TBotWell* well = nullptr;
    std::vector<double> column_scores;
    std::vector<int32_t> layer_counts;
    double total = 0;
};

TBotScorer make_scorer(const TBotWell& well);
// The score of the well after cells are filled (cleared layers removed) with the piece's lowest
// cube resting on layer landing_y; cells above the top end the game and score lowest.
double score_placement(const TBotScorer& scorer, const std::vector<TBotCell>& cells, int32_t landing_y);
// The score of the well after a bomb of the radius goes off at the cell.
double score_explosion(const TBotScorer& scorer, const TBotCell& centre, int32_t radius);
// The score of a whole well.
double score_well(const TBotWell& well);
