/*
 * Checks a restored front-end state field by field. Each helper returns the name of the first
 * field outside its range, or an empty string. The ranges are the ones the front end indexes and
 * loops with: table sizes from the settings and presets, item and letter counts, text lengths and
 * tick limits. front_state_problem runs every helper and reports the first name found, in a fixed
 * order: the settings first, then the front end's record, and the message lines last.
 */
#include "frontend/front_state_check.h"

#include "core/game_setup.h"
#include "core/state_check.h"
#include "frontend/front_state_fields.h"

#include <algorithm>

namespace {

// Limits for fields that no table bounds: counters, screen sides, pointer and scroll positions,
// text lengths and list sizes.
constexpr int32_t largest_count = 1 << 30;
constexpr int32_t largest_screen_side = 16384;
constexpr int32_t largest_pointer_reach = 100'000;
constexpr size_t longest_text = 255;
constexpr size_t longest_high_score_name = 60;
constexpr size_t most_menu_items = 100;
constexpr size_t most_scroll_lines = 1000;
constexpr size_t most_letters = 64;
constexpr int32_t slowest_camera = 1000;
constexpr uint8_t last_move_scene = 6, last_turn_scene = 4, last_colour_scene = 5;

// Inclusive at both ends. Widening to int64_t lets a uint8_t or int32_t field, and bounds such as
// count - 1, compare without wrapping.
bool within(int64_t value, int64_t low, int64_t high) {
    return value >= low && value <= high;
}

// A uint8_t used as a flag may hold only 0 or 1.
bool flag(uint8_t value) {
    return value <= 1;
}

std::string settings_choice_problem(const TGameSettings& s) {
    if (!within(s.screen_width, 0, largest_screen_side)) return "settings.screen_width";
    if (!within(s.screen_height, 0, largest_screen_side)) return "settings.screen_height";
    if (!within(s.sound_output, 0, 255)) return "settings.sound_output";
    if (!within(s.sound_volume, 0, 255)) return "settings.sound_volume";
    if (!within(s.music_volume, 0, 255)) return "settings.music_volume";
    if (!within(s.blocks_look, 0, static_cast<int64_t>(blocks_look_texts.size()) - 1))
        return "settings.blocks_look";
    if (!within(s.view_mode, 0, static_cast<int64_t>(view_mode_texts.size()) - 1))
        return "settings.view_mode";
    // The negated in-range test also refuses a value for which both comparisons are false, and
    // each mode is checked against its own bounds.
    for (size_t mode = 0; mode < s.view_param.size(); ++mode)
        if (!(s.view_param[mode] >= view_param_rules[mode].low &&
              s.view_param[mode] <= view_param_rules[mode].high))
            return "settings.view_param";
    if (!flag(s.show_small_well)) return "settings.show_small_well";
    if (!flag(s.show_rotate_axis)) return "settings.show_rotate_axis";
    if (!flag(s.slow_well_display)) return "settings.slow_well_display";
    if (s.block_grid >= block_grid_texts.size()) return "settings.block_grid";
    if (!flag(s.level_coloring)) return "settings.level_coloring";
    if (!flag(s.bonuses)) return "settings.bonuses";
    return "";
}

// The game's own settings: a restored game was started with them, so within the menus' choices.
std::string settings_game_problem(const TGameSettings& s, const TGame& state) {
    const int64_t names = static_cast<int64_t>(state.block_set_names.size());
    // With no block set names, only index 0 passes, because the upper bound never drops below 0.
    if (!within(s.block_set_index, 0, std::max<int64_t>(names - 1, 0))) return "settings.block_set_index";
    if (!within(s.starting_level, 1, 20)) return "settings.starting_level";
    if (!within(s.well_width, narrowest_well, widest_well)) return "settings.well_width";
    if (!within(s.well_depth, narrowest_well, widest_well)) return "settings.well_depth";
    if (!within(s.well_height, lowest_well, highest_well)) return "settings.well_height";
    // The filling must leave at least four layers free: a well 12 high accepts a filling of 0 to
    // 8.
    if (!within(s.well_filling, 0, s.well_height - 4)) return "settings.well_filling";
    if (s.player_name.size() > static_cast<size_t>(player_name_max)) return "settings.player_name";
    return "";
}

std::string high_scores_problem(const TFrontEnd& f) {
    for (const THighScoreEntry& entry : f.high_scores) {
        // Windows-1250 stores one byte per character, so the byte length is the character count.
        if (entry.entry_name.size() > longest_high_score_name) return "front.high_scores.entry_name";
        if (entry.entry_score < 0) return "front.high_scores.entry_score";
    }
    if (!within(f.name_entry_ticks, 0, largest_count)) return "front.name_entry_ticks";
    // -1 means no entry is highlighted; any other value must be an index into the ten-entry table.
    if (!within(f.highlighted_high_score, -1, high_score_count - 1)) return "front.highlighted_high_score";
    return "";
}

std::string title_problem(const TFrontEnd& f) {
    if (!within(f.well_preset, 0, static_cast<int64_t>(well_presets.size()) - 1)) return "front.well_preset";
    if (f.menu_message.size() > longest_text) return "front.menu_message";
    if (!within(f.menu_message_ticks, 0, largest_count)) return "front.menu_message_ticks";
    if (!within(f.camera_smoothing, 0, slowest_camera)) return "front.camera_smoothing";
    if (!within(f.projection_kind, 1, 3)) return "front.projection_kind";
    if (!within(f.controls_awaited, -1, key_action_count - 1)) return "front.controls_awaited";
    if (f.controls_note.size() > longest_text) return "front.controls_note";
    return "";
}

std::string menu_problem(const TFrontEnd& f) {
    if (f.menu_items.size() > most_menu_items) return "front.menu_items";
    for (const TMenuItem& item : f.menu_items)
        if (item.text.size() > longest_text) return "front.menu_items.text";
    const int64_t count = static_cast<int64_t>(f.menu_items.size());
    // menu_item_count may be below the number of stored items but not above it. The selection and
    // the back item must then fall among the first menu_item_count items or be -1, so with two
    // items in use, both range from -1 to 1.
    if (!within(f.menu_item_count, 0, count)) return "front.menu_item_count";
    if (!within(f.menu_selection, -1, f.menu_item_count - 1)) return "front.menu_selection";
    if (!within(f.menu_back_item, -1, f.menu_item_count - 1)) return "front.menu_back_item";
    // All four pointer coordinates are reported under the one name front.menu_mouse_x.
    for (int32_t value : {f.last_menu_mouse_x, f.last_menu_mouse_y, f.menu_mouse_x, f.menu_mouse_y})
        if (!within(value, -largest_pointer_reach, largest_pointer_reach)) return "front.menu_mouse_x";
    return "";
}

std::string scroll_problem(const TFrontEnd& f) {
    if (f.scroll_lines.size() > most_scroll_lines) return "front.scroll_lines";
    for (const TScrollLine& line : f.scroll_lines)
        if (line.text.size() > longest_text) return "front.scroll_lines.text";
    // These seven scroll fields share one bound and the one name front.scroll_x.
    for (int32_t value : {f.scroll_x, f.scroll_top, f.scroll_bottom, f.scroll_spacing, f.scroll_size,
                          f.scroll_start, f.scroll_end})
        if (!within(value, -largest_pointer_reach, largest_pointer_reach)) return "front.scroll_x";
    return "";
}

std::string logo_problem(const TFrontEnd& f) {
    const size_t letters = f.letter_poses.size();
    // The four logo vectors describe the same letters, so they must all have the same length, at
    // most 64.
    if (letters > most_letters || f.letter_targets.size() != letters ||
        f.letter_colour_targets.size() != letters || f.letter_colours.size() != letters)
        return "front.letter_poses";
    if (f.move_scene > last_move_scene) return "front.move_scene";
    if (f.turn_scene > last_turn_scene) return "front.turn_scene";
    if (f.colour_scene > last_colour_scene) return "front.colour_scene";
    // The timer and the counters may be negative, but must stay within plus or minus 2^30.
    for (int32_t value : {f.scene_timer, f.move_counter, f.turn_counter, f.colour_counter})
        if (!within(value, -largest_count, largest_count)) return "front.scene_timer";
    return "";
}

std::string message_lines_problem(const TMessageLines& lines) {
    if (lines.message_text.size() > longest_text) return "message_lines.message_text";
    if (!within(lines.message_ticks, 0, message_duration)) return "message_lines.message_ticks";
    if (lines.message_low_text.size() > longest_text) return "message_lines.message_low_text";
    if (!within(lines.message_low_ticks, 0, message_duration)) return "message_lines.message_low_ticks";
    return "";
}

} // namespace

std::string front_state_problem(const TGameSettings& s, const TFrontEnd& f, const TMessageLines& lines,
                                const TGame& state) {
    // Every check is evaluated when the list is built, before any result is looked at; the loop
    // then returns the first non-empty name in this order.
    for (const std::string& problem :
         {settings_choice_problem(s), settings_game_problem(s, state), first_wild_real(s, "settings"),
          high_scores_problem(f), title_problem(f), menu_problem(f), scroll_problem(f), logo_problem(f),
          first_wild_real(f, "front"), message_lines_problem(lines)})
        if (!problem.empty()) return problem;
    return "";
}
