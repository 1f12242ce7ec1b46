// The polled keyboard: one snapshot per processing tick, queried by DirectInput scan code
// (1 Esc, 28 Enter, 42 Left Shift, 184 Right Alt, 200 Up ...).
#pragma once

#include <array>
#include <cstdint>

using TKeyStates = std::array<bool, 256>;

// Where snapshots come from: the window's keyboard, or a script in tests and the headless runner.
class TKeySource {
  public:
    virtual ~TKeySource() = default;
    // Fills keys with the keys down now; false when the keyboard cannot be read.
    virtual bool read(TKeyStates& keys) = 0;
};

struct TKeyboard {
    TKeyStates last{};     // taken by the last poll
    TKeyStates previous{}; // taken by the poll before it
    std::array<int32_t, 256> held_polls{}; // polls in a row, the last included, that found the key down
    TKeySource* source = nullptr;
};

extern TKeyboard keyboard;

void set_key_source(TKeySource* source);

// Resets the keyboard and the pads.
int32_t initialize_keyboard();
// Copies the last snapshot to the previous one and reads the keyboard into the last one; polls the
// pads too and adds the keys their key feed gives.
// When the read fails twice the last snapshot keeps its content: no new presses, held keys stay held.
int32_t poll_keyboard();
bool key_held(int32_t code);    // down in the last snapshot
bool key_pressed(int32_t code); // down in the last snapshot and up in the previous one
// Polls in a row the key has been down, the last included: 1 in the poll of its press, 0 when up.
int32_t key_held_ticks(int32_t code);
// Held, and one of its repeats falls due in this poll (polls are processing ticks, 60 a second):
// the first comes delay_ms after the press (at the first tick at or after it), then per_second a
// second, timed from the press so that any rate keeps its average exactly. per_second 0: never.
bool key_repeated(int32_t code, int32_t delay_ms, int32_t per_second);
