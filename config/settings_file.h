// The configuration file Quadrelon.kfg: the settings record as flat little-endian bytes.
#pragma once

#include "base/game_folders.h"
#include "config/settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* settings_file_name = "Quadrelon.kfg";

// The bytes of the file; music_volume is always written as 0, the name cut to 20 characters.
std::vector<uint8_t> encode_settings(const TGameSettings& settings);
// The settings held by bytes, over the defaults; empty when the bytes end before the last key
// or the name's count is negative or runs past the end. Extra bytes at the end are ignored.
std::optional<TGameSettings> decode_settings(const std::vector<uint8_t>& bytes);

// The settings of the file at path, or none with the text of the box that says why: missing,
// unreadable or damaged, with what to do.
struct TSettingsRead {
    std::optional<TGameSettings> settings;
    std::string refusal;
};
TSettingsRead read_settings_file(const std::string& path);

// Fills settings from the file and resets well_preset and music_volume. A missing or
// broken file shows the message box and returns false: the program cannot go on without it.
bool load_settings(const std::string& path = config_file(settings_file_name));
// Replaces the file with settings; on failure shows the message box and the old file stays.
void save_settings(const std::string& path = config_file(settings_file_name));
