/*
 * Converts between day numbers and civil dates by whole 400-year eras, counted from a year that
 * begins on March 1 so the leap day falls last. date_text and parse_date round-trip through these
 * conversions. today reads the local clock, or a fixed date while the generator's clock is fixed.
 */
#include "base/calendar.h"

#include "base/random.h"

#include <cstdio>
#include <ctime>

namespace {

// Days from 1970-01-01 to a civil date and back, by whole eras of 400 years (146097 days), so
// the sums stay exact on every compiler.
struct TCivil {
    int32_t year, month, day;
};

// 719468 moves day 0 to 0000-03-01. Day 0 gives era 4, day_of_era 135080, year_of_era 369,
// day_of_year 306, shifted_month 10, which is month 1, day 1, year 1970.
TCivil civil_of(int32_t days) {
    const int32_t z = days + 719468;
    // Rounds toward minus infinity for days before that start.
    const int32_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int32_t day_of_era = z - era * 146097;
    const int32_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const int32_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const int32_t shifted_month = (5 * day_of_year + 2) / 153;
    const int32_t day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
    const int32_t month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
    return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

} // namespace

// The inverse of civil_of: 1970-01-01 gives year 1969, era 4, day_of_year 306, day_of_era 135080,
// and day 0.
int32_t day_number(int32_t year, int32_t month, int32_t day) {
    year -= month <= 2 ? 1 : 0;
    const int32_t era = (year >= 0 ? year : year - 399) / 400;
    const int32_t year_of_era = year - era * 400;
    const int32_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int32_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

std::string date_text(int32_t day) {
    const TCivil civil = civil_of(day);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", civil.year, civil.month, civil.day);
    return text;
}

// Checks the month range here. The day's upper bound comes from the round trip below, so
// "2025-02-30" turns into March 2 and is refused.
std::optional<int32_t> parse_date(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int32_t parts[3] = {0, 0, 0};
    const size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int32_t k = 0; k < 3; ++k)
        for (size_t i = starts[k]; i < starts[k] + lengths[k]; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            parts[k] = parts[k] * 10 + (text[i] - '0');
        }
    const auto [year, month, day] = parts;
    if (year < first_accepted_year || year > last_accepted_year || month < 1 || month > 12 || day < 1)
        return std::nullopt;
    const int32_t number = day_number(year, month, day);
    // A day past the month's end comes back as another date.
    if (date_text(number) != text) return std::nullopt;
    return number;
}

// Takes int64 so a wider value read from a file is compared without first being cut down to 32
// bits.
bool accepted_day(int64_t day) {
    return day >= day_number(first_accepted_year, 1, 1) && day <= day_number(last_accepted_year, 12, 31);
}

int32_t today() {
    if (rng.clock_fixed) return day_number(fixed_today_year, fixed_today_month, fixed_today_day);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return day_number(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
