// The pointer on the 800 x 480 virtual screen and the click latches, fed by the window's
// mouse events (or the headless runner's script).
#pragma once

#include <cstdint>

enum class TMouseButton { left, right, other };

// The virtual-screen units at the window's four edges.
struct TScreenExtent {
    double left = 0, bottom = 0, right = 800, top = 480;
};

// The 800 x 480 screen keeps the shape its units have in a 4:3 window; a wider or taller window
// shows more units. During play the screen is anchored at the bottom left, so the HUD column and
// the MENU spot stay in the corner; on every other screen the 800 x 480 stay centred.
TScreenExtent virtual_screen_extent(int32_t client_width, int32_t client_height, bool play_screen);
// Play without a pause: the screen whose virtual units are anchored at the bottom left.
bool play_screen_showing();
// The extent of the screen showing in the window the pointer last moved in (800 x 600 before).
TScreenExtent pointer_screen_extent();

// x, y in client pixels, y down.
void mouse_moved(int32_t x, int32_t y, int32_t client_width, int32_t client_height);
void mouse_button_down(TMouseButton button);
// The in-game MENU spot in the lower left, edges included: a click there pauses the game and the
// overlay highlights it while the pointer is over it. It grows with the text.
bool pointer_on_pause_spot(int32_t menu_mouse_x, int32_t menu_mouse_y);
// MENU's first character's centre, as far from the left as from the bottom, at the text scale.
double pause_spot_text_corner(double scale);
// The HUD column's width at 100 %; larger text widens it by the scale.
constexpr double hud_column_width = 200;
// Start-up reset: latches cleared, pointer at 0, 0. The tick clears only the two latches.
void clear_mouse_state();
