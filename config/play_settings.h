// The player's settings that steer play: how held keys repeat, whether leaving the window pauses
// and the text size the menus' places (and so the pointer's hits) follow. The game logic reads
// them here, never in Quadrelon.ini: they are part of the game's state, so a replay carries the
// ones it was recorded with and plays the same under anybody's settings.
#pragma once

#include "config/ini_settings.h"

#include <cstdint>
#include <string>

struct TPlaySettings {
    int32_t move_repeat_delay = 0;
    int32_t menu_repeat_delay_ms = 400;
    int32_t menu_repeat_per_second = 10;
    int32_t pause_on_focus_loss = 1;
    int32_t ui_scale = 100;
};

extern TPlaySettings play_settings;

// The play settings Quadrelon.ini gives.
TPlaySettings play_settings_of(const TIniSettings& ini);
// The first field holding a value Quadrelon.ini would refuse for its key of the same name, or empty.
std::string play_settings_problem(const TPlaySettings& play);
