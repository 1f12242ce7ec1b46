// The daily challenge: each calendar date picks a setup from one table of varied but fair ones
// and a seed, both by fixed arithmetic on the date, so every player gets the same game that day.
// The date a game is that day's challenge of is part of the game's state (`daily_game`), so a
// replay knows it whoever watches it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct TDailySetup {
    const char* block_set; // a shipped set's file name without ".zkloc"
    int32_t well_width, well_depth, well_height;
    int32_t starting_level, well_filling;
    bool bonuses;
};

inline constexpr size_t daily_setup_count = 12;
extern const std::array<TDailySetup, daily_setup_count> daily_setups;

// Row (day * 5) mod 12: consecutive dates never share a setup, and twelve days in a row play them all.
const TDailySetup& daily_setup(int32_t day);
// A 64-bit mix of the day number alone: the same on every machine and compiler.
uint64_t daily_seed(int32_t day);

// The state's record: the day (calendar.h) whose challenge this game is, 0 for any other game.
struct TDailyGame {
    int32_t day = 0;
};
extern TDailyGame daily_game;

// Empty when the record can be run; else the name of its bad field.
std::string daily_game_problem(const TDailyGame& record);
