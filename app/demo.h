// The demo of the idle title screen: after demo_after_seconds without a key, a click or a pad
// control, a game with the player's well settings plays with the bot at the player input record.
// Any key, click or pad button brings the title back as it was; that input does nothing else. A
// demo is never recorded or scored and saves nothing: the title's whole state comes back.
#pragma once

#include "bot/bot.h"

#include <array>
#include <cstdint>
#include <vector>

struct TDemo {
    uint64_t idle_ticks = 0; // title ticks in a row without input
    bool running = false;
    std::vector<uint8_t> title; // the state it came from
    TBot bot;
    std::array<int32_t, key_action_count> held_ticks{};
};

bool demo_running();
// After the tick has read its input: counts a tick without input; while a demo plays, the bot's
// keys become the player input. True when an input ended the demo instead: the title is back and
// the tick does nothing more.
bool take_demo_input();
// At the end of every tick: starts the demo when the title has been idle long enough; ends a demo
// whose game ended or paused.
void demo_tick_end();
// The title comes back as it was when the demo started.
void end_demo();
