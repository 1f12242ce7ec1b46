// While the display mode is switched, a crash (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) puts the
// desktop's mode back before the program dies, so the player is not left at the game's mode.
#pragma once

#include <SDL.h>

void restore_display_on_crash(SDL_Window* window);
// Back to the handling the signals had before.
void stop_restoring_display_on_crash();
