/*
 * Holds this run's ini_settings and the key table that gives, for each Quadrelon.ini key, the
 * field it fills, the words it takes and its numeric range. Parsing, printing, the range text and
 * set_ini_setting all read the same rows. As a result, a value the program sets is one the reader
 * accepts, and a printed value parses back to itself. A row takes numbers only when low <= high;
 * rows with 1, 0 take only their words.
 */
#include "config/ini_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <strings.h>

// Holds the struct's initialisers, which are the defaults, until load_ini_settings copies the
// file's values over it.
TIniSettings ini_settings;

namespace {

// Every control but Start, which stays with the pause menu.
// clang-format off
constexpr std::array<TIniWord, 14> pad_words = {{
    {"none", pad_none}, {"a", pad_a}, {"b", pad_b}, {"x", pad_x}, {"y", pad_y}, {"back", pad_back},
    {"dpup", pad_dpup}, {"dpdown", pad_dpdown}, {"dpleft", pad_dpleft}, {"dpright", pad_dpright},
    {"leftshoulder", pad_leftshoulder}, {"rightshoulder", pad_rightshoulder},
    {"lefttrigger", pad_lefttrigger}, {"righttrigger", pad_righttrigger},
}};
// clang-format on

} // namespace

// clang-format off
const std::array<TIniKey, 52> ini_keys = {{
    {"fullscreen_style",    &TIniSettings::fullscreen_style,    {{{"exclusive", fullscreen_exclusive}, {"desktop", fullscreen_desktop}}}, 1, 0},
    {"pause_on_focus_loss", &TIniSettings::pause_on_focus_loss, {{{"no", 0}, {"yes", 1}}},                 1, 0},
    {"window_width",        &TIniSettings::window_width,        {{{"0", 0}, {nullptr, 0}}},                320, 16384},
    {"window_height",       &TIniSettings::window_height,       {{{"0", 0}, {nullptr, 0}}},                200, 16384},
    {"window_x",            &TIniSettings::window_x,            {{{"centered", window_centered}, {nullptr, 0}}}, 0, 16384},
    {"window_y",            &TIniSettings::window_y,            {{{"centered", window_centered}, {nullptr, 0}}}, 0, 16384},
    {"window_display",      &TIniSettings::window_display,      {{{nullptr, 0}, {nullptr, 0}}},            0, 63},
    {"pad_dead_zone",       &TIniSettings::pad_dead_zone,       {},                                       0, 32000},
    {"pad_move_up", &TIniSettings::pad_move_up, pad_words, 1, 0},
    {"pad_move_down", &TIniSettings::pad_move_down, pad_words, 1, 0},
    {"pad_move_left", &TIniSettings::pad_move_left, pad_words, 1, 0},
    {"pad_move_right", &TIniSettings::pad_move_right, pad_words, 1, 0},
    {"pad_turn_vertical_a", &TIniSettings::pad_turn_vertical_a, pad_words, 1, 0},
    {"pad_turn_vertical_b", &TIniSettings::pad_turn_vertical_b, pad_words, 1, 0},
    {"pad_turn_width_a", &TIniSettings::pad_turn_width_a, pad_words, 1, 0},
    {"pad_turn_width_b", &TIniSettings::pad_turn_width_b, pad_words, 1, 0},
    {"pad_turn_depth_a", &TIniSettings::pad_turn_depth_a, pad_words, 1, 0},
    {"pad_turn_depth_b", &TIniSettings::pad_turn_depth_b, pad_words, 1, 0},
    {"pad_drop", &TIniSettings::pad_drop, pad_words, 1, 0},
    {"pad_fall_faster", &TIniSettings::pad_fall_faster, pad_words, 1, 0},
    {"pad_turn_modifier", &TIniSettings::pad_turn_modifier, pad_words, 1, 0},
    {"pad_view_minus", &TIniSettings::pad_view_minus, pad_words, 1, 0},
    {"pad_view_plus", &TIniSettings::pad_view_plus, pad_words, 1, 0},
    {"pad_view_reset", &TIniSettings::pad_view_reset, pad_words, 1, 0},
    {"pad_view_tilt", &TIniSettings::pad_view_tilt, pad_words, 1, 0},
    {"pad_next_view", &TIniSettings::pad_next_view, pad_words, 1, 0},
    {"pad_toggle_small_well", &TIniSettings::pad_toggle_small_well, pad_words, 1, 0},
    {"pad_toggle_rotate_axis", &TIniSettings::pad_toggle_rotate_axis, pad_words, 1, 0},
    {"pad_toggle_slow_display", &TIniSettings::pad_toggle_slow_display, pad_words, 1, 0},
    {"pad_cycle_block_grid", &TIniSettings::pad_cycle_block_grid, pad_words, 1, 0},
    {"pad_toggle_level_coloring", &TIniSettings::pad_toggle_level_coloring, pad_words, 1, 0},
    {"key_xray", &TIniSettings::key_xray, {}, 1, 255},
    {"key_layer_fill", &TIniSettings::key_layer_fill, {}, 1, 255},
    {"xray",                &TIniSettings::xray,                {{{"no", 0}, {"yes", 1}}},                 1, 0},
    {"layer_fill",          &TIniSettings::layer_fill,          {{{"no", 0}, {"yes", 1}}},                 1, 0},
    {"menu_repeat_delay_ms",   &TIniSettings::menu_repeat_delay_ms,   {{{nullptr, 0}, {nullptr, 0}}},      0, 2000},
    {"menu_repeat_per_second", &TIniSettings::menu_repeat_per_second, {{{nullptr, 0}, {nullptr, 0}}},      0, 60},
    {"move_repeat_delay",      &TIniSettings::move_repeat_delay,      {{{nullptr, 0}, {nullptr, 0}}},      0, 60},
    {"camera_relative_moves",  &TIniSettings::camera_relative_moves,  {{{"no", 0}, {"yes", 1}}},           1, 0},
    {"pad_xray", &TIniSettings::pad_xray, pad_words, 1, 0},
    {"pad_layer_fill", &TIniSettings::pad_layer_fill, pad_words, 1, 0},
    {"lesson_steps_done", &TIniSettings::lesson_steps_done, {}, 0, 255},
    {"turn_preview",           &TIniSettings::turn_preview,           {{{"no", 0}, {"yes", 1}}},           1, 0},
    {"piece_look",             &TIniSettings::piece_look,             {{{"wire", piece_look_wire}, {"glass", piece_look_glass}, {"solid", piece_look_solid}}}, 1, 0},
    {"demo_after_seconds",     &TIniSettings::demo_after_seconds,     {{{nullptr, 0}, {nullptr, 0}}},      0, 3600},
    {"key_hint", &TIniSettings::key_hint, {}, 1, 255},
    {"pad_hint", &TIniSettings::pad_hint, pad_words, 1, 0},
    {"colour_palette",         &TIniSettings::colour_palette,         {{{"design", palette_design}, {"red_green", palette_red_green}, {"blue_yellow", palette_blue_yellow}, {"high_contrast", palette_high_contrast}}}, 1, 0},
    {"layer_marks",            &TIniSettings::layer_marks,            {{{"no", 0}, {"yes", 1}}},           1, 0},
    {"reduce_motion",          &TIniSettings::reduce_motion,          {{{"no", 0}, {"yes", 1}}},           1, 0},
    {"ui_scale",               &TIniSettings::ui_scale,               {{{"100", 100}, {"125", 125}, {"150", 150}, {"200", 200}}}, 1, 0},
    {"race_best",              &TIniSettings::race_best,              {{{"no", 0}, {"yes", 1}}},           0, 1},
}};
// clang-format on

const std::array<int32_t TIniSettings::*, key_action_count> pad_binding_fields = {
    &TIniSettings::pad_move_up,
    &TIniSettings::pad_move_down,
    &TIniSettings::pad_move_left,
    &TIniSettings::pad_move_right,
    &TIniSettings::pad_turn_vertical_a,
    &TIniSettings::pad_turn_vertical_b,
    &TIniSettings::pad_turn_width_a,
    &TIniSettings::pad_turn_width_b,
    &TIniSettings::pad_turn_depth_a,
    &TIniSettings::pad_turn_depth_b,
    &TIniSettings::pad_drop,
    &TIniSettings::pad_fall_faster,
    &TIniSettings::pad_turn_modifier,
    &TIniSettings::pad_view_minus,
    &TIniSettings::pad_view_plus,
    &TIniSettings::pad_view_reset,
    &TIniSettings::pad_view_tilt,
    &TIniSettings::pad_next_view,
    &TIniSettings::pad_toggle_small_well,
    &TIniSettings::pad_toggle_rotate_axis,
    &TIniSettings::pad_toggle_slow_display,
    &TIniSettings::pad_cycle_block_grid,
    &TIniSettings::pad_toggle_level_coloring,
};

// A linear search with an exact, case-sensitive name match. An unknown name gives null, which
// read_line treats as a line to keep as it is.
const TIniKey* find_ini_key(const std::string& name) {
    auto found =
        std::find_if(ini_keys.begin(), ini_keys.end(), [&](const TIniKey& key) { return name == key.name; });
    return found == ini_keys.end() ? nullptr : &*found;
}

std::optional<int32_t> parse_ini_value(const TIniKey& key, const std::string& text) {
    // Words are tried before numbers. window_width's word "0" gives 0 even though 0 lies below its
    // range of 320..16384, and "YES" for xray gives 1 because the match ignores case.
    for (const TIniWord& word : key.words)
        if (word.text && std::strlen(word.text) == text.size() && strcasecmp(word.text, text.c_str()) == 0)
            return word.value; // the length first: a NUL in text must not end the word early
    int32_t value = 0;
    // from_chars takes only an optional minus sign and digits, with no plus sign or spaces. A
    // number too large for int32_t ends in an error, and trailing text such as "12px" leaves end
    // short; both give nullopt.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // For example, pad_dead_zone "40000" parses but exceeds 32000 and is refused. A key whose low
    // exceeds its high refuses every number here, as ui_scale does with "110".
    if (value < key.low || value > key.high) return std::nullopt;
    return value;
}

bool set_ini_setting(int32_t TIniSettings::*field, int32_t value) {
    // The row is found by its field pointer, and a field with no row is refused. The value is
    // taken when it lies in the numeric range or equals any word's value, which are exactly the
    // values parse_ini_value accepts for some text.
    for (const TIniKey& key : ini_keys) {
        if (key.field != field) continue;
        // For example, window_x = -1 is taken through the word centered even though its range
        // starts at 0, while ui_scale = 110 is refused.
        bool taken = value >= key.low && value <= key.high;
        for (const TIniWord& word : key.words)
            taken |= word.text && word.value == value;
        if (taken) ini_settings.*field = value;
        return taken;
    }
    return false;
}

void flip_ini_setting(int32_t TIniSettings::*field) {
    // Any nonzero value becomes 0 and 0 becomes 1. The change goes through set_ini_setting, so a
    // key that does not take the new value keeps its old one.
    set_ini_setting(field, ini_settings.*field ? 0 : 1);
}

std::string print_ini_value(const TIniKey& key, int32_t value) {
    // The first word with this value wins. race_best takes both no/yes and 0..1, so it writes 1 as
    // "yes". A value with no word, such as a window width of 800, prints as digits.
    for (const TIniWord& word : key.words)
        if (word.text && word.value == value) return word.text;
    return std::to_string(value);
}

std::string ini_value_range(const TIniKey& key) {
    std::string text;
    // Words come in table order, joined by " or ", followed by the range when the key has one.
    // pad_dead_zone gives "0..32000", and pad_move_up gives its fourteen words and no range.
    for (const TIniWord& word : key.words)
        if (word.text) text += (text.empty() ? "" : " or ") + std::string(word.text);
    if (key.low <= key.high)
        text += (text.empty() ? "" : " or ") + std::to_string(key.low) + ".." + std::to_string(key.high);
    return text;
}
