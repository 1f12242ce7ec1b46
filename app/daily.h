// Starting a date's daily challenge as the player choosing it does: the title menu's choices give
// way to the date's setup, the game is seeded from the date, and the first game of a date is its
// scored attempt, any later one practice. The player's choices come back when the game is over.
#pragma once

#include "config/settings.h"
#include "replay/replay_file.h"

#include <cstdint>
#include <optional>
#include <string>

// The title menu's choices the date's setup takes over while its game plays.
struct TDailyLoan {
    int32_t block_set_index = 0, well_width = 0, well_depth = 0, well_height = 0;
    int32_t starting_level = 0, well_filling = 0, bonuses = 0;
};

// The session's record of the daily challenge.
struct TDaily {
    std::optional<TDailyLoan> loan;
};

// Empty when the date's game started (its attempt counted from now on when it is the first of
// the date); else why not, in the title message's words, with the player's settings as they were.
std::string start_daily_challenge(int32_t day);
// At the start of every tick: the player's choices come back once the date's game is left.
void daily_tick_start();
void give_back_daily_settings();
// At a daily game's end: its figures are the date's result.
void count_daily_result();

// With a replay's start state restored: empty when its game is the daily challenge it says it is
// (or says it is none and its state agrees), else what differs. A daily game played from its start
// must begin as its date's setup and seed begin it; one taken over from a replay, with the setup.
std::string daily_replay_problem(const TReplay& replay);
