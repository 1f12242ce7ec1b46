// The player's daily results file as the DAILY CHALLENGE page and the end of a daily game read it:
// the page must open on it, and a day saved into it must leave a file that reads back.
#include "app/session.h"
#include "base/calendar.h"
#include "frontend/daily_page.h"
#include "frontend/daily_results.h"
#include "fuzz_support.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_folder();
    reset_session();
    std::remove("daily.damaged");
    write_fuzz_file(daily_results_path(), data, size);
    open_daily_page();
    daily_today_text();
    const TDailyStreaks streaks = daily_streaks(daily_page.results, daily_page.day);
    if (streaks.current > streaks.longest) fuzz_fault("a current streak longer than the longest");
    if (best_daily_days(daily_page.results).size() > best_days_shown) fuzz_fault("more best days than shown");
    save_daily_day({day_number(2027, 1, 5), 1234, 5, 600});
    TDailyResults saved, read;
    std::string problem;
    if (!read_daily_results_file(saved)) return 0; // a newer version, left alone
    const std::string text = format_daily_results(saved);
    if (!parse_daily_results(text, read, problem)) fuzz_fault("daily results do not read back as saved");
    if (format_daily_results(read) != text) fuzz_fault("daily results change when read back");
    return 0;
}
