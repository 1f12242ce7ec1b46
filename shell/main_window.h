// The main window "Quadrelon" with its OpenGL context.
#pragma once

#include "config/settings.h"
#include "shell/frame_pacing.h"

#include <SDL.h>

struct TMainWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullscreen_active = false; // the display mode was switched; undone at close
    TNanoseconds created = 0;       // the first frame is measured from here
};

enum class TWindowResult { ready, end };

// Creates the hidden window centred with a client of screen_width x screen_height, or full-screen
// in the settings' display mode, shows the pointer, and makes a double-buffered RGBA context of
// 32 colour and 32 depth bits current (24, then 16 depth bits when the platform has no 32).
// Every failure shows its message box first; end means the program ends without saving.
TWindowResult create_main_window(TMainWindow& main, const TGameSettings& settings, TNanoseconds now);
// Alt+Enter: full screen in the style of Quadrelon.ini (the settings' display mode in the exclusive
// style, falling back to the desktop's own mode), or back to the window as it was.
void switch_full_screen(TMainWindow& main, const TGameSettings& settings);
// Keeps the window's size, place and display in the Quadrelon.ini settings for the next start;
// a window in full screen, maximised or minimised keeps the place it had before.
void remember_window_place(SDL_Window* window);
// The client size in pixels of the drawing surface (more than the window's size in points on a
// high-DPI screen).
void drawable_size(SDL_Window* window, int32_t& width, int32_t& height);
