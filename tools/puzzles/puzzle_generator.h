// Candidate puzzles built backwards: pieces of the set dropped one by one into an empty well where
// the bot's search says the keys can bring them, then the layers they reach filled around them.
// Each candidate the solver proves is kept, with its stars from the solver's shortest solution.
#pragma once

#include "core/puzzle_file.h"

#include <cstdint>
#include <string>
#include <vector>

struct TGeneratorOptions {
    int32_t width = 4, depth = 4, height = 10;
    std::string block_set = "Basic";
    int32_t pieces = 2; // the pieces the well is built around
    int32_t extra = 0;  // more pieces in the list, each at a random place in it
    TPuzzleGoal goal = TPuzzleGoal::clear_layers;
    int32_t count = 10;
    int32_t fewest = 1; // candidates the solver solves with fewer pieces are dropped
    uint64_t seed = 1;
    std::string name = "Puzzle";
    int32_t attempts = 5000;
    int64_t wells = 200'000; // candidates the solver needs more wells for are dropped, so checks stay quick
};

// At most options.count puzzles, named "NAME 1", "NAME 2", ...; fewer when the attempts run out.
std::vector<TPuzzle> generate_puzzles(const TGeneratorOptions& options, const std::vector<TPiece>& set);
