#include "frontend/daily_challenge.h"

#include "base/calendar.h"

TDailyGame daily_game;

// Every well fits its set with room to play; fillings leave at least eight free layers, and the
// higher levels come with the roomier wells.
// clang-format off
const std::array<TDailySetup, daily_setup_count> daily_setups{{
    // set        width depth height level filling bonuses
    {"Basic",     5,    5,    12,    1,    0,      true},
    {"Classic",   6,    6,    15,    2,    2,      false},
    {"Flat",      4,    4,    10,    3,    0,      true},
    {"Extended",  6,    6,    14,    1,    0,      true},
    {"Basic",     3,    3,    10,    4,    0,      false},
    {"Classic",   5,    5,    12,    5,    3,      true},
    {"Flat",      6,    3,    12,    2,    2,      true},
    {"Extended",  7,    7,    16,    3,    4,      false},
    {"Basic",     8,    8,    12,    6,    0,      true},
    {"Classic",   4,    6,    14,    1,    5,      true},
    {"Flat",      5,    5,    9,     6,    0,      false},
    {"Extended",  5,    5,    15,    2,    0,      true},
}};
// clang-format on

const TDailySetup& daily_setup(int32_t day) {
    const int64_t row = (static_cast<int64_t>(day) * 5) % static_cast<int64_t>(daily_setup_count);
    return daily_setups[static_cast<size_t>(row < 0 ? row + daily_setup_count : row)];
}

uint64_t daily_seed(int32_t day) {
    uint64_t z = static_cast<uint64_t>(static_cast<uint32_t>(day)) + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::string daily_game_problem(const TDailyGame& record) {
    return record.day == 0 || accepted_day(record.day) ? "" : "daily_game.day";
}
