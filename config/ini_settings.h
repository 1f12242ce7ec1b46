// The settings kept in Quadrelon.ini beside Quadrelon.kfg, and the one table of their keys that
// the file's reader and writer, quadrelon-setup and README follow.
#pragma once

#include "base/pad_codes.h"
#include "config/settings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

enum TFullscreenStyle : int32_t {
    fullscreen_exclusive = 0,
    fullscreen_desktop = 1,
};

constexpr int32_t window_centered = -1;

// How the falling piece is drawn.
enum TPieceLook : int32_t {
    piece_look_wire = 0,  // white edges only
    piece_look_glass = 1, // translucent faces of its colour under the edges
    piece_look_solid = 2, // the cubes of its colour, lit brighter than the settled ones, under the edges
};

// The colours that carry meaning: the design's, or one made for a kind of colour vision.
enum TColourPalette : int32_t {
    palette_design = 0,
    palette_red_green = 1,
    palette_blue_yellow = 2,
    palette_high_contrast = 3,
};

// The sizes of the HUD's, menus' and pages' texts, in per cent of the design's.
constexpr std::array<int32_t, 4> ui_scales = {100, 125, 150, 200};


// Every value a whole number, so one table describes them all; the initialisers are the defaults.
struct TIniSettings {
    int32_t fullscreen_style = fullscreen_desktop;
    int32_t pause_on_focus_loss = 1;
    int32_t window_width = 0;  // 0: the width of Quadrelon.kfg
    int32_t window_height = 0; // 0: the height of Quadrelon.kfg
    int32_t window_x = window_centered;
    int32_t window_y = window_centered;
    int32_t window_display = 0;
    // The left stick's and the triggers' travel that counts for nothing, of 32767.
    int32_t pad_dead_zone = 8000;
    // The pad control bound to each key slot (TPadControl); Start is kept for the pause menu.
    int32_t pad_move_up = pad_dpup;
    int32_t pad_move_down = pad_dpdown;
    int32_t pad_move_left = pad_dpleft;
    int32_t pad_move_right = pad_dpright;
    int32_t pad_turn_vertical_a = pad_a;
    int32_t pad_turn_vertical_b = pad_b;
    int32_t pad_turn_width_a = pad_x;
    int32_t pad_turn_width_b = pad_y;
    int32_t pad_turn_depth_a = pad_leftshoulder;
    int32_t pad_turn_depth_b = pad_rightshoulder;
    int32_t pad_drop = pad_righttrigger;
    int32_t pad_fall_faster = pad_lefttrigger;
    int32_t pad_turn_modifier = pad_none;
    int32_t pad_view_minus = pad_none;
    int32_t pad_view_plus = pad_none;
    int32_t pad_view_reset = pad_none;
    int32_t pad_view_tilt = pad_none;
    int32_t pad_next_view = pad_back;
    int32_t pad_toggle_small_well = pad_none;
    int32_t pad_toggle_rotate_axis = pad_none;
    int32_t pad_toggle_slow_display = pad_none;
    int32_t pad_cycle_block_grid = pad_none;
    int32_t pad_toggle_level_coloring = pad_none;
    int32_t key_xray = 65;
    int32_t key_layer_fill = 66;
    int32_t xray = 0;
    int32_t layer_fill = 0;
    int32_t menu_repeat_delay_ms = 400;  // a held arrow key in a menu repeats after this
    int32_t menu_repeat_per_second = 10; // 0: no repeat
    int32_t move_repeat_delay = 0;       // ticks; 0: a held move repeats as the piece slides
    int32_t camera_relative_moves = 0;
    int32_t pad_xray = pad_none; // the pad controls of the depth aids' keys
    int32_t pad_layer_fill = pad_none;
    int32_t lesson_steps_done = 0; // a bit for each step of the lesson done once, the first lowest
    int32_t turn_preview = 0; // beside the well, the piece after each turn key; arrows of the moves
    int32_t piece_look = piece_look_wire;
    int32_t demo_after_seconds = 30; // 0: never
    int32_t key_hint = 35;           // H
    int32_t pad_hint = pad_none;
    int32_t colour_palette = palette_design;
    int32_t layer_marks = 0;   // each settled cube's top shows its layer without colour
    int32_t reduce_motion = 0; // no shaking, turning or fast flashing
    int32_t ui_scale = 100;    // one of ui_scales
    // Beside the score, the lead over the best game of the same block set and well. It changes
    // only what is drawn, so it is no play setting: the race only reads the game.
    int32_t race_best = 0;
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
    std::array<TIniWord, 14> words;
    int32_t low, high;
};

extern const std::array<TIniKey, 52> ini_keys;

// The field of Quadrelon.ini that holds each key slot's pad control.
extern const std::array<int32_t TIniSettings::*, key_action_count> pad_binding_fields;

const TIniKey* find_ini_key(const std::string& name);
// The one way the program changes a value of Quadrelon.ini: a value its key does not take is
// refused (false) and the setting stays as it was, so the file is never given a value its reader
// would refuse.
bool set_ini_setting(int32_t TIniSettings::*field, int32_t value);
// An on/off setting turned over.
void flip_ini_setting(int32_t TIniSettings::*field);
// The value text stands for: a word of the key (any case) or a number in its range.
std::optional<int32_t> parse_ini_value(const TIniKey& key, const std::string& text);
// The value as the file holds it: the key's word for it, else the number.
std::string print_ini_value(const TIniKey& key, int32_t value);
// What the key takes, for messages and help: "exclusive or desktop", "0 or 320..16384".
std::string ini_value_range(const TIniKey& key);
