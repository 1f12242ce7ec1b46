// The front end's process-wide state: settings, high scores, message lines, camera, menus,
// pointer, title page and logo. One record, so a test starts afresh with `front = {}`.
#pragma once

#include "config/settings.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct THighScoreEntry {
    std::string entry_name; // Windows-1250, at most 60 characters
    int64_t entry_score = 0;
    int32_t entry_level = 0;
    int32_t entry_lines = 0;
    uint8_t entry_width = 0;
    uint8_t entry_depth = 0;
    uint8_t entry_height = 0;
};

constexpr int32_t high_score_count = 10;

struct TMenuItem {
    std::string text;
    double size = 0;
    double box_left = 0, box_bottom = 0, box_right = 0, box_top = 0;
    double x = 0, y = 0;
    bool adjustable = false;
    int32_t icon = -1;
    bool greyed = false;
};

struct TScrollLine {
    std::string text;
    double red = 0, green = 0, blue = 0;
};

struct TLetterPose {
    double x = 0, y = 0, z = 0;
    double turn_x = 0, turn_y = 0, turn_z = 0;
};

using TRgb = std::array<double, 3>;

// eye x, y, z; centre x, y, z; up x, y, z
using TLookAt = std::array<double, 9>;

struct TFrontEnd {
    // the title menu's well preset (the settings themselves are the record `settings`)
    int32_t well_preset = 0;

    // high-score table and game-over screen
    std::array<THighScoreEntry, high_score_count> high_scores;
    bool game_over_screen = false;
    bool on_high_score_table = false;
    int32_t name_entry_ticks = 0;       // ticks the name entry has run; keys of its first ticks are ignored
    int32_t highlighted_high_score = -1; // the entry the last game put on the table, until the page passes it

    // the title screen's message line (the game's lines are core's message_lines)
    std::string menu_message;
    int32_t menu_message_ticks = 0;

    // camera
    TLookAt camera_target{};
    TLookAt camera_current{};
    int32_t camera_smoothing = 0;
    uint8_t projection_kind = 1;
    std::array<double, 6> projection_box{}; // left, right, bottom, top, near, far
    double view_scale = 1.0;
    double view_tilt = 0;
    std::array<float, 3> listener_position{};
    std::array<float, 3> listener_velocity{};

    // menu model
    std::vector<TMenuItem> menu_items;
    int32_t menu_item_count = 0;
    int32_t menu_selection = -1;
    int32_t menu_back_item = -1; // the item Escape carries out, -1 none
    bool menu_activate = false;
    bool menu_decrease = false;
    int32_t last_menu_mouse_x = 0, last_menu_mouse_y = 0;

    // pointer on the 800 x 480 virtual screen and the click latches
    int32_t menu_mouse_x = 0, menu_mouse_y = 0;
    bool mouse_left_clicked = false;
    bool mouse_right_clicked = false;
    // The window lost the keyboard or was minimised since the last tick.
    bool window_left = false;

    // title screen
    bool options_shown = false;
    bool more_options_shown = false; // the page of the Quadrelon.ini settings, within the options
    // The page of the keys, within the options or the pause menu.
    bool controls_shown = false;
    int32_t controls_awaited = -1; // the action whose new key the page waits for, -1 none
    std::string controls_note;     // what the last key pressed for an action did
    bool window_close_requested = false;

    // scrolling page
    std::vector<TScrollLine> scroll_lines;
    int32_t scroll_x = 590;
    int32_t scroll_top = 340;
    int32_t scroll_bottom = 40;
    int32_t scroll_spacing = 13;
    int32_t scroll_size = 6;
    int32_t scroll_start = -300;
    int32_t scroll_end = 0;
    double scroll_step = 0.6;
    double scroll_offset = 0;

    // title logo
    std::vector<TLetterPose> letter_targets;
    std::vector<TLetterPose> letter_poses;
    std::vector<TRgb> letter_colour_targets;
    std::vector<TRgb> letter_colours;
    int32_t scene_timer = 0;
    uint8_t move_scene = 0;
    uint8_t turn_scene = 0;
    uint8_t colour_scene = 0;
    int32_t move_counter = 0;
    int32_t turn_counter = 0;
    int32_t colour_counter = 0;

    // A game taken over from a replay: unscored, its pieces can be undone.
    bool practice_game = false;
};

extern TFrontEnd front;
