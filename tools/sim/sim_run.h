// One headless run: the loading sequence without a window, the scripted ticks, the JSON report.
#pragma once

#include "tools/sim/sim_shot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr int32_t sim_default_ticks = 600;
constexpr int32_t sim_most_ticks = 10'000'000;

struct TSimOptions {
    std::string game_dir;
    std::optional<uint64_t> seed; // derives every seeding from the clock; none: the clock
    int32_t ticks = sim_default_ticks;
    bool ticks_given = false;
    std::string replay_path; // empty: a scripted run; else the replay to play and check
    std::string script_path; // empty: no events
    std::string out_path;    // empty: standard output
    std::string shot_path;   // empty: no picture
    int32_t shot_width = shot_default_width, shot_height = shot_default_height;
    // With a replay: open it for watching and time this many seeks across it instead of playing.
    int32_t seek_bench = 0;
    // Where to write the state hashes; empty: nowhere.
    std::string state_hashes_path;
    // Whole games with the bot at the keys (after the script's last event); the report is a
    // line per game and a summary.
    bool bot = false;
    int32_t games = 1;
    bool games_given = false;
    // The daily challenge of this date (calendar.h's day number), started at tick 0 as the player
    // choosing it starts it; 0: none.
    int32_t daily_day = 0;
};

constexpr int32_t sim_most_games = 100'000;

// Every this many ticks --state-hashes writes a line.
constexpr int32_t sim_state_hash_interval = 60;
constexpr int32_t sim_most_seeks = 100'000;

struct TSimArguments {
    TSimOptions options;
    bool help = false;
    bool version = false;
    std::string error; // why the arguments are refused
};

TSimArguments parse_sim_arguments(const std::vector<std::string>& arguments);
extern const char* const sim_usage;

// Exit status: 0 done, 1 the loading failed as the game's would (its message on standard
// error), 2 bad arguments, script, replay or output file, or no GL context for the shot, 3 a
// replay's state hash differs from the recorded one.
int run_sim(const TSimOptions& options);
