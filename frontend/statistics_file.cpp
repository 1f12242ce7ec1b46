/*
 * Keeps the player's statistics as a small text file. The file has a header line with a version,
 * an ALL group of totals for every game, then one group per block set and well size. Each group is
 * a totals line followed by a LAST line of recent scores. format_statistics writes that text, and
 * parse_statistics reads it back, refusing the whole file at the first malformed or
 * self-contradicting line. count_game_in_statistics joins them: under the file's lock it reads the
 * file, adds one game with add_counted_game and writes the result back atomically.
 */
#include "frontend/statistics_file.h"

#include "base/atomic_file.h"
#include "base/cp1250.h"
#include "base/damaged_file.h"
#include "base/file_lock.h"
#include "base/game_folders.h"
#include "base/message_box.h"
#include "config/settings.h"
#include "core/game_setup.h"
#include "core/messages.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <sstream>

namespace {

constexpr const char* header = "QUADRELON STATISTICS";
constexpr const char* statistics_stuck = "It could not be renamed aside; a new one is started over it.";
constexpr int64_t largest_figure = std::numeric_limits<int64_t>::max();

// Totals stop at the largest number rather than turn negative.
int64_t add_capped(int64_t a, int64_t b) {
    // Meant for b of 0 or more. Comparing a with largest_figure - b avoids ever computing the
    // overflowing sum: a = largest_figure - 1 and b = 5 give largest_figure.
    return a > largest_figure - b ? largest_figure : a + b;
}

// One game adds to the capped totals, may raise the best, and goes to the end of last_scores. Past
// kept_scores the oldest score is dropped, so the list stays oldest first with at most 50 entries.
void add_to_group(TStatisticsGroup& group, const TCountedGame& counted) {
    group.games = add_capped(group.games, 1);
    group.ticks = add_capped(group.ticks, counted.ticks);
    group.layers = add_capped(group.layers, counted.layers);
    group.score_sum = add_capped(group.score_sum, counted.score);
    if (counted.score > group.best) group.best = counted.score;
    group.last_scores.push_back(counted.score);
    if (group.last_scores.size() > kept_scores) group.last_scores.erase(group.last_scores.begin());
}

// The block set name goes last on a WELL line because it may hold spaces, and the reader takes it
// as the rest of the line. A group may give "WELL 6 6 15 3 900 12 600 1200 Classic" and "LAST 3
// 100 500 600"; the ALL line has neither size nor name.
void write_group(std::string& text, const TStatisticsGroup& group, bool all) {
    text += all ? "ALL"
                : "WELL " + std::to_string(group.width) + " " + std::to_string(group.depth) + " " +
                      std::to_string(group.height);
    for (const int64_t figure : {group.games, group.ticks, group.layers, group.best, group.score_sum})
        text += " " + std::to_string(figure);
    if (!all) text += " " + group.block_set;
    text += "\nLAST " + std::to_string(group.last_scores.size());
    for (const int64_t score : group.last_scores)
        text += " " + std::to_string(score);
    text += "\n";
}

// The words of a line, one at a time; numbers are plain decimal digits.
class TLineReader {
  public:
    explicit TLineReader(const std::string& line) : line(line) {}

    bool word(const char* expected) {
        const std::string got = next_word();
        return got == expected;
    }
    bool number(int64_t& value, int64_t low, int64_t high) {
        const std::string got = next_word();
        // Two spaces in a row or the end of the line give an empty word, which is refused. More
        // than 19 characters can never be a non-negative int64_t.
        if (got.empty() || got.size() > 19) return false;
        const auto [end, error] = std::from_chars(got.data(), got.data() + got.size(), value);
        // from_chars must use up the whole word, so "12x" fails. A leading minus sign parses but
        // is then refused by every low bound given here.
        return error == std::errc{} && end == got.data() + got.size() && value >= low && value <= high;
    }
    bool number(int32_t& value, int64_t low, int64_t high) {
        int64_t wide = 0;
        if (!number(wide, low, high)) return false;
        value = static_cast<int32_t>(wide);
        return true;
    }
    // The rest of the line after one space.
    std::string rest() const { return at < line.size() ? line.substr(at) : ""; }
    bool at_end() const { return at >= line.size(); }

  private:
    // The line is held by reference, so the string must outlive the reader.
    const std::string& line;
    size_t at = 0;

    std::string next_word() {
        if (at >= line.size()) return "";
        const size_t space = line.find(' ', at);
        const size_t end = space == std::string::npos ? line.size() : space;
        std::string got = line.substr(at, end - at);
        // Past the last word at reaches the line's size. A trailing space also leaves at equal to
        // the size, so at_end() is true there.
        at = space == std::string::npos ? line.size() : space + 1;
        return got;
    }
};

// A line without its end, which may be a Windows one (CR LF).
bool next_line(std::istream& lines, std::string& line) {
    if (!std::getline(lines, line)) return false;
    // getline keeps the CR of a CR LF ending; dropping it lets the last word compare and parse.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool fair_block_set_name(const std::string& name) {
    // The name must survive as the tail of a WELL line. It may hold no control character (a
    // newline would split the group) and no '/', and at most longest_file_name bytes.
    if (name.empty() || name.size() > longest_file_name) return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == '/') return false;
    return true;
}

bool read_totals(TLineReader& words, TStatisticsGroup& group) {
    return words.number(group.games, 0, largest_figure) && words.number(group.ticks, 0, largest_figure) &&
           words.number(group.layers, 0, largest_figure) && words.number(group.best, 0, largest_figure) &&
           words.number(group.score_sum, 0, largest_figure);
}

const char* read_group_line(const std::string& line, TStatisticsGroup& group, bool all) {
    TLineReader words(line);
    if (all) {
        // The ALL line must end after its five totals. On a WELL line, the words after the totals
        // are its block set name instead.
        if (!words.word("ALL") || !read_totals(words, group) || !words.at_end()) return "not an ALL line";
        return nullptr;
    }
    if (!words.word("WELL")) return "not a WELL line";
    if (!words.number(group.width, narrowest_well, widest_well) ||
        !words.number(group.depth, narrowest_well, widest_well) ||
        !words.number(group.height, lowest_well, highest_well))
        return "a well size out of range";
    if (!read_totals(words, group)) return "a total that is not a number of 0 or more";
    // rest() keeps spaces inside the name, so a name with a space is read whole.
    group.block_set = words.rest();
    if (!fair_block_set_name(group.block_set)) return "no block set name";
    return nullptr;
}

const char* read_last_line(const std::string& line, TStatisticsGroup& group) {
    TLineReader words(line);
    int64_t count = 0;
    // count is bounded before the resize, so a huge count allocates nothing. The message's 50
    // matches kept_scores.
    if (!words.word("LAST") || !words.number(count, 0, kept_scores))
        return "not a LAST line of at most 50 scores";
    group.last_scores.resize(static_cast<size_t>(count));
    for (int64_t& score : group.last_scores)
        if (!words.number(score, 0, largest_figure)) return "a score that is not a number of 0 or more";
    if (!words.at_end()) return "more scores than the LAST line counts";
    // Each recent score is one game, so there cannot be more scores than games.
    if (static_cast<int64_t>(group.last_scores.size()) > group.games) return "more scores than games";
    return nullptr;
}

bool same_well(const TStatisticsGroup& group, const TCountedGame& counted) {
    return group.block_set == counted.block_set && group.width == counted.width &&
           group.depth == counted.depth && group.height == counted.height;
}

bool same_well(const TStatisticsGroup& a, const TStatisticsGroup& b) {
    return a.block_set == b.block_set && a.width == b.width && a.depth == b.depth && a.height == b.height;
}

// Totals no counting of games gives: figures without a game, a best above the sum of the scores.
const char* contradicting_totals(const TStatisticsGroup& group) {
    // With no games, every figure must be 0.
    if (group.games == 0 && (group.ticks > 0 || group.layers > 0 || group.best > 0 || group.score_sum > 0))
        return "totals without a game";
    // The best is one of the summed scores, and scores are 0 or more, so it cannot exceed their
    // sum.
    if (group.best > group.score_sum) return "a best score above the sum of the scores";
    return nullptr;
}

const char* contradicting_last_scores(const TStatisticsGroup& group) {
    int64_t sum = 0;
    // The recent scores are some of all scores, so each is at most best and their capped sum is at
    // most score_sum.
    for (const int64_t score : group.last_scores) {
        if (score > group.best) return "a score above the best one";
        sum = add_capped(sum, score);
    }
    return sum > group.score_sum ? "scores above the sum of the scores" : nullptr;
}

// Every game of a well is also one of all games.
const char* above_all_games(const TStatisticsGroup& group, const TStatisticsGroup& all) {
    const bool above = group.games > all.games || group.ticks > all.ticks || group.layers > all.layers ||
                       group.best > all.best || group.score_sum > all.score_sum;
    return above ? "totals above those of all games" : nullptr;
}

// A well listed twice (never written so, but harmless): one group of both, the later scores last.
void merge_group(TStatisticsGroup& into, const TStatisticsGroup& group) {
    into.games = add_capped(into.games, group.games);
    into.ticks = add_capped(into.ticks, group.ticks);
    into.layers = add_capped(into.layers, group.layers);
    into.score_sum = add_capped(into.score_sum, group.score_sum);
    into.best = std::max(into.best, group.best);
    into.last_scores.insert(into.last_scores.end(), group.last_scores.begin(), group.last_scores.end());
    // Keeps the newest kept_scores: 40 known and 30 later scores make 70, and the first 20 are
    // erased.
    if (into.last_scores.size() > kept_scores)
        into.last_scores.erase(into.last_scores.begin(), into.last_scores.end() - kept_scores);
}

TStatisticsGroup* group_of_well(TStatistics& statistics, const TStatisticsGroup& group) {
    // A linear search over at most most_statistics_groups groups.
    for (TStatisticsGroup& known : statistics.groups)
        if (same_well(known, group)) return &known;
    return nullptr;
}

} // namespace

std::string statistics_path() {
    return player_file("statistics");
}

std::string format_statistics(const TStatistics& statistics) {
    std::string text = std::string(header) + " " + std::to_string(statistics_version) + "\n";
    write_group(text, statistics.all, true);
    for (const TStatisticsGroup& group : statistics.groups)
        write_group(text, group, false);
    return text;
}

bool parse_statistics(const std::string& text, TStatistics& statistics, std::string& problem) {
    // statistics is cleared on entry and again by fail, so a refused file never leaves partial
    // groups behind.
    statistics = {};
    std::istringstream lines(text);
    std::string line;
    int32_t number = 0;
    // number is the line under check; fail puts it before the problem.
    const auto fail = [&](const std::string& what) {
        problem = "line " + std::to_string(number) + ": " + what;
        statistics = {};
        return false;
    };
    ++number;
    // The starts-with test first tells a file of another kind from a statistics file of another
    // version.
    if (!next_line(lines, line) || line.rfind(std::string(header) + " ", 0) != 0)
        return fail("not a statistics file");
    if (line != std::string(header) + " " + std::to_string(statistics_version))
        return fail("an unknown version");
    bool all = true;
    // Each pass reads a totals line and its LAST line. The first pass is the ALL group.
    while (next_line(lines, line)) {
        const int32_t group_line = ++number;
        TStatisticsGroup group;
        if (const char* fault = read_group_line(line, group, all)) return fail(fault);
        ++number;
        if (!next_line(lines, line)) return fail("the LAST line is missing");
        if (const char* fault = read_last_line(line, group)) return fail(fault);
        if (const char* fault = contradicting_last_scores(group)) return fail(fault);
        number = group_line;
        if (const char* fault = contradicting_totals(group)) return fail(fault);
        if (all) {
            statistics.all = std::move(group);
        } else if (TStatisticsGroup* known = group_of_well(statistics, group)) {
            merge_group(*known, group);
            if (const char* fault = above_all_games(*known, statistics.all)) return fail(fault);
        } else {
            // The cap counts distinct wells; a repeat merged above takes no slot.
            if (statistics.groups.size() == most_statistics_groups) return fail("too many wells");
            if (const char* fault = above_all_games(group, statistics.all)) return fail(fault);
            statistics.groups.push_back(std::move(group));
        }
        number = group_line + 1;
        all = false;
    }
    if (all) return fail("the ALL line is missing");
    // The text must end with a newline. Empty text never gets here, since it has no header line.
    if (!text.empty() && text.back() != '\n') return fail("the file is cut short");
    return true;
}

void add_counted_game(TStatistics& statistics, const TCountedGame& counted) {
    // The ALL group counts each game, even when no group can be added for its well.
    add_to_group(statistics.all, counted);
    for (TStatisticsGroup& group : statistics.groups)
        if (same_well(group, counted)) return add_to_group(group, counted);
    // With most_statistics_groups wells already, a new well gets no group, so the written file
    // still parses.
    if (statistics.groups.size() == most_statistics_groups) return;
    TStatisticsGroup& group = statistics.groups.emplace_back();
    group.block_set = counted.block_set;
    group.width = counted.width;
    group.depth = counted.depth;
    group.height = counted.height;
    add_to_group(group, counted);
}

TCountedGame finished_game() {
    TCountedGame counted;
    // An index outside the names leaves block_set empty. count_game_in_statistics then drops the
    // game.
    const int32_t index = settings.block_set_index;
    if (index >= 0 && index < static_cast<int32_t>(game.block_set_names.size()))
        counted.block_set = game.block_set_names[index];
    // The well's z size is stored as depth and its y size as height, the order WELL lines write
    // them.
    counted.width = game.well_size_x;
    counted.depth = game.well_size_z;
    counted.height = game.well_size_y;
    counted.score = game.score;
    counted.ticks = game.figures.ticks_played;
    counted.layers = game.layers_cleared;
    return counted;
}

bool read_statistics_file(TStatistics& statistics) {
    statistics = {};
    const std::string path = statistics_path();
    std::vector<uint8_t> bytes;
    // The branches rely on errno as read_whole_file leaves it.
    if (!read_whole_file(path, bytes)) {
        // No file yet gives empty statistics, and the first count creates the file.
        if (errno == ENOENT) return true;
        if (errno == EFBIG) {
            report_damaged_file("Statistics", path, "it is far larger than statistics can be",
                                statistics_stuck);
            // Returning true lets the caller write fresh statistics in place of the oversized
            // file.
            return true;
        }
        show_message_box("Statistics",
                         unreadable_file_help(path, errno, "No game is counted in it until it can."),
                         TBoxIcon::warning);
        // false stops count_game_in_statistics, so a file it could not read is never overwritten.
        return false;
    }
    const std::string text(bytes.begin(), bytes.end());
    if (written_by_newer_version(text, header, statistics_version)) {
        show_message_box("Statistics",
                         utf8_to_cp1250_for_display(path) +
                             " was written by a newer version of the game. It is left as it is; no game is "
                             "counted in it by this one.",
                         TBoxIcon::warning);
        // false here also keeps a newer file from being replaced by this version's format.
        return false;
    }
    std::string problem;
    if (parse_statistics(text, statistics, problem)) return true;
    report_damaged_file("Statistics", path, problem, statistics_stuck);
    // true with empty statistics makes the next count start a new file where the damaged one was.
    statistics = {};
    return true;
}

void count_game_in_statistics(const TCountedGame& counted) {
    // A name that cannot stand on a line of the file is none the block set list gives.
    if (!fair_block_set_name(counted.block_set)) return;
    const std::string path = statistics_path();
    // The lock lives until the function returns, so it covers the read, the addition and the
    // write.
    const TFileLock lock(path);
    TStatistics statistics;
    if (!read_statistics_file(statistics)) return;
    add_counted_game(statistics, counted);
    const std::string text = format_statistics(statistics);
    if (!write_file_atomically(path, std::vector<uint8_t>(text.begin(), text.end())))
        show_message_box("Statistics", failed_save_help(path, "The game is not counted in the statistics"));
}

std::string played_time_text(int64_t ticks) {
    // A second is 60 ticks here. 43500 ticks are 725 s, or 12 minutes and 5 s; 223500 ticks are
    // 3725 s, or 1 hour, 2 minutes and 5 s.
    const int64_t seconds = ticks / 60;
    const int64_t hours = seconds / 3600, minutes = seconds / 60 % 60;
    const std::string tail = format_number(2, seconds % 60);
    if (hours > 0) return format_number(0, hours) + ":" + format_number(2, minutes) + ":" + tail;
    return format_number(0, minutes) + ":" + tail;
}

int64_t average_score(const TStatisticsGroup& group) {
    // Integer division truncates: a sum of 1000 over 3 games gives 333.
    return group.games > 0 ? group.score_sum / group.games : 0;
}
