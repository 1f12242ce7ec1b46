// The player's daily challenge results, in the file "daily" of the player's folder: per date
// played, the scored attempt's score, layers and time. The best days and the streaks are worked
// out from them. A day is written when its attempt starts (so a cut game still used it) and again
// with its figures when it ends, each time under the file's lock to the file as it is then.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t daily_results_version = 1;
inline constexpr size_t best_days_shown = 10;

struct TDailyDay {
    int32_t day = 0; // calendar.h's day number
    int64_t score = 0, layers = 0, ticks = 0;
    bool operator==(const TDailyDay&) const = default;
};

struct TDailyResults {
    std::vector<TDailyDay> days; // oldest first, one per date
};

struct TDailyStreaks {
    int32_t current = 0; // the run of days played that ends today, or yesterday when today is still open
    int32_t longest = 0;
};

std::string daily_results_path();
std::string format_daily_results(const TDailyResults& results);
// The results of text, or false with the first fault (line number and what is wrong) in problem.
bool parse_daily_results(const std::string& text, TDailyResults& results, std::string& problem);

// Puts the day in its place, replacing what that date had.
void put_daily_day(TDailyResults& results, const TDailyDay& day);
const TDailyDay* daily_day_of(const TDailyResults& results, int32_t day);
// Highest score first; an earlier date first among equal scores.
std::vector<TDailyDay> best_daily_days(const TDailyResults& results);
TDailyStreaks daily_streaks(const TDailyResults& results, int32_t today);

// The file as it is now: none where there is none; a damaged one is renamed aside
// (daily.damaged, ...) with a message box, and empty results follow. A file of a newer version is
// left alone: false then, with a message box.
bool read_daily_results_file(TDailyResults& results);
// Writes the day into the file under its lock; a message box when it cannot be written.
void save_daily_day(const TDailyDay& day);
