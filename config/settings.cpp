/*
 * Defines the tables indexed by key slot and by view mode, the view cycle, the global settings
 * record and its defaults. default_keys and key_action_names follow the order of TKeyAction.
 * view_param_rules gives both each mode's steps and the reset values that default_settings uses.
 */
#include "config/settings.h"

#include "base/key_codes.h"

const std::array<TWellPreset, 6> well_presets = {{
    {0, 0, 0, "USER"},
    {10, 1, 20, "FLAT WALL"},
    {6, 6, 12, "BROAD PIT"},
    {5, 5, 12, "STANDARD PIT"},
    {3, 3, 10, "NARROW SHAFT"},
    {5, 5, 10, "SHORT PIT"},
}};

// clang-format off
const std::array<uint8_t, key_action_count> default_keys = {
    scan_up, scan_down, scan_left, scan_right,
    scan_q, scan_a, scan_w, scan_s, scan_e, scan_d,
    scan_space, scan_z, scan_left_ctrl,
    scan_kp_minus, scan_kp_plus, scan_kp_multiply, scan_tab,
    scan_f1, scan_f2, scan_f3, scan_f4, scan_f5, scan_f6,
};

// Indexed by TKeyAction, in the same order as default_keys.
const std::array<const char*, key_action_count> key_action_names = {
    "key_move_up",          "key_move_down",           "key_move_left",          "key_move_right",
    "key_turn_vertical_a",  "key_turn_vertical_b",     "key_turn_width_a",       "key_turn_width_b",
    "key_turn_depth_a",     "key_turn_depth_b",        "key_drop",               "key_fall_faster",
    "key_turn_modifier",    "key_view_minus",          "key_view_plus",          "key_view_reset",
    "key_view_tilt",        "key_next_view",           "key_toggle_small_well",  "key_toggle_rotate_axis",
    "key_toggle_slow_display", "key_cycle_block_grid", "key_toggle_level_coloring",
};
// clang-format on

const std::array<const char*, 2> no_yes_texts = {"NO", "YES"};
const std::array<const char*, 3> block_grid_texts = {"OFF", "LIGHT", "ON"};
const std::array<const char*, 5> view_mode_texts = {"3D SIDE VIEW", "TOP VIEW", "ISOMETRIC VIEW",
                                                    "OVER THE BLOCK VIEW", "FLAT SIDE VIEW"};
const std::array<const char*, 2> blocks_look_texts = {"NORMAL (SLOWER)", "SIMPLE (FASTER)"};

// Rows are indexed by view mode. The over-block row starts at 100, stays between 40 and 130, and
// steps +2 on minus and -2 on plus.
const std::array<TViewParamRule, 5> view_param_rules = {{
    {0, -180, 180, -3, 3},
    {3, 1, 10, -0.1, 0.1},
    {30, -180, 180, -3, 3},
    {100, 40, 130, 2, -2}, // in the view over the block, minus widens the field of view
    {0, -180, 180, -3, 3},
}};

int32_t next_view_mode(int32_t view_mode) {
    switch (view_mode) {
    case view_3d_side:
        return view_top;
    case view_top:
        return view_over_block;
    case view_isometric:
        return view_flat_side;
    case view_over_block:
        return view_isometric;
    // This branch handles view_flat_side and any out-of-range value, such as 7; both go to
    // view_3d_side.
    default:
        return view_3d_side;
    }
}

// Holds TGameSettings' zero initialisers, not default_settings(), until it is assigned.
TGameSettings settings;

TGameSettings default_settings() {
    TGameSettings s;
    s.screen_width = 800;
    s.screen_height = 600;
    s.color_depth = 32;
    s.refresh_rate = 75;
    s.fullscreen = 0;
    s.brightness = 1;
    s.sound_output = 1;
    s.sound_volume = 25;
    s.music_volume = 0;
    s.blocks_look = 0;
    s.view_mode = view_isometric;
    s.show_small_well = 1;
    s.show_rotate_axis = 1;
    s.slow_well_display = 1;
    s.block_grid = 1;
    s.level_coloring = 1;
    s.starting_level = 1;
    s.well_filling = 0;
    // Each of the five view modes starts at its rule's reset value; for example, isometric starts
    // at 30.
    for (int32_t mode = 0; mode < 5; ++mode)
        s.view_param[mode] = view_param_rules[mode].reset;
    s.block_set_index = 0;
    s.well_width = 5;
    s.well_depth = 5;
    s.well_height = 12;
    s.bonuses = 1;
    s.player_name = "PLAYER";
    // Only the 23 action slots get keys; slots 23 to 49 of the 50 stay 0 from the array's
    // initialiser.
    for (int32_t slot = 0; slot < key_action_count; ++slot)
        s.keys[slot] = default_keys[slot];
    return s;
}
