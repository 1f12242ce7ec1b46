// Key presses that come and go between two polls. A player's tap lasts longer than a tick, but a
// key sent by a program (or a very quick finger) can go down and up before the next snapshot and
// would be lost; each press noted here is shown to the ticks as one press of its own.
#pragma once

#include "input/keyboard.h"

#include <array>
#include <cstdint>

struct TKeyTaps {
    std::array<uint8_t, 256> pending{}; // presses not yet shown, by scan code
    TKeyStates reported{};              // the snapshot handed out last
};

// A key went down (not a repeat).
void note_key_press(TKeyTaps& taps, uint8_t code);
// Turns the keys held now into the snapshot to hand out: a pending press shows as down for one
// snapshot, with an up snapshot between two presses of the same key.
void apply_key_taps(TKeyTaps& taps, TKeyStates& keys);
// Forgets everything, as when the window loses the keyboard.
void clear_key_taps(TKeyTaps& taps);
