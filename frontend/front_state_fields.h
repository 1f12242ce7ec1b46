// The descriptions of the front end's state records, in declaration order, for the state hash and
// the runner's JSON.
#pragma once

#include "base/state_fields.h"
#include "config/settings.h"
#include "frontend/front_state.h"

// Describes TGameSettings for the state hash and the runner's JSON. The settings are a record of
// their own, outside TFrontEnd, so they get their own list rather than a place in TFrontEnd's.
template <> struct TFields<TGameSettings> {
    using T = TGameSettings;
    // Each entry pairs a name with a member pointer, and every name is spelled exactly as its
    // member. front_state_check.cpp includes this header and passes both the settings and the
    // front end's record to first_wild_real.
    static constexpr std::tuple list{
        field("screen_width", &T::screen_width),
        field("screen_height", &T::screen_height),
        field("color_depth", &T::color_depth),
        field("refresh_rate", &T::refresh_rate),
        field("fullscreen", &T::fullscreen),
        field("brightness", &T::brightness),
        field("sound_output", &T::sound_output),
        field("sound_volume", &T::sound_volume),
        field("music_volume", &T::music_volume),
        field("blocks_look", &T::blocks_look),
        field("view_mode", &T::view_mode),
        field("view_param", &T::view_param),
        field("show_small_well", &T::show_small_well),
        field("show_rotate_axis", &T::show_rotate_axis),
        field("slow_well_display", &T::slow_well_display),
        field("block_grid", &T::block_grid),
        field("level_coloring", &T::level_coloring),
        field("block_set_index", &T::block_set_index),
        field("starting_level", &T::starting_level),
        field("well_width", &T::well_width),
        field("well_depth", &T::well_depth),
        field("well_height", &T::well_height),
        field("well_filling", &T::well_filling),
        field("bonuses", &T::bonuses),
        field("player_name", &T::player_name),
        field("keys", &T::keys),
    };
};

// Describes one high-score entry: the seven entries cover every member of THighScoreEntry in
// declaration order. TFrontEnd's high_scores array is made of these records.
template <> struct TFields<THighScoreEntry> {
    using T = THighScoreEntry;
    static constexpr std::tuple list{
        field("entry_name", &T::entry_name),     field("entry_score", &T::entry_score),
        field("entry_level", &T::entry_level),   field("entry_lines", &T::entry_lines),
        field("entry_width", &T::entry_width),   field("entry_depth", &T::entry_depth),
        field("entry_height", &T::entry_height),
    };
};

// Describes a menu item: every member of TMenuItem in declaration order, from its text through the
// box corners and text position to the greyed flag. TFrontEnd's menu_items vector holds these
// records.
template <> struct TFields<TMenuItem> {
    using T = TMenuItem;
    static constexpr std::tuple list{
        field("text", &T::text),
        field("size", &T::size),
        field("box_left", &T::box_left),
        field("box_bottom", &T::box_bottom),
        field("box_right", &T::box_right),
        field("box_top", &T::box_top),
        field("x", &T::x),
        field("y", &T::y),
        field("adjustable", &T::adjustable),
        field("icon", &T::icon),
        field("greyed", &T::greyed),
    };
};

// Describes a scrolling-page line, its text and three colour components; scroll_lines holds these.
template <> struct TFields<TScrollLine> {
    using T = TScrollLine;
    static constexpr std::tuple list{
        field("text", &T::text),
        field("red", &T::red),
        field("green", &T::green),
        field("blue", &T::blue),
    };
};

// Describes a logo letter's position and turn. letter_targets and letter_poses both hold
// TLetterPose, so this one list serves both.
template <> struct TFields<TLetterPose> {
    using T = TLetterPose;
    static constexpr std::tuple list{
        field("x", &T::x),           field("y", &T::y),           field("z", &T::z),
        field("turn_x", &T::turn_x), field("turn_y", &T::turn_y), field("turn_z", &T::turn_z),
    };
};

// Describes the whole front-end record. Every member of TFrontEnd in front_state.h has an entry
// here in the same order, including the click latches and window_left, which change from tick to
// tick, and practice_game at the end. The element types of its vectors and arrays of records are
// described above.
template <> struct TFields<TFrontEnd> {
    using T = TFrontEnd;
    // A member with no entry in this tuple is not described. So a member added to TFrontEnd needs
    // an entry at the matching place here, and also a range in front_state_check.cpp if the front
    // end indexes or loops with it.
    static constexpr std::tuple list{
        field("well_preset", &T::well_preset),
        field("high_scores", &T::high_scores),
        field("game_over_screen", &T::game_over_screen),
        field("on_high_score_table", &T::on_high_score_table),
        field("name_entry_ticks", &T::name_entry_ticks),
        field("highlighted_high_score", &T::highlighted_high_score),
        field("menu_message", &T::menu_message),
        field("menu_message_ticks", &T::menu_message_ticks),
        field("camera_target", &T::camera_target),
        field("camera_current", &T::camera_current),
        field("camera_smoothing", &T::camera_smoothing),
        field("projection_kind", &T::projection_kind),
        field("projection_box", &T::projection_box),
        field("view_scale", &T::view_scale),
        field("view_tilt", &T::view_tilt),
        field("listener_position", &T::listener_position),
        field("listener_velocity", &T::listener_velocity),
        field("menu_items", &T::menu_items),
        field("menu_item_count", &T::menu_item_count),
        field("menu_selection", &T::menu_selection),
        field("menu_back_item", &T::menu_back_item),
        field("menu_activate", &T::menu_activate),
        field("menu_decrease", &T::menu_decrease),
        field("last_menu_mouse_x", &T::last_menu_mouse_x),
        field("last_menu_mouse_y", &T::last_menu_mouse_y),
        field("menu_mouse_x", &T::menu_mouse_x),
        field("menu_mouse_y", &T::menu_mouse_y),
        field("mouse_left_clicked", &T::mouse_left_clicked),
        field("mouse_right_clicked", &T::mouse_right_clicked),
        field("window_left", &T::window_left),
        field("options_shown", &T::options_shown),
        field("more_options_shown", &T::more_options_shown),
        field("controls_shown", &T::controls_shown),
        field("controls_awaited", &T::controls_awaited),
        field("controls_note", &T::controls_note),
        field("window_close_requested", &T::window_close_requested),
        field("scroll_lines", &T::scroll_lines),
        field("scroll_x", &T::scroll_x),
        field("scroll_top", &T::scroll_top),
        field("scroll_bottom", &T::scroll_bottom),
        field("scroll_spacing", &T::scroll_spacing),
        field("scroll_size", &T::scroll_size),
        field("scroll_start", &T::scroll_start),
        field("scroll_end", &T::scroll_end),
        field("scroll_step", &T::scroll_step),
        field("scroll_offset", &T::scroll_offset),
        field("letter_targets", &T::letter_targets),
        field("letter_poses", &T::letter_poses),
        field("letter_colour_targets", &T::letter_colour_targets),
        field("letter_colours", &T::letter_colours),
        field("scene_timer", &T::scene_timer),
        field("move_scene", &T::move_scene),
        field("turn_scene", &T::turn_scene),
        field("colour_scene", &T::colour_scene),
        field("move_counter", &T::move_counter),
        field("turn_counter", &T::turn_counter),
        field("colour_counter", &T::colour_counter),
        field("practice_game", &T::practice_game),
    };
};
