// MORE OPTIONS of the options menu: the settings Quadrelon.ini keeps.
#pragma once

#include "frontend/menu_page.h"

#include <cstdint>
#include <string>

enum TMoreOptionsItem : int32_t {
    item_fullscreen_style,
    item_pause_on_focus_loss,
    item_xray,
    item_layer_fill,
    item_menu_repeat_delay,
    item_menu_repeat_rate,
    item_move_repeat_delay,
    item_camera_relative_moves,
    item_turn_preview,
    item_piece_look,
    item_demo_after,
    item_colour_palette,
    item_layer_marks,
    item_reduce_motion,
    item_ui_scale,
    item_race_best,
    item_back_to_options,
    more_options_item_count
};

std::string more_options_item_text(int32_t item);
extern const TItemPlace more_options_places[more_options_item_count];
// Carries out the step up or down of the selected item.
void more_options_items_step();
