// The pointer on the 800 x 480 virtual screen and the click latches, fed by the window's
// mouse events (or the headless runner's script).
#pragma once

#include <cstdint>

enum class TMouseButton { left, right, other };

// x, y in client pixels, y down.
void mouse_moved(int32_t x, int32_t y, int32_t client_width, int32_t client_height);
void mouse_button_down(TMouseButton button);
// Start-up reset: latches cleared, pointer at 0, 0. The tick clears only the two latches.
void clear_mouse_state();
