// The command line of quadrelon-setup, checked whole before any file is touched.
#pragma once

#include "config/ini_settings.h"
#include "config/settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The changes asked for; an empty field leaves the setting as it is.
struct TSettingChanges {
    std::optional<int32_t> screen_width, screen_height, color_depth, refresh_rate;
    std::optional<uint8_t> fullscreen;
    std::optional<int32_t> sound_output, sound_volume;
    std::vector<std::pair<int32_t, uint8_t>> keys; // slot, scan code; later ones win
};

struct TSetupRequest {
    std::optional<std::string> game_dir;
    bool help = false;
    bool version = false;
    bool defaults = false;
    bool show = false;
    TSettingChanges changes;                                     // of Quadrelon.kfg
    std::vector<std::pair<const TIniKey*, int32_t>> ini_changes; // of Quadrelon.ini; later ones win
    bool changes_anything() const;                               // of Quadrelon.kfg
};

// The request, or the reason it is refused in `error`.
std::optional<TSetupRequest> parse_setup_options(const std::vector<std::string>& args, std::string& error);

void apply_changes(const TSettingChanges& changes, TGameSettings& settings);
void apply_ini_changes(const TSetupRequest& request, TIniSettings& settings);

std::string setup_usage();
