// The main window's mouse events to the pointer on the virtual screen and the click latches.
#pragma once

#include <cstdint>

struct SDL_Window;
union SDL_Event;

// A pointer coordinate in window points as a pixel of the drawing surface; the two differ on a
// high-DPI screen, and the virtual screen must match what is drawn.
int32_t points_to_pixels(int32_t points, int32_t window_points, int32_t drawable_pixels);
// After the window changed size, the pointer where it stands on the new layout; without motion
// the menus would still see it where the old layout put it.
void pointer_follows_resize(SDL_Window* window);
// Motion moves the pointer, a press latches its button; the wheel and releases do nothing.
void feed_mouse_event(SDL_Window* window, const SDL_Event& event);
