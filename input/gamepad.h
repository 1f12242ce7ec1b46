// The polled gamepads: one snapshot per processing tick of all pads together (a button is down
// when it is down on any pad), read with the keyboard. In play the pad controls work the key slots
// they are bound to; in menus the key feed turns them into keys of the keyboard snapshot, so menus
// take a pad as they take the keyboard.
#pragma once

#include "base/pad_codes.h"
#include "input/keyboard.h"

#include <array>
#include <cstdint>

// The kind of pad, by what its buttons are labelled.
enum TPadFamily : int32_t {
    pad_family_other = 0, // SDL's words: A, B, BACK, START...
    pad_family_xbox_360,
    pad_family_xbox_one,
    pad_family_ps3,
    pad_family_ps4,
    pad_family_ps5,
    pad_family_nintendo,
};

struct TPadState {
    std::array<bool, pad_button_count> buttons{}; // by TPadControl; [pad_none] unused
    std::array<int16_t, pad_axis_count> axes{};   // by TPadAxis, SDL's ranges
    int32_t connected = 0;                        // pads plugged in
    int32_t family = pad_family_other;            // of the first of them
};

// Where pad snapshots come from: the window's game controllers, or a script.
class TPadSource {
  public:
    virtual ~TPadSource() = default;
    // Fills state with the pads as they are now; false when they cannot be read.
    virtual bool read(TPadState& state) = 0;
};

using TPadControls = std::array<bool, pad_control_count>; // held, by TPadControl
// The scan code each control holds down in the keyboard snapshot; 0: none.
using TPadKeyFeed = std::array<uint8_t, pad_control_count>;

struct TGamepad {
    TPadControls last{};     // taken by the last poll
    TPadControls previous{}; // taken by the poll before it
    TPadKeyFeed key_feed{};
    TPadControls feed_blocked{}; // held when the feed changed their key: no key until released
    std::array<int32_t, pad_control_count> held_polls{}; // polls in a row each control was held
    TPadSource* source = nullptr;
    int32_t connected = 0; // as of the last poll, for texts that name pad controls
    int32_t family = pad_family_other;
};

extern TGamepad gamepad;

void set_pad_source(TPadSource* source);
// A control held while its key changes (Start from Enter on the title to Escape in play) gives
// no key until it is released, so a change of screen never makes a press of its own.
void set_pad_key_feed(const TPadKeyFeed& feed);

// The controls a snapshot holds: its buttons, a trigger pulled past the dead zone, and the left
// stick pushed past it as the d-pad (up is negative y).
TPadControls pad_controls(const TPadState& state, int32_t dead_zone);
// Copies the last controls to the previous ones and reads the pads (with Quadrelon.ini's dead
// zone) into the last; with no source or a failed read every control is up.
void poll_gamepad();
// Holds down in keys the key the feed gives each held control.
void add_pad_keys(TKeyStates& keys);
bool pad_held(int32_t control);    // held in the last poll
bool pad_pressed(int32_t control); // held in the last poll and not in the one before
int32_t pad_held_ticks(int32_t control); // polls in a row up to the last it has been held; 0: up
