// What the game logic sees of the player in one processing tick: which key slots are held and
// which went down in this tick (through the keys the settings bind to them), and whether the
// pointer clicked the pause spot. The processing tick fills it before the game steps; the game
// core never reads the keyboard or the pointer itself, so a tick's input is this one record.
#pragma once

#include "config/settings.h"

#include <array>

struct TPlayerInput {
    std::array<bool, key_action_count> held{};
    std::array<bool, key_action_count> pressed{};
    bool pause_spot_clicked = false;
};

extern TPlayerInput player_input;

inline bool slot_held(TKeyAction slot) {
    return player_input.held[slot];
}
inline bool slot_pressed(TKeyAction slot) {
    return player_input.pressed[slot];
}
