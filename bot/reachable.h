// Every placement the falling piece can be brought to from where it is with the move keys and the
// turn keys, at its present height, each with the shortest way there.
#pragma once

#include "bot/bot_well.h"

#include <cstdint>
#include <vector>

// One key action: a quarter turn (operation 1 .. 6) or a shift by (dx, dz); none for the start.
struct TBotAction {
    int32_t turn = 0;
    int32_t dx = 0, dz = 0;
    bool operator==(const TBotAction&) const = default;
};

struct TBotReached {
    TBotPlace place;
    TBotAction action; // the action that led here
    int32_t from = -1; // index of the placement it was taken from; -1 for the start
};

// In the order they are reached, the start first.
std::vector<TBotReached> reachable_places(const TBotWell& well, const TBotShapes& shapes, const TBotPlace& start);
// Where the action takes the piece, or false when the game would refuse it.
bool apply_action(const TBotWell& well, const TBotShapes& shapes, const TBotPlace& at, const TBotAction& action,
                  TBotPlace& result);
