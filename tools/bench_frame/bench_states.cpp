#include "tools/bench_frame/bench_states.h"

#include "app/session.h"
#include "base/random.h"
#include "core/game_setup.h"
#include "core/game_state.h"
#include "core/palette.h"
#include "core/particles.h"
#include "core/play_loop.h"
#include "core/well_views.h"
#include "frontend/camera.h"
#include "frontend/front_state.h"
#include "frontend/title_logo.h"
#include "frontend/title_menu.h"

namespace {

void fresh_state() {
    const std::vector<TParticle> no_particles(particle_pool_size);
    const int32_t letters = static_cast<int32_t>(front.letter_poses.size());
    reset_session();
    settings = default_settings();
    size_logo_letters(letters);
    game.particles = no_particles;
    game.block_set_names = {"Basic"};
    seed_random(2024);
}

void make_well(int32_t w, int32_t h, int32_t d) {
    game.well_size_x = w;
    game.well_size_y = h;
    game.well_size_z = d;
    game.well_centre_x = w / 2;
    game.well_centre_z = d / 2;
    allocate_well();
    game.level_look.palette = make_palette(h + 1);
}

void fill(int32_t x, int32_t y, int32_t z) {
    TWellCell& cell = game.well[z][y][x];
    cell.filled = true;
    cell.colour = static_cast<uint8_t>((x + 2 * y + 3 * z) % 8);
    cell.shown_x = x;
    cell.shown_y = y;
    cell.shown_z = z;
    cell.appear = 1;
}

// A T of four cubes falling at layer y over the middle of the well.
TPiece falling_t(int32_t y) {
    TPiece piece;
    piece.size_x = 3;
    piece.size_y = 1;
    piece.size_z = 2;
    piece.cubes = make_grid3<TPieceCube>(2, 1, 3);
    for (int32_t x = 0; x < 3; ++x)
        piece.cubes[0][0][x].filled = true;
    piece.cubes[1][0][1].filled = true;
    for (auto& layer : piece.cubes)
        for (auto& row : layer)
            for (TPieceCube& cube : row)
                cube.edges.fill(true);
    piece.pivot_x = 1;
    piece.pos_x = game.well_centre_x;
    piece.pos_z = game.well_centre_z;
    piece.shown_x = piece.pos_x;
    piece.shown_z = piece.pos_z;
    piece.pos_y = y;
    piece.fall_interval = 60;
    piece.fall_countdown = 30;
    return piece;
}

void start_game_view() {
    game.game_in_progress = true;
    game.play_state = ps_falling;
    game.light_colour = {0.9, 0.8, 1.0};
    game.tick_count = 4321;
    game.backdrop_angle = 40;
    game.current_piece = falling_t(game.well_size_y - 2);
    game.next_piece = falling_t(0);
    update_well_views();
    settings.show_small_well = 1;
    for (int32_t tick = 0; tick < 60; ++tick)
        update_camera();
}

void set_up_title() {
    fresh_state();
    fix_clock_seed(7);
    return_to_title();
    for (int32_t tick = 0; tick < 300; ++tick) {
        update_camera();
        set_title_camera(false);
        step_logo();
        ++game.tick_count;
    }
}

void set_up_typical() {
    fresh_state();
    make_well(5, 12, 5);
    int32_t count = 0;
    for (int32_t y = 0; y < 3 && count < 60; ++y)
        for (int32_t z = 0; z < 5 && count < 60; ++z)
            for (int32_t x = 0; x < 5 && count < 60; ++x)
                if ((x + z + y) % 7 != 3) fill(x, y, z), ++count;
    start_game_view();
    for (int32_t i = 0; i < 12; ++i) {
        TParticle& spark = game.particles[i];
        spark = {true, 1.0 + i % 3, 3.0 + i / 4, 2.0, 0, 0, 0, 0.4, 1, 0.9, 0.6, 0.8, 13.0 * i, 11};
    }
}

void set_up_full(int32_t blocks_look) {
    fresh_state();
    make_well(15, 20, 15);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t z = 0; z < 15; ++z)
            for (int32_t x = 0; x < 15; ++x)
                fill(x, y, z);
    settings.blocks_look = blocks_look;
    start_game_view();
}

// Late in a game: a 10 x 10 x 20 well two thirds full, its top layer ragged and a few holes
// buried below, as a well looks after hundreds of pieces.
void set_up_late_game() {
    fresh_state();
    make_well(10, 20, 10);
    for (int32_t y = 0; y < 13; ++y)
        for (int32_t z = 0; z < 10; ++z)
            for (int32_t x = 0; x < 10; ++x)
                if ((x * 7 + z * 3 + y * 5) % 19 != 0) fill(x, y, z);
    for (int32_t z = 0; z < 10; ++z)
        for (int32_t x = 0; x < 10; ++x)
            if ((x + z) % 3 != 0) fill(x, 13, z);
    start_game_view();
}

// A full 15 x 20 x 15 well whose four bottom layers are full; every layer above lacks one cube,
// each in another place, and the piece that filled them has just locked. The slow reveal is off:
// the run shows the clear, the fall of the stack above and the well afterwards.
void set_up_clear_in_full_well() {
    fresh_state();
    make_well(15, 20, 15);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t z = 0; z < 15; ++z)
            for (int32_t x = 0; x < 15; ++x)
                if (y < 4 || x != y * 7 % 15 || z != y * 4 % 15) fill(x, y, z);
    start_game_view();
    settings.slow_well_display = 0;
    game.play_state = ps_check_layers;
}

// Frames drawn after the stack has settled, as the game goes on.
constexpr int32_t frames_after_settling = 20;

bool step_clear_in_full_well() {
    static int32_t settled_frames = 0;
    if (game.play_state != ps_falling) settled_frames = 0;
    update_camera();
    play_loop();
    step_particles();
    ++game.tick_count;
    if (game.play_state == ps_falling) ++settled_frames;
    return settled_frames <= frames_after_settling;
}

} // namespace

const std::vector<TBenchState>& bench_states() {
    static const std::vector<TBenchState> states = {
        {"title", set_up_title},
        {"typical", set_up_typical},
        {"late_game", set_up_late_game},
        {"full_normal", [] { set_up_full(0); }},
        {"full_simple", [] { set_up_full(1); }},
        {"clear_in_full_well", set_up_clear_in_full_well, step_clear_in_full_well},
    };
    return states;
}

int32_t filled_cell_count() {
    int32_t count = 0;
    for (const auto& layer : game.well)
        for (const auto& row : layer)
            for (const TWellCell& cell : row)
                count += cell.filled ? 1 : 0;
    return count;
}
