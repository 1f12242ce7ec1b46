// Small wells, hand-made pieces and a loaded sample table for the game core tests.
#pragma once

#include "base/stream_string.h"
#include "core/game_setup.h"
#include "core/game_state.h"
#include "core/palette.h"
#include "frontend/front_state.h"
#include "sound/sound.h"
#include "test_support.h"

#include <array>
#include <filesystem>
#include <vector>

using TCell = std::array<int32_t, 3>; // x, y, z

// Default keys and nine loaded samples, so the recorder hears every play.
inline void use_default_keys_and_sounds() {
    settings = default_settings();
    sound_state.sounds.assign(9, TSoundSlot{});
    for (int32_t n = 0; n < 9; ++n)
        sound_state.sounds[n].sample = n + 1;
}

// An empty well of w x h x d cells with everything sized as at game setup.
inline void make_test_well(int32_t w, int32_t h, int32_t d) {
    game.well_size_x = w;
    game.well_size_y = h;
    game.well_size_z = d;
    game.well_centre_x = w / 2;
    game.well_centre_z = d / 2;
    allocate_well();
    game.level_look.palette = make_palette(h + 1);
    game.level_look.fall_interval = 130;
}

inline TWellCell& cell(int32_t x, int32_t y, int32_t z) {
    return game.well[z][y][x];
}

inline void fill_cell(int32_t x, int32_t y, int32_t z, uint8_t colour = 0) {
    TWellCell& target = cell(x, y, z);
    target.filled = true;
    target.colour = colour;
    target.shown_x = x;
    target.shown_y = y;
    target.shown_z = z;
    target.appear = 1;
}

// Every cell of layer y but the ones listed.
inline void fill_layer(int32_t y, const std::vector<TCell>& gaps = {}) {
    for (int32_t z = 0; z < game.well_size_z; ++z)
        for (int32_t x = 0; x < game.well_size_x; ++x) {
            bool gap = false;
            for (const TCell& g : gaps)
                gap = gap || (g[0] == x && g[2] == z);
            if (!gap) fill_cell(x, y, z);
        }
}

inline int32_t filled_count() {
    int32_t count = 0;
    for (const auto& layer : game.well)
        for (const auto& row : layer)
            for (const TWellCell& c : row)
                count += c.filled ? 1 : 0;
    return count;
}

// A piece of the given cubes (x, y, z indexes in the piece), sized to hold them, with the pivot
// marked (block set pieces carry no mark: pass mark_pivot false).
inline TPiece make_piece(const std::vector<TCell>& cubes, TCell pivot, bool mark_pivot = true) {
    TPiece piece;
    for (const TCell& c : cubes) {
        piece.size_x = std::max(piece.size_x, c[0] + 1);
        piece.size_y = std::max(piece.size_y, c[1] + 1);
        piece.size_z = std::max(piece.size_z, c[2] + 1);
    }
    piece.cubes = make_grid3<TPieceCube>(piece.size_z, piece.size_y, piece.size_x);
    for (const TCell& c : cubes)
        piece.cubes[c[2]][c[1]][c[0]].filled = true;
    piece.pivot_x = pivot[0];
    piece.pivot_y = pivot[1];
    piece.pivot_z = pivot[2];
    if (mark_pivot) piece.cubes[pivot[2]][pivot[1]][pivot[0]].is_pivot = true;
    piece.weight = 1;
    return piece;
}

// The well cells of the piece's filled cubes.
inline std::vector<TCell> piece_cells(const TPiece& piece) {
    std::vector<TCell> cells;
    for (int32_t z = 0; z < piece.size_z; ++z)
        for (int32_t y = 0; y < piece.size_y; ++y)
            for (int32_t x = 0; x < piece.size_x; ++x)
                if (piece.cubes[z][y][x].filled)
                    cells.push_back({cube_well_x(piece, x), cube_well_y(piece, y), cube_well_z(piece, z)});
    return cells;
}

// Puts piece in as the falling piece with its pivot at (x, y, z), at rest.
inline void place_falling(TPiece piece, int32_t x, int32_t y, int32_t z, int32_t interval = 130) {
    piece.pos_x = x;
    piece.pos_y = y;
    piece.pos_z = z;
    piece.shown_x = x;
    piece.shown_z = z;
    piece.fall_interval = piece.fall_countdown = interval;
    game.current_piece = std::move(piece);
}

// The recorded plays of one sample, in order.
inline std::vector<TSoundPlay> plays_of_sample(const TRecordingSound& sound, int32_t number) {
    std::vector<TSoundPlay> found;
    for (const TSoundPlay& play : sound.plays)
        if (play.number == number) found.push_back(play);
    return found;
}

// How many positions of the piece carry the pivot mark.
inline int32_t pivot_marks(const TPiece& piece) {
    int32_t marks = 0;
    for (const auto& layer : piece.cubes)
        for (const auto& row : layer)
            for (const TPieceCube& cube : row)
                marks += cube.is_pivot ? 1 : 0;
    return marks;
}

// The bytes of a block set file holding the pieces.
inline std::vector<uint8_t> block_set_bytes(const std::vector<TPiece>& pieces) {
    TByteWriter writer;
    writer.write_i32(static_cast<int32_t>(pieces.size()));
    for (const TPiece& piece : pieces) {
        for (int32_t value : {piece.size_x, piece.size_y, piece.size_z, piece.pivot_x, piece.pivot_y,
                              piece.pivot_z, piece.weight})
            writer.write_i32(value);
        for (const auto& layer : piece.cubes)
            for (const auto& row : layer)
                for (const TPieceCube& cube : row)
                    writer.write_u8(cube.filled ? 1 : 0);
    }
    return writer.bytes;
}

// Runs in a scratch folder holding Klocki/, the way the game runs beside its data.
struct TGameFolder {
    TGameFolder() : previous(std::filesystem::current_path()) {
        std::filesystem::create_directories(folder.path / "Klocki");
        std::filesystem::current_path(folder.path);
    }
    ~TGameFolder() { std::filesystem::current_path(previous); }
    void add_block_set(const std::string& name, const std::vector<uint8_t>& bytes) {
        write_bytes(folder.path / "Klocki" / (name + ".zkloc"), bytes);
    }
    TScratchDir folder;
    std::filesystem::path previous;
};
