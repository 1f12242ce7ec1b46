// The window's layout into viewport rectangles: plain arithmetic, no GL context needed.
#include "render/render_state.h"
#include "render/view.h"

#include <gtest/gtest.h>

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
}

// Corners are products truncated toward zero, each on its own, so widths may differ by one.
TEST(RenderLayout, CornersAreTruncatedProducts) {
    renderer = {};
    compute_layout(1001, 333);
    expect_rect(renderer.main_view_rect, 250, 0, 751, 333);  // 250.25 .. 1001
    expect_rect(renderer.small_well_rect, 0, 0, 230, 199);   // 230.23, 199.8
    expect_rect(renderer.next_piece_rect, 30, 199, 200, 50); // 30.03 .. 230.23, 199.8 .. 249.75
    expect_rect(renderer.layer_bar_rect, 230, 0, 20, 199);   // 230.23 .. 250.25
    EXPECT_DOUBLE_EQ(renderer.overlay_aspect_scale, (5.0 / 3.0) / (1001.0 / 333));
}

} // namespace
