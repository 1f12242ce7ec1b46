// The window's layout into viewport rectangles: plain arithmetic, no GL context needed.
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "frontend/mouse.h"
#include "render/render_state.h"
#include "render/view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

void expect_rect(const TViewRect& rect, int32_t x, int32_t y, int32_t width, int32_t height) {
    EXPECT_EQ(rect.x, x);
    EXPECT_EQ(rect.y, y);
    EXPECT_EQ(rect.width, width);
    EXPECT_EQ(rect.height, height);
    EXPECT_EQ(rect.x2, x + width);
    EXPECT_EQ(rect.y2, y + height);
}

TEST(RenderLayout, RectanglesOf800By600) {
    renderer = {};
    compute_layout(800, 600);
    expect_rect(renderer.main_view_rect, 200, 0, 600, 600);
    expect_rect(renderer.small_well_rect, 0, 0, 184, 360);
    expect_rect(renderer.next_piece_rect, 24, 360, 160, 90);
    expect_rect(renderer.layer_bar_rect, 184, 0, 16, 360);
    EXPECT_DOUBLE_EQ(renderer.overlay_aspect_scale, 1.25);
    EXPECT_DOUBLE_EQ(renderer.projection.aspect, 800.0 / 600);
    EXPECT_EQ(renderer.projection.window_width, 800);
    EXPECT_EQ(renderer.projection.window_height, 600);
    // Every picture is drawn as it is: nothing grows.
    for (const TViewRect* rect :
         {&renderer.main_view_rect, &renderer.small_well_rect, &renderer.next_piece_rect}) {
        EXPECT_EQ(growth_to_keep_proportions(*rect).x, 1.0);
        EXPECT_EQ(growth_to_keep_proportions(*rect).y, 1.0);
    }
    EXPECT_EQ(kept_aspect(renderer.window_rect.design_aspect, renderer.next_piece_rect), 800.0 / 600);
    EXPECT_EQ(kept_aspect(renderer.main_view_rect.design_aspect, renderer.window_rect), 1.0);
}

// Corners are products truncated toward zero, each on its own, so widths may differ by one.
TEST(RenderLayout, CornersAreTruncatedProducts) {
    renderer = {};
    compute_layout(1012, 759);                                // 4:3
    expect_rect(renderer.main_view_rect, 253, 0, 759, 759);   // 253 .. 1012
    expect_rect(renderer.small_well_rect, 0, 0, 232, 455);    // 232.76, 455.4
    expect_rect(renderer.next_piece_rect, 30, 455, 202, 114); // 30.36 .. 232.76, 455.4 .. 569.25
    expect_rect(renderer.layer_bar_rect, 232, 0, 21, 455);    // 232.76 .. 253
    EXPECT_EQ(growth_to_keep_proportions(renderer.small_well_rect).x, 1.0);
    EXPECT_EQ(growth_to_keep_proportions(renderer.small_well_rect).y, 1.0);
}

struct TShapeCase {
    int32_t width, height;
    TViewRect main_view, small_well, next_piece, layer_bar; // x, y, x2, y2
    double main_grow_x, main_grow_y, small_grow_y;
    TScreenExtent play, other; // the overlay's units at the window's edges
};

// The HUD column keeps the largest 4:3 frame's scale at the left (at the top in a tall window);
// the main view takes the rest and its picture grows along the longer side only.
TEST(RenderLayout, OtherShapesKeepTheHudColumnAndProportions) {
    // clang-format off
    const std::vector<TShapeCase> cases = {
        // 16:9: frame 1440 x 1080
        {1920, 1080, {360, 0, 1920, 1080}, {0, 0, 331, 648}, {43, 648, 331, 810}, {331, 0, 360, 648},
         1560.0 / 1080, 1, 1, {0, 0, 1920 * 600.0 / 1080, 480},
         {400 - 1920 * 300.0 / 1080, 0, 400 + 1920 * 300.0 / 1080, 480}},
        // 21:9: frame 1440 x 1080
        {2560, 1080, {360, 0, 2560, 1080}, {0, 0, 331, 648}, {43, 648, 331, 810}, {331, 0, 360, 648},
         2200.0 / 1080, 1, 1, {0, 0, 2560 * 600.0 / 1080, 480},
         {400 - 2560 * 300.0 / 1080, 0, 400 + 2560 * 300.0 / 1080, 480}},
        // 3:1: frame 444 x 333
        {999, 333, {111, 0, 999, 333}, {0, 0, 102, 199}, {13, 199, 102, 249}, {102, 0, 111, 199},
         888.0 / 333, 1, 1, {0, 0, 1800, 480}, {-500, 0, 1300, 480}},
        // 9:16: frame 1080 x 810, the HUD column's top 1110 pixels higher
        {1080, 1920, {270, 0, 1080, 1920}, {0, 0, 248, 1596}, {32, 1596, 248, 1717}, {248, 0, 270, 1596},
         1, 1920.0 / 810, 1596.0 / 486, {0, 0, 800, 1920 * 640.0 / 1080},
         {0, 240 - 1920 * 320.0 / 1080, 800, 240 + 1920 * 320.0 / 1080}},
        // 1:2: frame 400 x 300
        {400, 800, {100, 0, 400, 800}, {0, 0, 92, 680}, {12, 680, 92, 725}, {92, 0, 100, 680},
         1, 800.0 / 300, 680.0 / 180, {0, 0, 800, 1280}, {0, -400, 800, 880}},
    };
    // clang-format on
    for (const TShapeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        renderer = {};
        compute_layout(c.width, c.height);
        const auto expect = [](const TViewRect& rect, const TViewRect& want) {
            expect_rect(rect, want.x, want.y, want.x2 - want.x, want.y2 - want.y);
        };
        expect(renderer.main_view_rect, c.main_view);
        expect(renderer.small_well_rect, c.small_well);
        expect(renderer.next_piece_rect, c.next_piece);
        expect(renderer.layer_bar_rect, c.layer_bar);
        EXPECT_NEAR(growth_to_keep_proportions(renderer.main_view_rect).x, c.main_grow_x, 1e-9);
        EXPECT_NEAR(growth_to_keep_proportions(renderer.main_view_rect).y, c.main_grow_y, 1e-9);
        EXPECT_NEAR(growth_to_keep_proportions(renderer.small_well_rect).x, 1, 1e-9);
        EXPECT_NEAR(growth_to_keep_proportions(renderer.small_well_rect).y, c.small_grow_y, 1e-9);
        // The next piece keeps the 4:3 window's widening in a rectangle of the same shape.
        EXPECT_NEAR(kept_aspect(renderer.window_rect.design_aspect, renderer.next_piece_rect), 4.0 / 3, 0.02);
        EXPECT_DOUBLE_EQ(renderer.overlay_aspect_scale, 1.25);
        for (const auto& [extent, want] :
             {std::pair{virtual_screen_extent(c.width, c.height, true), c.play},
              std::pair{virtual_screen_extent(c.width, c.height, false), c.other}}) {
            EXPECT_NEAR(extent.left, want.left, 1e-9);
            EXPECT_NEAR(extent.right, want.right, 1e-9);
            EXPECT_NEAR(extent.bottom, want.bottom, 1e-9);
            EXPECT_NEAR(extent.top, want.top, 1e-9);
            // A unit keeps its shape in pixels: 800 x 480 units fill 800 x 600 pixels.
            const double units_per_pixel_x = (extent.right - extent.left) / c.width;
            const double units_per_pixel_y = (extent.top - extent.bottom) / c.height;
            EXPECT_NEAR(units_per_pixel_x / units_per_pixel_y, 1.25, 1e-12);
        }
    }
}

// The pointer lands where the overlay draws: on the menus' screens the 800 x 480 units are centred
// in the window, during play they start at its bottom left; a unit is 1 x 1.25 frame pixels.
TEST(RenderLayout, PointerFollowsTheOverlayAtEveryShape) {
    for (const auto& [width, height] : std::vector<std::pair<int32_t, int32_t>>{
             {800, 600}, {640, 480}, {1920, 1080}, {2560, 1080}, {1080, 1920}, {400, 800}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const double scale = std::min(width, height * 4 / 3) / 800.0; // pixels per unit across
        const auto expect_pointer = [&](double x, double y, double unit_x, double unit_y) {
            mouse_moved(int32_t(std::lround(x)), int32_t(std::lround(y)), width, height);
            EXPECT_NEAR(front.menu_mouse_x, unit_x, 1);
            EXPECT_NEAR(front.menu_mouse_y, unit_y, 1);
        };
        game.game_in_progress = true;
        game.game_paused = false;
        expect_pointer(60 * scale, height - 20 * 1.25 * scale, 60, 20); // MENU spot's corner
        expect_pointer(200 * scale, 0, 200, height / (1.25 * scale));   // the HUD column's top right
        for (const bool in_game : {true, false}) {
            game.game_paused = in_game;
            game.game_in_progress = in_game;
            expect_pointer(width / 2.0 - 300 * scale, height / 2.0 - 60 * 1.25 * scale, 100, 300);
        }
    }
    game = {};
    front = {};
}

} // namespace
