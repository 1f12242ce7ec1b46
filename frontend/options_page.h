// The options menu of the title screen: the look and sound of Quadrelon.kfg's settings, and the
// ways on to MORE OPTIONS and CONTROLS.
#pragma once

#include "frontend/menu_page.h"

#include <cstdint>
#include <string>

enum TOptionsItem : int32_t {
    item_blocks_look,
    item_brightness,
    item_volume,
    item_small_well,
    item_rotate_axis,
    item_slow_display,
    item_block_grid,
    item_level_coloring,
    item_back_to_menu,
    item_more_options,
    item_controls,
    options_item_count
};

std::string options_item_text(int32_t item);
extern const TItemPlace options_places[options_item_count];
// Carries out the step up or down of the selected item.
void options_items_step();
// The controls page's step; back from it, the options with CONTROLS selected.
void controls_items_step();
