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
void setup_game();
void level_up(bool announce);
// Ends the running game from inside the step that found it over (a piece that cannot enter or
// sticks out above the top): the game core's part of the end happens here, so the rest of the
// tick draws from the reseeded generator as it always has; game_over_pending asks the front end
// to open the game-over screen in the same tick.
void stop_game();
// Sizes the well and its derived tables to well_size_x/y/z, every cell empty and fully shown.
void allocate_well();
