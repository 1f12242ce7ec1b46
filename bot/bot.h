// The bot: for the falling piece it finds every placement the keys can reach, scores the well
// each leaves and plays the best through the key slots, tick by tick, as a player holds and
// presses them. It only reads the game state and never draws random numbers.
#pragma once

#include "bot/reachable.h"
#include "bot/well_score.h"
#include "config/settings.h"
#include "core/game_state.h"

#include <array>
#include <cstdint>
#include <vector>

struct TBotPlan {
    TBotShapes shapes;
    std::vector<TBotPlace> places;   // the way: where the piece stands, then after each action
    std::vector<TBotAction> actions; // actions[i] leads from places[i] to places[i + 1]
    std::vector<TBotCell> cells;     // where the cubes lock; for a bomb, where it goes off
    double score = 0;
};

// The best placement for the falling piece and the way there (no places when nothing falls).
TBotPlan plan_piece(const TGame& state);

using TBotKeys = std::array<bool, key_action_count>;

// What the bot remembers between ticks: its plan, the piece it was made for, how far along the
// piece is, and the keys it held in the last tick (a turn or a drop needs the key up first).
struct TBot {
    TBotPlan plan;
    int64_t piece = -1;
    size_t step = 0;
    TBotKeys last{};
};

// The key slots to hold in this tick.
TBotKeys bot_keys(TBot& bot, const TGame& state);
