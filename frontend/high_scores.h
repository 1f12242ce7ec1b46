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
// A table's bytes as read: the table (not sorted), and what is wrong when the bytes are not ten
// whole records of games that can be, with nothing after them. The entries before the first
// fault are those read; the defaults stand in for the rest.
struct THighScoreRead {
    THighScoreTable table;
    std::string problem;
    int32_t sound_entries = 0;
};
THighScoreRead read_high_scores(const std::vector<uint8_t>& bytes);
// The table of read_high_scores.
THighScoreTable decode_high_scores(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> encode_high_scores(const THighScoreTable& table);

// Fills front.high_scores for the selected block set; defaults where the file is missing. A
// damaged file is renamed aside (NAME.rek.damaged, -2, ...) with a message box naming it and
// what is wrong, and its sound entries are written into a new file in its place.
void load_high_scores();
// Writes front.high_scores to the selected set's file; a message box when it cannot, saying
// that lost is not saved.
void save_high_scores(const std::string& lost = "The new score is not saved");
// Saves the end of a name entry: under the file's lock, reads the table as the file holds it now
// (another copy of the game may have saved since this one read it), puts entry in by the table's
// rules when its score beats the tenth, and writes the table when it changed; front.high_scores
// becomes that table. Returns the entry's place (0 = the best), -1 when it is not on the table.
int32_t record_high_score(const THighScoreEntry* entry);
void sort_high_scores();
// Ends the running game into the game-over screen.
void end_game();
// The front end's part of the end of a game, after the game core's stop_game in the same tick:
// the camera, the one-item menu "BACK TO TITLE" and the game-over screen.
void open_game_over_screen();
