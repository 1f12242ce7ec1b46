// The renderer's own values: layout, billboard axes, display lists, the shake generator and the
// well pass's batches. One record, reset with `renderer = {}` once its GL objects are gone (see
// clear_renderer); everything else it draws is read from `game` and `front`, never written.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

struct GLUquadric;

struct TViewRect {
    int32_t x = 0, y = 0, x2 = 0, y2 = 0;
    int32_t width = 0, height = 0;
    // Width over height of this rectangle in a 4:3 window: its pictures keep the proportions they
    // have there.
    double design_aspect = 1.0;
};

struct TProjection {
    double fov_y = 60.0;
    double aspect = 1.0;
    double z_near = 0.2;
    double z_far = 1000.0;
    int32_t window_width = 0, window_height = 0;
};

struct TWallCorner {
    float u, v, x, y, z;
};

struct TWallSquare {
    float nx, ny, nz;
    std::array<TWallCorner, 4> corners;
};

// A cube's material as it stands when its list is called.
struct TCubeMaterial {
    std::array<float, 4> ambient_diffuse{}, specular{};
    float shininess = 0;
};

// Which of a settled layer's triangles a list holds: those the eye may see, and those buried in
// the stack, seen only through the gaps between the cubes along rays near the gaps' planes.
enum TLayerGroup : int32_t { group_shown = 0, group_buried };
constexpr int32_t layer_list_groups = 2;

// The display lists of one settled layer, one per group and colour (0: no triangle of it), and
// what they were built from: a key entry per cell (see settled_layers.cpp) and the cube model.
// The lists hold the layer at height 0; this frame they are drawn raised to height, glowing as
// its cubes vanish (or the layer's cubes one by one).
struct TLayerLists {
    std::vector<int64_t> key;
    int32_t model = -1;
    std::array<std::array<uint32_t, 8>, layer_list_groups> lists{};
    bool drawn = false;
    float height = 0;
    int32_t vanish_countdown = 0, vanish_ticks = 0; // as its cubes vanish, all alike
};

// The shake's generator starts here with every reset record, so a shot of a quake is reproducible.
constexpr uint32_t shake_seed = 20240601u;

struct TRenderState {
    // layout
    TProjection projection;
    TViewRect main_view_rect, small_well_rect, next_piece_rect, layer_bar_rect;
    TViewRect layer_fill_rect;    // beside the layer bar, over the main view's edge
    TViewRect window_rect;        // the whole client area
    double layout_text_scale = 1; // the text size the HUD column was laid out for
    double overlay_aspect_scale = 1.0;

    // read back from the projection matrix every frame
    std::array<float, 3> billboard_right{}, billboard_up{};

    // display lists
    std::array<uint32_t, 8> cube_lists{};
    int32_t cube_lists_model = -1; // the model the cube lists show (follows the blocks look); -1: none
    std::array<uint32_t, 12> edge_lists{};
    uint32_t bomb_list = 0, big_bomb_list = 0;
    std::array<float, 3> bomb_fuse_tip{}, big_bomb_fuse_tip{}; // the highest point of each model
    uint32_t backdrop_list = 0;
    std::vector<uint32_t> letter_lists;
    std::vector<TLayerLists> layer_lists; // by layer
    // Tests draw the buried triangles in every view, to compare the pictures.
    bool always_draw_buried = false;
    GLUquadric* quadric = nullptr;

    // The shake draws from its own generator: what the game does must not depend on how many
    // frames were drawn.
    std::mt19937 shake_generator{shake_seed};

    // Scratch of the well pass, empty between frames.
    // Squares by material: fade 0..5 times dark or not. The squares that face the eye are the
    // inside of one box and never overlap on screen, so drawing them grouped gives the same
    // picture in a few batches instead of one per square.
    std::array<std::vector<TWallSquare>, 12> wall_batches;
    // The cube lists set no material, so a cube coloured like the one before needs no material
    // calls: a full well draws thousands of cubes, most sharing their layer's colour.
    std::optional<TCubeMaterial> cube_material_set;
};

extern TRenderState renderer;
