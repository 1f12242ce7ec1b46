#include "frontend/mouse.h"

#include "base/rounding.h"
#include "frontend/front_state.h"

namespace {

constexpr double virtual_width = 800;
constexpr double virtual_height = 480;

} // namespace

void mouse_moved(int32_t x, int32_t y, int32_t client_width, int32_t client_height) {
    if (client_width <= 0 || client_height <= 0) return; // a minimised window has no client area
    front.menu_mouse_x = static_cast<int32_t>(round_even(x * virtual_width / client_width));
    front.menu_mouse_y =
        static_cast<int32_t>(round_even(virtual_height - y * virtual_height / client_height));
}

void mouse_button_down(TMouseButton button) {
    if (button == TMouseButton::left) front.mouse_left_clicked = true;
    if (button == TMouseButton::right) front.mouse_right_clicked = true;
}

void clear_mouse_state() {
    front.mouse_left_clicked = false;
    front.mouse_right_clicked = false;
    front.menu_mouse_x = 0;
    front.menu_mouse_y = 0;
}

bool pointer_on_pause_spot(int32_t menu_mouse_x, int32_t menu_mouse_y) {
    return menu_mouse_x >= 5 && menu_mouse_x <= 60 && menu_mouse_y >= 10 && menu_mouse_y <= 20;
}
