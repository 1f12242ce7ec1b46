// The ten best games of the selected block set: its file, its order, and the end of a game.
#pragma once

#include "frontend/front_state.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using THighScoreTable = std::array<THighScoreEntry, high_score_count>;

// Klocki/<name>.rek
std::string high_score_path(const std::string& block_set_name);

THighScoreTable default_high_scores();
// Reads records over the defaults until the bytes run out or turn bad; not sorted.
THighScoreTable decode_high_scores(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> encode_high_scores(const THighScoreTable& table);

// Fills front.high_scores for the selected block set; defaults where the file is missing or short.
void load_high_scores();
// Writes front.high_scores to the selected set's file; a message box when it cannot.
void save_high_scores();
// Saves the end of a name entry: under the file's lock, reads the table as the file holds it now
// (another copy of the game may have saved since this one read it), puts entry in by the table's
// rules when its score beats the tenth, and writes the table; front.high_scores becomes that
// table. Returns the entry's place (0 = the best), -1 when it is not on the table; without an
// entry the table is written back as it is.
int32_t record_high_score(const THighScoreEntry* entry);
void sort_high_scores();
// Ends the running game into the game-over screen.
void end_game();
// The front end's part of the end of a game, after the game core's stop_game in the same tick:
// the camera, the one-item menu "BACK TO TITLE" and the game-over screen.
void open_game_over_screen();
