// The settings record: every choice that outlives a run, its defaults, key slots, view modes
// and well presets.
#pragma once

#include <array>
#include <cstdint>
#include <string>

enum TKeyAction : int32_t {
    key_move_up = 0,
    key_move_down,
    key_move_left,
    key_move_right,
    key_turn_vertical_a,
    key_turn_vertical_b,
    key_turn_width_a,
    key_turn_width_b,
    key_turn_depth_a,
    key_turn_depth_b,
    key_drop,
    key_fall_faster,
    key_turn_modifier,
    key_view_minus,
    key_view_plus,
    key_view_reset,
    key_view_tilt,
    key_next_view,
    key_toggle_small_well,
    key_toggle_rotate_axis,
    key_toggle_slow_display,
    key_cycle_block_grid,
    key_toggle_level_coloring,
    key_action_count // 23 used slots
};

constexpr int32_t key_slot_count = 50;

enum TViewMode : int32_t {
    view_3d_side = 0,
    view_top = 1,
    view_isometric = 2,
    view_over_block = 3,
    view_flat_side = 4,
};

constexpr int32_t player_name_max = 20;

struct TGameSettings {
    int32_t screen_width = 0;
    int32_t screen_height = 0;
    int32_t color_depth = 0;
    int32_t refresh_rate = 0;
    uint8_t fullscreen = 0;
    uint8_t brightness = 0;
    int32_t sound_output = 0;
    int32_t sound_volume = 0;
    int32_t music_volume = 0;
    int32_t blocks_look = 0;
    int32_t view_mode = 0;
    std::array<double, 5> view_param{};
    uint8_t show_small_well = 0;
    uint8_t show_rotate_axis = 0;
    uint8_t slow_well_display = 0;
    uint8_t block_grid = 0;
    uint8_t level_coloring = 0;
    int32_t block_set_index = 0;
    int32_t starting_level = 0;
    int32_t well_width = 0;
    int32_t well_depth = 0;
    int32_t well_height = 0;
    int32_t well_filling = 0;
    uint8_t bonuses = 0;
    std::string player_name; // Windows-1250, at most 20 characters
    std::array<uint8_t, key_slot_count> keys{};
};

struct TWellPreset {
    int32_t width, depth, height;
    const char* name;
};

extern const std::array<TWellPreset, 6> well_presets;
extern const std::array<uint8_t, key_action_count> default_keys;
extern const std::array<const char*, key_action_count> key_action_names; // slot names as in the code

extern const std::array<const char*, 2> no_yes_texts;      // by a 0/1 flag
extern const std::array<const char*, 3> block_grid_texts;  // by block_grid
extern const std::array<const char*, 5> view_mode_texts;   // by view_mode
extern const std::array<const char*, 2> blocks_look_texts; // by blocks_look

// Per view mode: the parameter's reset value, bounds and step of the minus and plus keys.
struct TViewParamRule {
    double reset, low, high, minus_step, plus_step;
};
extern const std::array<TViewParamRule, 5> view_param_rules;

// The view that key_next_view brings: 0 -> 1 -> 3 -> 2 -> 4 -> 0.
int32_t next_view_mode(int32_t view_mode);

// The values loading starts from, before the file is read.
// The settings of this run: read from the configuration file at start-up, changed by the menus,
// written back at the end.
extern TGameSettings settings;

// The one table of defaults: what quadrelon-setup writes into a new configuration file, and the
// settings of a run before the file is read.
TGameSettings default_settings();
