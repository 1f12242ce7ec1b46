// The window's gamepads: every game controller SDL knows (its mapping database, and more from
// SDL_GAMECONTROLLERCONFIG), opened when plugged in and closed when pulled out, read as one pad.
#pragma once

#include "input/gamepad.h"
#include "input/key_taps.h"

#include <SDL.h>

#include <vector>

class TSdlPads : public TPadSource {
  public:
    // Starts SDL's game controllers, opens those plugged in now and watches for pads that come and
    // go and for button presses shorter than a tick. Without the subsystem there are no pads.
    explicit TSdlPads(SDL_Window* window);
    ~TSdlPads() override;
    TSdlPads(const TSdlPads&) = delete;
    TSdlPads& operator=(const TSdlPads&) = delete;

    // The pads as of the window's last event pump: a button down on any pad, each axis at the pad
    // that pushes it furthest. All up while another window has the keyboard, as the keyboard is. A
    // press that went up again before this read still shows once. Never fails.
    bool read(TPadState& state) override;
    int32_t open_pads() const { return static_cast<int32_t>(pads.size()); }

  private:
    static int watch_event(void* pads, SDL_Event* event);
    void open_new_pads();
    void close_pulled_pads();

    SDL_Window* window;
    bool started = false;
    bool plugging_changed = true; // a pad came or went since the last read
    std::vector<SDL_GameController*> pads;
    TKeyTaps taps; // by TPadControl
};

// The pad control of SDL's game-controller button; pad_none for one the game does not use.
int32_t pad_control_from_sdl_button(int32_t button);
