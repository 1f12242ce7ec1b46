// The replays folder of the player: file names that sort by date and show block set, well and
// score; the last games kept, and every game that entered its high-score table.
#pragma once

#include "replay/replay_file.h"

#include <string>

inline constexpr int32_t replays_kept = 50;
// Marks a game that entered its high-score table: never pruned.
inline constexpr const char* high_score_replay_mark = "_best";
// Marks a daily challenge's game, after its date and time; its scored attempt is never pruned.
inline constexpr const char* daily_replay_mark = "_daily_";

// When the replay's game started, in local time, as strftime's format writes it.
std::string replay_start_text(const TReplay& replay, const char* format);
// 2026-12-13_02-40-11_Basic_5x5x12_000046.qrp (local time; well as width x depth x height), with
// _practice for a game taken over from a replay; a daily challenge's game is
// 2026-12-14_02-40-11_daily_Basic_5x5x12_000046.qrp under its challenge's date, _practice after its
// first game of that date.
std::string replay_file_name(const TReplay& replay, bool high_score);
// Writes the replay atomically under player_file("replays"), then removes the oldest unmarked
// replays beyond replays_kept. The path written, or empty with the help line of a failed save
// (Windows-1250) in error.
std::string save_replay(const TReplay& replay, bool high_score, std::string& error);
