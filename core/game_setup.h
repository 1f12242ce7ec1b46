// Starting a game, raising the level and ending a game.
#pragma once

#include "core/block_sets.h"

#include <cstdint>
#include <optional>

// The well sizes a game is played in: the menus offer no others.
constexpr int32_t narrowest_well = 1, widest_well = 15;
constexpr int32_t lowest_well = 7, highest_well = 20;
constexpr int32_t block_colour_count = 8;

// Whether a new game started, and if not, why.
struct TGameStart {
    TBlockSetRefusal refusal = TBlockSetRefusal::none;
    explicit operator bool() const { return refusal == TBlockSetRefusal::none; }
};

// Checks the settings of the game, loads the selected block set and sets the game up, seeded from
// the clock or, for a game everyone must get alike, from seed. The camera, the menus and the
// game-over flag are the front end's, which sets them after a start.
TGameStart start_new_game(std::optional<uint64_t> seed = std::nullopt);
// What every start shares: score, level (starting_level after the first level_up), figures and look.
void reset_score_and_look(int32_t starting_level);
// The well of the settings with its random filling, and the first pieces.
void setup_game();
// A fresh empty well of the size, its palette drawn; the particles and the tick count start anew.
void size_new_well(int32_t width, int32_t height, int32_t depth);
// The well settles as it is and the first two pieces are drawn: the falling one and the next.
void start_first_pieces();
void level_up(bool announce);
// Ends the running game from inside the step that found it over (a piece that cannot enter or
// sticks out above the top): the game core's part of the end happens here, so the rest of the
// tick draws from the reseeded generator as it always has; game_over_pending asks the front end
// to open the game-over screen in the same tick.
void stop_game();
// The one way the layers above pause the game or let it go on.
void set_game_paused(bool paused);
// Sizes the well and its derived tables to well_size_x/y/z, every cell empty and fully shown.
void allocate_well();
