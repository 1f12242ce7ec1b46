// The renderer's own values: layout, billboard axes and display lists. One record, reset with
// `renderer = {}`; everything else it draws is read from `game` and `front`.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct GLUquadric;

struct TViewRect {
    int32_t x = 0, y = 0, x2 = 0, y2 = 0;
    int32_t width = 0, height = 0;
};

struct TProjection {
    double fov_y = 60.0;
    double aspect = 1.0;
    double z_near = 0.2;
    double z_far = 1000.0;
    int32_t window_width = 0, window_height = 0;
};

struct TRenderState {
    // layout
    TProjection projection;
    TViewRect main_view_rect, small_well_rect, next_piece_rect, layer_bar_rect;
    double overlay_aspect_scale = 1.0;

    // read back from the projection matrix every frame
    std::array<float, 3> billboard_right{}, billboard_up{};

    // display lists
    std::array<uint32_t, 8> cube_lists{};
    bool cube_lists_built = false;
    std::array<uint32_t, 12> edge_lists{};
    uint32_t bomb_list = 0, big_bomb_list = 0;
    std::array<float, 3> bomb_fuse_tip{}, big_bomb_fuse_tip{}; // the highest point of each model
    uint32_t backdrop_list = 0;
    std::vector<uint32_t> letter_lists;
    GLUquadric* quadric = nullptr;
};

extern TRenderState renderer;
