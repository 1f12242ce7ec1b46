/*
 * Turns the main window's SDL mouse events into pointer moves and button presses for the frontend,
 * with coordinates scaled from window points to drawing-surface pixels. Motion and presses both go
 * through pointer_moved, which reads the window and drawable sizes afresh on each call, and
 * pointer_follows_resize reuses it with SDL's current pointer position.
 */
#include "shell/mouse_feed.h"

#include "frontend/mouse.h"
#include "shell/main_window.h"

#include <SDL.h>

namespace {

// The middle button and any extra buttons all become other.
TMouseButton button_of(Uint8 sdl_button) {
    if (sdl_button == SDL_BUTTON_LEFT) return TMouseButton::left;
    if (sdl_button == SDL_BUTTON_RIGHT) return TMouseButton::right;
    return TMouseButton::other;
}

void pointer_moved(SDL_Window* window, int32_t x, int32_t y) {
    int points_width = 0, points_height = 0;
    SDL_GetWindowSize(window, &points_width, &points_height);
    int32_t pixels_width = 0, pixels_height = 0;
    drawable_size(window, pixels_width, pixels_height);
    mouse_moved(points_to_pixels(x, points_width, pixels_width),
                points_to_pixels(y, points_height, pixels_height), pixels_width, pixels_height);
}

} // namespace

int32_t points_to_pixels(int32_t points, int32_t window_points, int32_t drawable_pixels) {
    // A window of no width, or one whose points equal its pixels, passes the coordinate through
    // unchanged.
    if (window_points <= 0 || window_points == drawable_pixels) return points;
    // A point at x 400 in an 800-point window drawn on 1600 pixels gives 400 * 1600 / 800 = 800;
    // the 64-bit product keeps large sizes from overflowing.
    return static_cast<int32_t>(int64_t(points) * drawable_pixels / window_points);
}

void pointer_follows_resize(SDL_Window* window) {
    // Only when the pointer is over this window.
    if (SDL_GetMouseFocus() != window) return;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    pointer_moved(window, x, y);
}

void feed_mouse_event(SDL_Window* window, const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) pointer_moved(window, event.motion.x, event.motion.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        pointer_moved(window, event.button.x, event.button.y); // a click without motion before it
        mouse_button_down(button_of(event.button.button));
    }
}
