// The runner's script: one event a line, "TICK down|up|press KEY", "TICK move X Y",
// "TICK click left|right", "TICK pad down|up|press BUTTON", "TICK pad axis NAME VALUE", "TICK leave"
// (the player switches to another window); "#" starts a comment.
#pragma once

#include "frontend/mouse.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TSimAction { key_down, key_up, move, click, pad_down, pad_up, pad_axis, leave };

struct TSimEvent {
    int32_t tick = 0;
    TSimAction action = TSimAction::key_down;
    int32_t key = 0;      // key_down, key_up
    int32_t x = 0, y = 0; // move: client pixels of an 800 x 600 client
    TMouseButton button = TMouseButton::left;
    int32_t pad_button = 0; // pad_down, pad_up: a TPadControl among the buttons
    int32_t pad_axis = 0;   // pad_axis: a TPadAxis and where it stands
    int32_t pad_value = 0;
};

constexpr int32_t sim_client_width = 800, sim_client_height = 600;

struct TSimScript {
    // Ordered by tick; within a tick the releases of the previous tick's presses come first,
    // then the lines in file order.
    std::vector<TSimEvent> events;
    std::string error; // "line N: ..." when the script is refused
};

TSimScript parse_script(const std::string& text);
