// The window's keyboard: SDL's key state turned into DirectInput scan codes, read only while the
// window has the keyboard focus.
#pragma once

#include "input/keyboard.h"

#include <SDL.h>

class TSdlKeyboard : public TKeySource {
  public:
    explicit TSdlKeyboard(SDL_Window* window) : window(window) {}

    // The keys down as of the window's last event pump; all keys up while another window has
    // the focus, so nothing stays stuck when the player switches away. Print Screen is never
    // down: it belongs to the window's screenshot. Never fails.
    bool read(TKeyStates& keys) override;

  private:
    SDL_Window* window;
};

// The DirectInput scan code of the key, 0 for a key that has none.
uint8_t dik_from_sdl_scancode(SDL_Scancode scancode);
