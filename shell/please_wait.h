// The small borderless window that says "Wait a moment..." while the game loads.
#pragma once

struct SDL_Window;

// Shown centred and on top, painted before it returns; null when the window system refuses it,
// which only costs the notice.
SDL_Window* show_please_wait();
void close_please_wait(SDL_Window* window);
