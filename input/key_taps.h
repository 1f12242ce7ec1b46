// Key presses that come and go between two polls. A player's tap lasts longer than a tick, but a
// key sent by a program (or a very quick finger) can go down and up before the next snapshot and
// would be lost; the presses noted here are shown to the ticks one at a time, in the order they
// came, each as a press of its own.
#pragma once

#include "input/keyboard.h"

#include <cstdint>
#include <deque>

struct TKeyTaps {
    std::deque<uint8_t> pending; // scan codes of presses not yet shown, oldest first
    TKeyStates reported{};       // the snapshot handed out last
};

// A key went down (not a repeat).
void note_key_press(TKeyTaps& taps, uint8_t code);
// Turns the keys held now into the snapshot to hand out: the oldest pending press shows as down,
// after an up snapshot when its key was down in the last one.
void apply_key_taps(TKeyTaps& taps, TKeyStates& keys);
// Forgets everything, as when the window loses the keyboard.
void clear_key_taps(TKeyTaps& taps);
