// The state of a running game: the well, the pieces, score and level, and the values that only
// animate the picture. One process-wide record; the renderer and the front end read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TWellCell {
    bool filled = false;
    uint8_t colour = 0;
    int32_t vanish_countdown = 0; // ticks until the cell empties; 0 = not vanishing
    uint8_t vanish_kind = 0;      // 1 = its layer was full, 2 = the disappearing event
    int32_t vanish_ticks = 0;
    double shown_x = 0, shown_y = 0, shown_z = 0;
    double fall_speed = 0; // speed of shown_y while settling, cells per tick
    int32_t spin_a = 0, spin_b = 0;
    bool open_above = false;
    double appear = 0; // fade-in factor; drawn while above 0, opaque from 1
};

struct TPieceCube {
    bool filled = false;
    uint8_t colour = 0;
    int32_t spin_a = 0, spin_b = 0;
    bool is_pivot = false;
    std::array<bool, 12> edges{};
};

// Every 3-D array of the core is indexed [z][y][x].
template <typename T> using TGrid3 = std::vector<std::vector<std::vector<T>>>;
template <typename T> using TGrid2 = std::vector<std::vector<T>>;

template <typename T>
TGrid3<T> make_grid3(int32_t size_z, int32_t size_y, int32_t size_x, const T& value = T{}) {
    return TGrid3<T>(size_z, TGrid2<T>(size_y, std::vector<T>(size_x, value)));
}
template <typename T> TGrid2<T> make_grid2(int32_t size_a, int32_t size_b, const T& value = T{}) {
    return TGrid2<T>(size_a, std::vector<T>(size_b, value));
}

// A piece: a block set entry, the falling piece or the next piece.
struct TPiece {
    TGrid3<TPieceCube> cubes;
    uint8_t kind = 0; // 0 ordinary, 1 bomb, 2 big bomb
    int32_t size_x = 0, size_y = 0, size_z = 0;
    int32_t pivot_x = 0, pivot_y = 0, pivot_z = 0;
    int32_t weight = 0;
    double shown_x = 0, shown_z = 0;
    int32_t pos_y = 0, pos_x = 0, pos_z = 0;
    double slide_x = 0, slide_z = 0;
    int32_t turn_angle = 0;
    int32_t turn_axis = 0;
    int32_t fall_interval = 0;
    int32_t fall_countdown = 0;
    bool dropping = false;
};

using TColour = std::array<double, 3>;

struct TPaletteEntry {
    TColour base{}, bright{}, soft{};
};

struct TLevelLook {
    int32_t colour_count = 8;
    std::vector<TPaletteEntry> palette;
    int32_t fall_interval = 0;
    TColour light_target{};
};

struct TParticle {
    bool in_use = false;
    double px = 0, py = 0, pz = 0;
    double vx = 0, vy = 0, vz = 0;
    double size = 0;
    double red = 0, green = 0, blue = 0;
    double life = 0;
    double angle = 0;
    uint8_t texture = 0;
};

constexpr int32_t particle_pool_size = 300;
// Where the backdrop sphere's turn starts with each game and each return to the title.
constexpr double backdrop_start_angle = -9999;

// play_state values
constexpr int32_t ps_falling = 0;
constexpr int32_t ps_check_layers = 1;
constexpr int32_t ps_vanishing = 2;
constexpr int32_t ps_settling = 3;
constexpr int32_t ps_slow_reveal = 4;
constexpr int32_t ps_settling_event = 5;

// What a game was made of, for the game-over screen and the player's statistics.
struct TGameFigures {
    int64_t ticks_played = 0;                // ticks the game ran unpaused
    int64_t pieces_placed = 0;               // bombs included
    std::array<int64_t, 4> clears_by_size{}; // layers cleared at once: 1, 2, 3, 4 or more
    int64_t bombs = 0;                       // bombs and big bombs that came to fall
    int64_t bonus_events = 0;                // bombs brought by an event included
};

struct TGame {
    int32_t well_size_x = 0, well_size_y = 0, well_size_z = 0;
    int32_t well_centre_x = 0, well_centre_z = 0;
    TGrid3<TWellCell> well;
    std::vector<bool> layer_full;
    std::vector<bool> layer_used;
    TGrid2<int32_t> front_counts; // [y][x]
    TGrid2<int32_t> side_counts;  // [y][z]
    TGrid2<int32_t> floor_counts; // [z][x]
    TGrid2<int32_t> shadow_top;   // [z][x]
    TPiece current_piece, next_piece;
    std::vector<TPiece> block_set;
    std::vector<int32_t> draw_table;
    std::vector<std::string> block_set_names;
    TLevelLook level_look;
    int64_t score = 0;
    int64_t shown_score = 0;
    int32_t level = 0;
    int32_t layers_to_next_level = 0;
    int32_t layers_cleared = 0;
    int32_t play_state = ps_falling;
    int32_t reveal_x = 0, reveal_y = 0, reveal_z = 0;
    bool layers_were_cleared = false;
    bool game_in_progress = false;
    bool game_paused = false;
    // Set by stop_game, cleared in the same tick when the front end opens the game-over screen.
    bool game_over_pending = false;
    int32_t tick_count = 0;
    TColour light_colour{};
    double shake_amount = 0;
    int32_t shake_ticks = 0;
    double backdrop_angle = 0;
    double backdrop_spin = 0;
    std::vector<TParticle> particles;
    // The pieces that began to fall: a tick can see a new piece by it.
    int64_t falling_pieces = 0;
    TGameFigures figures;
};

extern TGame game;

// The well cell of a piece's cube at index (z, y, x).
inline int32_t cube_well_x(const TPiece& piece, int32_t x) {
    return piece.pos_x + x - piece.pivot_x;
}
inline int32_t cube_well_y(const TPiece& piece, int32_t y) {
    return piece.pos_y + y - piece.pivot_y;
}
inline int32_t cube_well_z(const TPiece& piece, int32_t z) {
    return piece.pos_z + z - piece.pivot_z;
}

inline bool column_inside_well(int32_t x, int32_t z) {
    return x >= 0 && x < game.well_size_x && z >= 0 && z < game.well_size_z;
}

// Whether test(cube, well_x, well_y, well_z) holds for a filled cube of the piece, tried in
// [z][y][x] order and stopping at the first that does.
template <typename TTest> bool any_filled_cube(const TPiece& piece, TTest test) {
    for (int32_t z = 0; z < piece.size_z; ++z)
        for (int32_t y = 0; y < piece.size_y; ++y)
            for (int32_t x = 0; x < piece.size_x; ++x) {
                const TPieceCube& cube = piece.cubes[z][y][x];
                if (cube.filled &&
                    test(cube, cube_well_x(piece, x), cube_well_y(piece, y), cube_well_z(piece, z)))
                    return true;
            }
    return false;
}

// visit(cube, well_x, well_y, well_z) for every filled cube of the piece, in [z][y][x] order.
template <typename TVisit> void for_each_filled_cube(const TPiece& piece, TVisit visit) {
    any_filled_cube(piece, [&](const TPieceCube& cube, int32_t x, int32_t y, int32_t z) {
        visit(cube, x, y, z);
        return false;
    });
}
