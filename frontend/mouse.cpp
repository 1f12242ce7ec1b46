/*
 * Maps window pointer positions into virtual-screen units and latches clicks into the front state.
 * mouse_moved remembers the client size and converts through virtual_screen_extent, so
 * pointer_screen_extent can later rebuild the same extent for hit tests. The pause spot grows with
 * the text scale.
 */
#include "frontend/mouse.h"

#include "base/rounding.h"
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "frontend/text_scale.h"

namespace {

constexpr double virtual_width = 800;
constexpr double virtual_height = 480;

// The client size the pointer's last move came with: the menu's items are found where the
// window shows them, which with larger text depends on its shape.
struct TPointerWindow {
    // 800 x 600 is a 4:3 shape, so before any move the extent is exactly 0..800 by 0..480.
    int32_t width = 800, height = 600;
};
TPointerWindow pointer_window;

} // namespace

TScreenExtent virtual_screen_extent(int32_t client_width, int32_t client_height, bool play_screen) {
    // Comparing width*3 with height*4 in 64-bit integers decides the shape exactly. Example: a
    // 1600 x 900 window gives 4800 > 3600, so the width is 1066.67 units; off play, left is
    // -133.33 and right is 933.33.
    const int64_t wide = int64_t(client_width) * 3, high = int64_t(client_height) * 4;
    TScreenExtent extent;
    if (wide > high) {
        const double width = client_width * (virtual_width * 3 / 4) / client_height;
        extent.left = play_screen ? 0 : (virtual_width - width) / 2;
        extent.right = extent.left + width;
    } else if (wide < high) {
        const double height = client_height * (virtual_height * 4 / 3) / client_width;
        extent.bottom = play_screen ? 0 : (virtual_height - height) / 2;
        extent.top = extent.bottom + height;
    }
    return extent;
}

bool play_screen_showing() {
    return game.game_in_progress && !game.game_paused;
}

TScreenExtent pointer_screen_extent() {
    return virtual_screen_extent(pointer_window.width, pointer_window.height, play_screen_showing());
}

void mouse_moved(int32_t x, int32_t y, int32_t client_width, int32_t client_height) {
    // Returning early keeps the previous pointer and window, which also avoids dividing by zero.
    if (client_width <= 0 || client_height <= 0) return; // a minimised window has no client area
    pointer_window = {client_width, client_height};
    const TScreenExtent e = virtual_screen_extent(client_width, client_height, play_screen_showing());
    // y is flipped, so pixel row 0 maps to the top edge. Example: in that 1600 x 900 window, x 0
    // gives -133 and x 1600 gives 933.
    front.menu_mouse_x = static_cast<int32_t>(round_even(e.left + x * (e.right - e.left) / client_width));
    front.menu_mouse_y = static_cast<int32_t>(round_even(e.top - y * (e.top - e.bottom) / client_height));
}

void mouse_button_down(TMouseButton button) {
    if (button == TMouseButton::left) front.mouse_left_clicked = true;
    if (button == TMouseButton::right) front.mouse_right_clicked = true;
}

void clear_mouse_state() {
    // Resets the remembered window to 800 x 600.
    pointer_window = {};
    front.mouse_left_clicked = false;
    front.mouse_right_clicked = false;
    front.menu_mouse_x = 0;
    front.menu_mouse_y = 0;
}

double pause_spot_text_corner(double scale) {
    return 8 + 7 * scale;
}

bool pointer_on_pause_spot(int32_t menu_mouse_x, int32_t menu_mouse_y) {
    // The spot spans x from 5 to 5 + 55k and y within 5k of the text centre. At scale 1 the centre
    // is 8 + 7 = 15, so the spot is x 5..60, y 10..20.
    const double k = text_scale(), middle = pause_spot_text_corner(k);
    return menu_mouse_x >= 5 && menu_mouse_x <= 5 + 55 * k && menu_mouse_y >= middle - 5 * k &&
           menu_mouse_y <= middle + 5 * k;
}
