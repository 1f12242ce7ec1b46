/*
 * Builds the plain-text listings of the settings that the setup tool shows. describe_settings
 * walks the game settings under the headings Display, Sound, View, New game and Keys.
 * describe_ini_settings walks the ini key table. Every line goes through add_line, which indents
 * by two spaces and pads the name to a column of 32. Enumerated values go through text_of, so a
 * number outside its table prints as that number.
 */
#include "show_settings.h"

#include "base/cp1250.h"
#include "input/key_names.h"

#include <cstdio>

namespace {

// A file made by hand may hold any number; show it rather than index past a table.
template <size_t N> std::string text_of(const std::array<const char*, N>& texts, int64_t index) {
    // Negative values and values at or past the table's size are both rejected. For example, 7
    // against a three-entry table prints "7 (unknown)".
    if (index >= 0 && index < static_cast<int64_t>(N)) return texts[index];
    return std::to_string(index) + " (unknown)";
}

std::string number(double value) {
    char text[32];
    // %g gives at most six significant digits and drops trailing zeros. So 0.5 prints "0.5" and
    // 1234567.0 prints "1.23457e+06", which fits the 32-byte buffer.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

void add_line(std::string& out, const std::string& name, const std::string& value) {
    out += "  " + name;
    // Names shorter than 32 characters are padded so values start in one column; "fullscreen" (10
    // characters) gets 22 spaces. A name of 32 or more characters gets a single space.
    out.append(name.size() < 32 ? 32 - name.size() : 1, ' ');
    out += value + "\n";
}

} // namespace

std::string describe_settings(const TGameSettings& s) {
    std::string out = "Display\n";
    add_line(out, "screen_width", std::to_string(s.screen_width));
    add_line(out, "screen_height", std::to_string(s.screen_height));
    add_line(out, "fullscreen", text_of(no_yes_texts, s.fullscreen));
    add_line(out, "color_depth", std::to_string(s.color_depth) + " bits");
    add_line(out, "refresh_rate", std::to_string(s.refresh_rate) + " Hz");
    add_line(out, "brightness", std::to_string(s.brightness));
    add_line(out, "blocks_look", text_of(blocks_look_texts, s.blocks_look));
    out += "Sound\n";
    // Only exactly 1 reads ON; any other stored value, including an out-of-range one, reads OFF.
    add_line(out, "sound_output", s.sound_output == 1 ? "ON" : "OFF");
    add_line(out, "sound_volume", std::to_string(s.sound_volume));
    out += "View\n";
    add_line(out, "view_mode", text_of(view_mode_texts, s.view_mode));
    // One line for each of the five view modes, named by that mode's entry in view_mode_texts.
    for (int32_t mode = 0; mode < 5; ++mode)
        add_line(out, "view_param " + std::string(view_mode_texts[mode]), number(s.view_param[mode]));
    add_line(out, "show_small_well", text_of(no_yes_texts, s.show_small_well));
    add_line(out, "show_rotate_axis", text_of(no_yes_texts, s.show_rotate_axis));
    add_line(out, "slow_well_display", text_of(no_yes_texts, s.slow_well_display));
    add_line(out, "block_grid", text_of(block_grid_texts, s.block_grid));
    add_line(out, "level_coloring", text_of(no_yes_texts, s.level_coloring));
    out += "New game\n";
    add_line(out, "block_set_index", std::to_string(s.block_set_index));
    add_line(out, "starting_level", std::to_string(s.starting_level));
    add_line(out, "well (width depth height)",
             std::to_string(s.well_width) + " x " + std::to_string(s.well_depth) + " x " +
                 std::to_string(s.well_height));
    add_line(out, "well_filling", std::to_string(s.well_filling));
    add_line(out, "bonuses", text_of(no_yes_texts, s.bonuses));
    // The name is stored in CP1250 and converted for display; the quotes make leading or trailing
    // spaces visible.
    add_line(out, "player_name", "\"" + cp1250_to_utf8(s.player_name) + "\"");
    out += "Keys\n";
    // Each action's name is shown without its first four characters. A slot holding scan code 0
    // has no key and reads "(none)".
    for (int32_t slot = 0; slot < key_action_count; ++slot)
        add_line(out, key_action_names[slot] + 4, s.keys[slot] == 0 ? "(none)" : key_name(s.keys[slot]));
    // Slots past the named actions are listed only when they hold a key.
    for (int32_t slot = key_action_count; slot < key_slot_count; ++slot)
        if (s.keys[slot] != 0) add_line(out, "unused slot " + std::to_string(slot), key_name(s.keys[slot]));
    return out;
}

std::string describe_ini_settings(const TIniSettings& s) {
    std::string out = "Quadrelon.ini\n";
    // Each value is read through the key's member pointer and printed as the ini file itself would
    // write it.
    for (const TIniKey& key : ini_keys)
        add_line(out, key.name, print_ini_value(key, s.*key.field));
    return out;
}
