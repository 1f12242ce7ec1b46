// The settings kept in Quadrelon.ini beside Quadrelon.kfg, and the one table of their keys that
// the file's reader and writer, quadrelon-setup and README follow.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

enum TFullscreenStyle : int32_t {
    fullscreen_exclusive = 0,
    fullscreen_desktop = 1,
};

constexpr int32_t window_centered = -1;

// Every value a whole number, so one table describes them all; the initialisers are the defaults.
struct TIniSettings {
    int32_t fullscreen_style = fullscreen_desktop;
    int32_t pause_on_focus_loss = 1;
    int32_t window_width = 0;  // 0: the width of Quadrelon.kfg
    int32_t window_height = 0; // 0: the height of Quadrelon.kfg
    int32_t window_x = window_centered;
    int32_t window_y = window_centered;
    int32_t window_display = 0;
    int32_t key_xray = 65;
    int32_t key_layer_fill = 66;
};

// The settings of this run from Quadrelon.ini; they take no part in the game's state.
extern TIniSettings ini_settings;

// A word the value may be written as, and the number it stands for.
struct TIniWord {
    const char* text;
    int32_t value;
};

// One key: its field, the words it takes (text null when unused), then the numbers it takes
// (none when low > high).
struct TIniKey {
    const char* name;
    int32_t TIniSettings::*field;
    std::array<TIniWord, 2> words;
    int32_t low, high;
};

extern const std::array<TIniKey, 9> ini_keys;

const TIniKey* find_ini_key(const std::string& name);
// The value text stands for: a word of the key (any case) or a number in its range.
std::optional<int32_t> parse_ini_value(const TIniKey& key, const std::string& text);
// The value as the file holds it: the key's word for it, else the number.
std::string print_ini_value(const TIniKey& key, int32_t value);
// What the key takes, for messages and help: "exclusive or desktop", "0 or 320..16384".
std::string ini_value_range(const TIniKey& key);
