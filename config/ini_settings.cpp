#include "config/ini_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <strings.h>

TIniSettings ini_settings;

// clang-format off
const std::array<TIniKey, 9> ini_keys = {{
    {"fullscreen_style",    &TIniSettings::fullscreen_style,    {{{"exclusive", fullscreen_exclusive}, {"desktop", fullscreen_desktop}}}, 1, 0},
    {"pause_on_focus_loss", &TIniSettings::pause_on_focus_loss, {{{"no", 0}, {"yes", 1}}},                 1, 0},
    {"window_width",        &TIniSettings::window_width,        {{{"0", 0}, {nullptr, 0}}},                320, 16384},
    {"window_height",       &TIniSettings::window_height,       {{{"0", 0}, {nullptr, 0}}},                200, 16384},
    {"window_x",            &TIniSettings::window_x,            {{{"centered", window_centered}, {nullptr, 0}}}, 0, 16384},
    {"window_y",            &TIniSettings::window_y,            {{{"centered", window_centered}, {nullptr, 0}}}, 0, 16384},
    {"window_display",      &TIniSettings::window_display,      {{{nullptr, 0}, {nullptr, 0}}},            0, 63},
    {"key_xray", &TIniSettings::key_xray, {}, 1, 255},
    {"key_layer_fill", &TIniSettings::key_layer_fill, {}, 1, 255},
}};
// clang-format on

const TIniKey* find_ini_key(const std::string& name) {
    auto found =
        std::find_if(ini_keys.begin(), ini_keys.end(), [&](const TIniKey& key) { return name == key.name; });
    return found == ini_keys.end() ? nullptr : &*found;
}

std::optional<int32_t> parse_ini_value(const TIniKey& key, const std::string& text) {
    for (const TIniWord& word : key.words)
        if (word.text && strcasecmp(word.text, text.c_str()) == 0) return word.value;
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < key.low || value > key.high) return std::nullopt;
    return value;
}

std::string print_ini_value(const TIniKey& key, int32_t value) {
    for (const TIniWord& word : key.words)
        if (word.text && word.value == value) return word.text;
    return std::to_string(value);
}

std::string ini_value_range(const TIniKey& key) {
    std::string text;
    for (const TIniWord& word : key.words)
        if (word.text) text += (text.empty() ? "" : " or ") + std::string(word.text);
    if (key.low <= key.high)
        text += (text.empty() ? "" : " or ") + std::to_string(key.low) + ".." + std::to_string(key.high);
    return text;
}
