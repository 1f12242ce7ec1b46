// What the race against the player's best game shows: beside the score, how far ahead or behind
// that game the player is at the same play time and its layers then; at game over, how the game
// ended against it. Kept apart from the front end's record: they are no part of the game's state.
#pragma once

#include <cstdint>
#include <string>

struct TRaceMarks {
    bool shown = false;      // during a game, once the best game is known that far
    int64_t lead = 0;        // the score less the best game's at the same play time
    int64_t best_layers = 0; // the layers the best game had cleared then
    std::string result_line; // on the game-over screen; empty: none
};

extern TRaceMarks race_marks;
