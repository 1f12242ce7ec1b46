// The player's statistics: totals per block set and well, and the last scores, in the file
// "statistics" of the player's folder. Every finished game (but practice games, demos and
// lessons) is added at its end, under the file's lock, to the file as it is then.
#pragma once

#include "core/game_state.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t statistics_version = 1;
// The scores a chart shows: the last ones of a group, oldest first.
inline constexpr size_t kept_scores = 50;
// A file with more groups than this is not one the game wrote.
inline constexpr size_t most_statistics_groups = 4096;

// The games of one block set and well size; the group of all games has no set and no size.
struct TStatisticsGroup {
    std::string block_set;
    int32_t width = 0, depth = 0, height = 0;
    int64_t games = 0, ticks = 0, layers = 0, best = 0, score_sum = 0;
    std::vector<int64_t> last_scores;
};

struct TStatistics {
    TStatisticsGroup all;
    std::vector<TStatisticsGroup> groups; // in the order they were first played
};

// A game as it is counted.
struct TCountedGame {
    std::string block_set;
    int32_t width = 0, depth = 0, height = 0;
    int64_t score = 0, ticks = 0, layers = 0;
};

std::string statistics_path();

std::string format_statistics(const TStatistics& statistics);
// The statistics of text, or false with the first fault (line number and what is wrong) in problem.
bool parse_statistics(const std::string& text, TStatistics& statistics, std::string& problem);

void add_counted_game(TStatistics& statistics, const TCountedGame& counted);
// The game that just ended, with its block set and well.
TCountedGame finished_game();

// The file as it is now: empty statistics where there is none; a damaged one is renamed aside
// (statistics.damaged, .damaged-2, ...) with a message box naming both, and empty statistics
// follow. A file of a newer version is left alone: false then, with a message box.
bool read_statistics_file(TStatistics& statistics);
// Adds the game to the file under its lock; a message box when it cannot be written.
void count_game_in_statistics(const TCountedGame& counted);

// "12:05" or "1:02:05" for a count of ticks.
std::string played_time_text(int64_t ticks);
// The integer average, 0 without games.
int64_t average_score(const TStatisticsGroup& group);
