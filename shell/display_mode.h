// Full-screen play: the display mode of the settings, or the nearest the display has (see
// choose_display_mode), or the player's choice of a window.
#pragma once

#include "config/settings.h"

#include <SDL.h>

enum class TScreenChoice { fullscreen, windowed, end };

// The display's mode for the settings' size, colour depth and refresh rate (choose_display_mode);
// false when it has none of that size and depth.
bool find_display_mode(int display, const TGameSettings& settings, SDL_DisplayMode& mode);
// Switches the window to that mode in full screen; false, with nothing changed, when the display
// has no such mode or would not switch.
bool switch_display_mode(SDL_Window* window, const TGameSettings& settings);
// Switches the (hidden) window to that mode. When the display cannot, asks the
// player whether to play in a window; a No is answered with "Program will now close.".
TScreenChoice enter_fullscreen(SDL_Window* window, const TGameSettings& settings);
// Back to the desktop's mode, with the pointer shown. Until then a crash signal also puts the
// desktop's mode back (fatal_signals.h).
void leave_fullscreen(SDL_Window* window);
