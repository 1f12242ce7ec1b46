// The description of the daily game's record, for the state hash and the saved states.
#pragma once

#include "base/state_fields.h"
#include "frontend/daily_challenge.h"

template <> struct TFields<TDailyGame> {
    using T = TDailyGame;
    static constexpr std::tuple list{field("day", &T::day)};
};
