// Calendar dates as day numbers (days since 1970-01-01 in the proleptic Gregorian calendar), their
// "YYYY-MM-DD" text, and the player's local date today.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The dates the game accepts: wide enough for any player, small enough that a day number read
// from a file is checked against a plain range.
inline constexpr int32_t first_accepted_year = 2000, last_accepted_year = 2999;

int32_t day_number(int32_t year, int32_t month, int32_t day);
// "2026-12-14".
std::string date_text(int32_t day);
// The day of "YYYY-MM-DD" (exactly that form, a real date within the accepted years), else none.
std::optional<int32_t> parse_date(std::string_view text);
bool accepted_day(int64_t day);

// The player's local date, read from the clock; while the random generator's clock seeding is
// fixed (the headless runner), fixed_today, so scripted runs repeat on any day.
int32_t today();
inline constexpr int32_t fixed_today_year = 2026, fixed_today_month = 12, fixed_today_day = 14;
