// The window's keyboard: SDL's key state turned into DirectInput scan codes, read only while the
// window has the keyboard focus.
#pragma once

#include "input/key_taps.h"
#include "input/keyboard.h"

#include <SDL.h>

class TSdlKeyboard : public TKeySource {
  public:
    // Watches the window's key events from now on, so that presses shorter than a tick count.
    explicit TSdlKeyboard(SDL_Window* window);
    ~TSdlKeyboard() override;
    TSdlKeyboard(const TSdlKeyboard&) = delete;
    TSdlKeyboard& operator=(const TSdlKeyboard&) = delete;

    // The keys down as of the window's last event pump; all keys up while another window has
    // the focus, so nothing stays stuck when the player switches away. Print Screen is never
    // down: it belongs to the window's screenshot. A press that went up again before this read
    // still shows once. Enter pressed with Alt belongs to the window (full screen or not): the
    // game does not see it until it has been released. Never fails.
    bool read(TKeyStates& keys) override;

  private:
    static int watch_event(void* keyboard, SDL_Event* event);

    SDL_Window* window;
    TKeyTaps taps;
    bool enter_for_window = false; // went down with Alt, still held
};

// The DirectInput scan code of the key, 0 for a key that has none.
uint8_t dik_from_sdl_scancode(SDL_Scancode scancode);
