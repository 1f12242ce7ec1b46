// Full-screen play: the display mode of the settings exactly, or the player's choice of a window.
#pragma once

#include "config/settings.h"

#include <SDL.h>

enum class TScreenChoice { fullscreen, windowed, end };

// The display's mode of exactly that size, colour depth and refresh rate; false when it has none.
bool find_display_mode(int display, const TGameSettings& settings, SDL_DisplayMode& mode);
// Switches the (hidden) window to the mode of the settings. When the display cannot, asks the
// player whether to play in a window; a No is answered with "Program will now close.".
TScreenChoice enter_fullscreen(SDL_Window* window, const TGameSettings& settings);
// Back to the desktop's mode, with the pointer shown.
void leave_fullscreen(SDL_Window* window);
