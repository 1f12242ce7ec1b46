/*
 * Shows and steps the options page, whose values live in the settings structure.
 * options_items_step turns the menu's activate and decrease into a step of +1 or -1 for the
 * selected item. step_options_item changes the setting and rebuilds the title menu so
 * options_item_text shows it. The last three items open or leave pages instead.
 * controls_items_step runs the controls page and restores this page when it is left.
 */
#include "frontend/options_page.h"

#include "config/settings.h"
#include "frontend/controls_page.h"
#include "frontend/front_state.h"
#include "frontend/pause_menu.h"
#include "frontend/title_menu.h"
#include "sound/sound.h"

#include <algorithm>

// One item a line, the last clear of the footer even in a 640 x 480 window.
const TItemPlace options_places[options_item_count] = {
    {55, 350, 8, true},  {55, 320, 8, true}, {55, 290, 8, true}, {55, 260, 8, true},
    {55, 230, 8, true},  {55, 200, 8, true}, {55, 170, 8, true}, {55, 140, 8, true},
    {55, 110, 8, false}, {55, 80, 8, false}, {55, 50, 8, false},
};

namespace {

constexpr int32_t highest_brightness = 9, highest_volume = 25;

// Clamps to 0..25, hands the new volume to the sound system, and plays the menu move sound so the
// new level is heard.
void step_volume(int32_t delta) {
    settings.sound_volume = clamp_step(settings.sound_volume, delta, 0, highest_volume);
    set_sound_volume(settings.sound_volume);
    play_sound(Sound::menu_move, false, 0, 0, 0, 0);
}

void step_brightness(int32_t delta) {
    settings.brightness = static_cast<uint8_t>(clamp_step(settings.brightness, delta, 0, highest_brightness));
}

void step_options_item(int32_t item, int32_t delta) {
    TGameSettings& s = settings;
    const bool up = delta > 0;
    switch (item) {
    case item_blocks_look:
        // Always steps by +1 whatever the delta, so both directions toggle between the looks 0 and
        // 1; any other stored value becomes 0.
        s.blocks_look = wrap_step(s.blocks_look, +1, 0, 1);
        build_title_menu(false);
        return;
    case item_brightness:
        step_brightness(delta);
        break;
    case item_volume:
        step_volume(delta);
        break;
    case item_small_well:
        flip(s.show_small_well);
        break;
    case item_rotate_axis:
        flip(s.show_rotate_axis);
        break;
    case item_slow_display:
        flip(s.slow_well_display);
        break;
    case item_block_grid:
        // Three states, 0 to 2, wrapping both ways; the item's text shows any value above 2 with
        // the last label.
        s.block_grid = static_cast<uint8_t>(wrap_step(s.block_grid, delta, 0, 2));
        break;
    case item_level_coloring:
        flip(s.level_coloring);
        break;
    case item_back_to_menu:
        // Decrease does nothing on the three page items; only activate leaves or opens a page.
        if (!up) return;
        front.options_shown = false;
        build_title_menu(true);
        return;
    case item_more_options:
        if (!up) return;
        front.more_options_shown = true;
        build_title_menu(true);
        return;
    case item_controls:
        if (up) open_controls_page();
        return;
    default:
        return;
    }
    build_title_menu(false);
}

} // namespace

std::string options_item_text(int32_t item) {
    const TGameSettings& s = settings;
    switch (item) {
    case item_blocks_look:
        // Any blocks_look other than 1 reads as the first text.
        return std::string("BLOCKS LOOK: ") + blocks_look_texts[s.blocks_look == 1 ? 1 : 0];
    case item_brightness:
        return brightness_bar_text();
    case item_volume:
        return sound_unavailable() ? "SOUND: UNAVAILABLE" : volume_bar_text();
    case item_small_well:
        return std::string("SHOW SMALL WELL ON THE LEFT: ") + no_yes(s.show_small_well);
    case item_rotate_axis:
        return std::string("SHOW ROTATE AXIS: ") + no_yes(s.show_rotate_axis);
    case item_slow_display:
        return std::string("SLOW DISPLAYING OF THE WELL CONTENT: ") + no_yes(s.slow_well_display);
    case item_block_grid:
        return std::string("BLOCK GRID: ") + block_grid_texts[std::min<int32_t>(s.block_grid, 2)];
    case item_level_coloring:
        return std::string("LEVEL COLORING: ") + no_yes(s.level_coloring);
    case item_back_to_menu:
        return "BACK TO MENU";
    case item_more_options:
        return "MORE OPTIONS";
    default:
        return "CONTROLS";
    }
}

void controls_items_step() {
    // A true result means the controls page was left. The options are rebuilt first and the
    // selection set afterwards, so CONTROLS is highlighted.
    if (!controls_page_step()) return;
    build_title_menu(false);
    front.menu_selection = item_controls;
}

void options_items_step() {
    // Decrease applies only while the page is still shown, because activate may just have closed
    // it through BACK TO MENU.
    if (front.menu_activate) step_options_item(front.menu_selection, +1);
    if (front.options_shown && front.menu_decrease) step_options_item(front.menu_selection, -1);
}
