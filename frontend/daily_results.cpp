/*
 * Keeps the daily results as text: a header line with the version, then one line per date, oldest
 * first, with the date and three figures. parse_daily_results and format_daily_results convert
 * between that text and TDailyResults. put_daily_day, daily_day_of, best_daily_days and
 * daily_streaks work on the sorted list. The two file functions wrap these, and save_daily_day
 * holds the file's lock across reading, changing and writing, so each save starts from the file as
 * it is then.
 */
#include "frontend/daily_results.h"

#include "base/atomic_file.h"
#include "base/calendar.h"
#include "base/cp1250.h"
#include "base/damaged_file.h"
#include "base/file_lock.h"
#include "base/game_folders.h"
#include "base/message_box.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <sstream>

namespace {

constexpr const char* header = "QUADRELON DAILY";
constexpr const char* daily_stuck = "It could not be renamed aside; a new one is started over it.";
constexpr int64_t largest_figure = std::numeric_limits<int64_t>::max();

// Takes only plain digits that fill the whole word: "0012" gives 12, while "-5", "+5", "5x" and
// any word of 20 or more characters are refused.
bool read_figure(const std::string& word, int64_t& value) {
    if (word.empty() || word.size() > 19) return false;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc{} && end == word.data() + word.size() && value >= 0 && value <= largest_figure;
}

// "2026-12-14 SCORE LAYERS TICKS".
const char* read_day_line(const std::string& line, TDailyDay& day) {
    std::istringstream words(line);
    std::string date, score, layers, ticks, more;
    // A line with fewer words leaves the later strings empty, and read_figure refuses an empty
    // figure.
    words >> date >> score >> layers >> ticks;
    if (words >> more) return "more than a date and three figures";
    const std::optional<int32_t> number = parse_date(date);
    if (!number) return "not a date of the form YYYY-MM-DD";
    day.day = *number;
    if (!read_figure(score, day.score) || !read_figure(layers, day.layers) || !read_figure(ticks, day.ticks))
        return "a figure that is not a number of 0 or more";
    return nullptr;
}

} // namespace

std::string daily_results_path() {
    return player_file("daily");
}

std::string format_daily_results(const TDailyResults& results) {
    std::string text = std::string(header) + " " + std::to_string(daily_results_version) + "\n";
    for (const TDailyDay& day : results.days)
        text += date_text(day.day) + " " + std::to_string(day.score) + " " + std::to_string(day.layers) +
                " " + std::to_string(day.ticks) + "\n";
    return text;
}

bool parse_daily_results(const std::string& text, TDailyResults& results, std::string& problem) {
    results = {};
    std::istringstream lines(text);
    std::string line;
    int32_t number = 0;
    const auto fail = [&](const std::string& fault) {
        problem = "line " + std::to_string(number) + ": " + fault;
        results = {};
        return false;
    };
    while (std::getline(lines, line)) {
        number += 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1) {
            if (line != std::string(header) + " " + std::to_string(daily_results_version))
                return fail("not the first line of daily results");
            continue;
        }
        TDailyDay day;
        if (const char* fault = read_day_line(line, day)) return fail(fault);
        // Dates must rise strictly, which rejects duplicates and keeps the order that
        // put_daily_day's binary search needs.
        if (!results.days.empty() && day.day <= results.days.back().day) return fail("a date out of order");
        results.days.push_back(day);
    }
    number += 1;
    if (results.days.empty() && text.empty()) return fail("the file is empty");
    // The text cannot be empty here, since an empty text failed above. A last line without its
    // newline is refused even if it parsed, and "QUADRELON DAILY 1\n" alone is valid and gives no
    // days.
    if (text.back() != '\n') return fail("the file is cut short");
    return true;
}

void put_daily_day(TDailyResults& results, const TDailyDay& day) {
    // Finds the first held date not before day.day. With dates 10 and 12 held, putting 11 inserts
    // it between them and putting 12 overwrites that entry, so the list stays sorted with one
    // entry per date.
    auto at = std::lower_bound(results.days.begin(), results.days.end(), day.day,
                               [](const TDailyDay& held, int32_t wanted) { return held.day < wanted; });
    if (at != results.days.end() && at->day == day.day)
        *at = day;
    else
        results.days.insert(at, day);
}

const TDailyDay* daily_day_of(const TDailyResults& results, int32_t day) {
    for (const TDailyDay& held : results.days)
        if (held.day == day) return &held;
    return nullptr;
}

std::vector<TDailyDay> best_daily_days(const TDailyResults& results) {
    std::vector<TDailyDay> best = results.days;
    std::stable_sort(best.begin(), best.end(),
                     [](const TDailyDay& a, const TDailyDay& b) { return a.score > b.score; });
    if (best.size() > best_days_shown) best.resize(best_days_shown);
    return best;
}

// Example: dates 5, 6, 7 and 9 with today 10 give runs 1, 2, 3 and 1, so longest is 3 and current
// is 1 from yesterday's entry. With today 12, no entry matches and current stays 0.
TDailyStreaks daily_streaks(const TDailyResults& results, int32_t today) {
    TDailyStreaks streaks;
    int32_t run = 0;
    for (size_t k = 0; k < results.days.size(); ++k) {
        run = k > 0 && results.days[k].day == results.days[k - 1].day + 1 ? run + 1 : 1;
        streaks.longest = std::max(streaks.longest, run);
        // Days in the future (a clock set back) end no streak of today's.
        if (results.days[k].day == today || results.days[k].day == today - 1) streaks.current = run;
    }
    if (!results.days.empty() && results.days.back().day < today - 1) streaks.current = 0;
    return streaks;
}

bool read_daily_results_file(TDailyResults& results) {
    results = {};
    const std::string path = daily_results_path();
    std::vector<uint8_t> bytes;
    if (!read_whole_file(path, bytes)) {
        // No file yet is not a fault: the result is empty results and true.
        if (errno == ENOENT) return true;
        // A file too large to read is treated like a damaged one: it is reported, and the results
        // are empty.
        if (errno == EFBIG) {
            report_damaged_file("Daily challenge", path, "it is far larger than daily results can be",
                                daily_stuck);
            return true;
        }
        // Any other read error returns false with empty results, so save_daily_day writes nothing
        // over a file it could not read.
        show_message_box(
            "Daily challenge",
            unreadable_file_help(path, errno, "No daily challenge is counted in it until it can."),
            TBoxIcon::warning);
        return false;
    }
    const std::string text(bytes.begin(), bytes.end());
    if (written_by_newer_version(text, header, daily_results_version)) {
        show_message_box("Daily challenge",
                         utf8_to_cp1250_for_display(path) +
                             " was written by a newer version of the game. It is left as it is; no daily "
                             "challenge is counted in it by this one.",
                         TBoxIcon::warning);
        return false;
    }
    std::string problem;
    if (parse_daily_results(text, results, problem)) return true;
    report_damaged_file("Daily challenge", path, problem, daily_stuck);
    results = {};
    return true;
}

void save_daily_day(const TDailyDay& day) {
    const std::string path = daily_results_path();
    // The lock lives until the function returns, so it spans the read, the change and the atomic
    // write.
    const TFileLock lock(path);
    TDailyResults results;
    // False means a newer-version or unreadable file, and that file is left untouched.
    if (!read_daily_results_file(results)) return;
    put_daily_day(results, day);
    const std::string text = format_daily_results(results);
    if (!write_file_atomically(path, std::vector<uint8_t>(text.begin(), text.end())))
        show_message_box("Daily challenge", failed_save_help(path, "The day's result is not kept"));
}
