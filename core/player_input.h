// What the game logic sees of the player in one processing tick: which key slots are held, which
// went down in this tick and how many ticks in a row each has been held (through the keys the
// settings bind to them; with camera_relative_moves, the slots that act as the player sees the
// well), and whether the pointer clicked the pause spot. The processing tick fills it before the game steps;
// the game core never reads the keyboard or the pointer itself, so a tick's input is this one record.
#pragma once

#include "config/settings.h"

#include <array>

struct TPlayerInput {
    std::array<bool, key_action_count> held{};
    std::array<bool, key_action_count> pressed{};
    std::array<int32_t, key_action_count> held_ticks{}; // 1 in the tick of the press, 0 when up
    bool pause_spot_clicked = false;
    bool operator==(const TPlayerInput&) const = default;
};

extern TPlayerInput player_input;

inline bool slot_held(TKeyAction slot) {
    return player_input.held[slot];
}
inline bool slot_pressed(TKeyAction slot) {
    return player_input.pressed[slot];
}
inline int32_t slot_held_ticks(TKeyAction slot) {
    return player_input.held_ticks[slot];
}
