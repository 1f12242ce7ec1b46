// Block set files Klocki/<name>.zkloc (an installed game also lists the player's own Klocki/):
// listing, loading with the weighted draw table, fit check.
#pragma once

#include "core/game_state.h"

#include <string>
#include <vector>

// Bounds that keep a damaged file from costing unbounded memory or time.
constexpr int32_t largest_piece_extent = 64;
constexpr int64_t largest_draw_table = 1 << 20;

// Why a block set cannot serve a new game; none when it can.
enum class TBlockSetRefusal { none, unreadable, damaged, nothing_to_draw, well_too_small };

// What a block set file holds. A file that cannot be opened, is short or holds impossible values
// leaves a problem text; pieces holds what was read soundly before it.
struct TBlockSetFile {
    std::vector<TPiece> pieces;
    std::string problem;                               // empty when the whole file is sound
    TBlockSetRefusal refusal = TBlockSetRefusal::none; // none, unreadable or damaged
};

TBlockSetFile read_block_set_file(const std::string& path);
// Why a piece of a set cannot be held (its sizes, its pivot, its cubes against its sizes), or empty.
// A piece that is never drawn may be empty and have its pivot anywhere.
std::string block_set_piece_problem(const TPiece& piece);
// The draw table of a set: each piece's index as many times as its weight.
std::vector<int32_t> draw_table_of(const std::vector<TPiece>& pieces);
// Where the set of this name is read from.
std::string block_set_path(const std::string& name);
// The greedy width-then-depth test of one piece; the height is not examined.
bool piece_fits(const TPiece& piece, int32_t well_width, int32_t well_depth);

// False (after its message box) when there is no block set: the program must end.
bool list_block_sets();
// A set that cannot be read whole is not used at all: the set is left empty. Returns none, or
// unreadable, damaged, or nothing_to_draw when no piece may be drawn.
TBlockSetRefusal load_block_set(const std::string& name);
bool block_set_fits();
