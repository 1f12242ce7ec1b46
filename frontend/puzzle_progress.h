// The puzzles the player has solved, with the stars earned and the fewest pieces used, in the
// text file "puzzles" of the player's folder. A puzzle is known by its pack's title and its name.
#pragma once

#include "core/puzzle_file.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t puzzle_progress_version = 1;
// A file with more records than this is not one the game wrote.
inline constexpr size_t most_puzzle_records = 10000;

struct TPuzzleRecord {
    std::string pack, puzzle;
    int32_t stars = 0;         // 1 .. 3
    int32_t fewest_pieces = 0; // 1 .. most_puzzle_pieces
};

struct TPuzzleProgress {
    std::vector<TPuzzleRecord> solved; // in the order they were first solved
};

std::string puzzle_progress_path();

std::string format_puzzle_progress(const TPuzzleProgress& progress);
// The progress of text, or false with the first fault ("line 3: ...") in problem.
bool parse_puzzle_progress(const std::string& text, TPuzzleProgress& progress, std::string& problem);

// The record of a puzzle, or nullptr while it is unsolved.
const TPuzzleRecord* find_puzzle_record(const TPuzzleProgress& progress, const std::string& pack,
                                        const std::string& puzzle);
// Keeps the better of the record and this solution: more stars, and fewer pieces.
void add_solved_puzzle(TPuzzleProgress& progress, const TPuzzleRecord& solved);
// The stars earned in a pack and the most it offers.
int32_t stars_earned(const TPuzzleProgress& progress, const TPuzzlePack& pack);

// The file as it is now: no progress where there is none; a damaged one is renamed aside
// (puzzles.damaged, .damaged-2, ...) with a message box naming both. A file of a newer version,
// or one that cannot be read or set aside, is left alone: false then, with a message box, and
// nothing is saved over it.
bool read_puzzle_progress_file(TPuzzleProgress& progress);
// Adds a solved puzzle to the file under its lock; a message box when it cannot be written.
void save_solved_puzzle(const TPuzzleRecord& solved);
