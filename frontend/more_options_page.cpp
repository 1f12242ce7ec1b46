/*
 * Shows and steps the MORE OPTIONS page, whose values live in the ini settings.
 * more_options_items_step reads the menu's activate and decrease flags from the front state and
 * passes the selected item to step_more_options_item. That function changes one setting and
 * rebuilds the title menu, so more_options_item_text shows the new value. Numeric settings go
 * through set_ini_setting, clamped to the low and high of their entry in ini_keys. On/off settings
 * flip, and choice settings wrap round their list.
 */
#include "frontend/more_options_page.h"

#include "config/ini_settings.h"
#include "core/messages.h"
#include "frontend/front_state.h"
#include "frontend/options_page.h"
#include "frontend/title_menu.h"

#include <algorithm>

// Seventeen lines 20 units apart, clear of the heading and the footer.
const TItemPlace more_options_places[more_options_item_count] = {
    {55, 405, 8, true}, {55, 385, 8, true}, {55, 365, 8, true}, {55, 345, 8, true}, {55, 325, 8, true},
    {55, 305, 8, true}, {55, 285, 8, true}, {55, 265, 8, true}, {55, 245, 8, true}, {55, 225, 8, true},
    {55, 205, 8, true}, {55, 185, 8, true}, {55, 165, 8, true}, {55, 145, 8, true}, {55, 125, 8, true},
    {55, 105, 8, true}, {55, 85, 8, false},
};

namespace {

// One step of the repeat delay moves it by 50 ms, and one step of the demo delay by 10 seconds.
// Both values are then clamped to their key's range.
constexpr int32_t menu_repeat_delay_step = 50;
constexpr int32_t demo_after_step = 10;

// A step of a number of Quadrelon.ini, kept within the range of its key.
void step_ini_number(int32_t TIniSettings::*field, int32_t delta) {
    // Finds the key whose field pointer matches and clamps there; a field with no entry in
    // ini_keys stays unchanged. Example: with low 0, a value of 20 stepped by -50 ends at 0.
    for (const TIniKey& key : ini_keys)
        if (key.field == field)
            set_ini_setting(field, clamp_step(ini_settings.*field, delta, key.low, key.high));
}

// The next size up or down, stopping at the ends; a value outside the list starts from the design's.
void step_ui_scale(int32_t delta) {
    // An unknown value gives index 0, so a step up lands on the second size and a step down stays
    // on the first.
    const auto at = std::find(ui_scales.begin(), ui_scales.end(), ini_settings.ui_scale);
    const int32_t index = at == ui_scales.end() ? 0 : static_cast<int32_t>(at - ui_scales.begin());
    set_ini_setting(&TIniSettings::ui_scale,
                    ui_scales[clamp_step(index, delta, 0, static_cast<int32_t>(ui_scales.size()) - 1)]);
}

// delta is +1 for activate or -1 for decrease. On/off items flip either way. The fullscreen style
// toggles between exclusive and desktop whatever the delta, and it is assigned directly rather
// than through set_ini_setting.
void step_more_options_item(int32_t item, int32_t delta) {
    switch (item) {
    case item_fullscreen_style:
        ini_settings.fullscreen_style =
            ini_settings.fullscreen_style == fullscreen_exclusive ? fullscreen_desktop : fullscreen_exclusive;
        break;
    case item_pause_on_focus_loss:
        flip_ini_setting(&TIniSettings::pause_on_focus_loss);
        break;
    case item_xray:
        flip_ini_setting(&TIniSettings::xray);
        break;
    case item_layer_fill:
        flip_ini_setting(&TIniSettings::layer_fill);
        break;
    case item_menu_repeat_delay:
        step_ini_number(&TIniSettings::menu_repeat_delay_ms, delta * menu_repeat_delay_step);
        break;
    case item_menu_repeat_rate:
        step_ini_number(&TIniSettings::menu_repeat_per_second, delta);
        break;
    case item_move_repeat_delay:
        step_ini_number(&TIniSettings::move_repeat_delay, delta);
        break;
    case item_camera_relative_moves:
        flip_ini_setting(&TIniSettings::camera_relative_moves);
        break;
    case item_turn_preview:
        flip_ini_setting(&TIniSettings::turn_preview);
        break;
    // Wraps both ways: a step up past piece_look_solid returns to piece_look_wire, and a step down
    // past wire goes to solid.
    case item_piece_look:
        ini_settings.piece_look =
            wrap_step(ini_settings.piece_look, delta, piece_look_wire, piece_look_solid);
        break;
    case item_demo_after:
        step_ini_number(&TIniSettings::demo_after_seconds, delta * demo_after_step);
        break;
    case item_colour_palette:
        // Same wrap over the palettes, from palette_design to palette_high_contrast.
        ini_settings.colour_palette =
            wrap_step(ini_settings.colour_palette, delta, palette_design, palette_high_contrast);
        break;
    case item_layer_marks:
        flip_ini_setting(&TIniSettings::layer_marks);
        break;
    case item_reduce_motion:
        flip_ini_setting(&TIniSettings::reduce_motion);
        break;
    case item_ui_scale:
        step_ui_scale(delta);
        break;
    case item_race_best:
        flip(ini_settings.race_best);
        break;
    // Only activate leaves the page. The options page is rebuilt, and only then is the selection
    // set, so the cursor lands on MORE OPTIONS. Returning here skips the rebuild at the end.
    case item_back_to_options:
        if (delta < 0) return;
        front.more_options_shown = false;
        build_title_menu(false);
        front.menu_selection = item_more_options;
        return;
    default:
        return;
    }
    // Every changed setting rebuilds the title menu so the item texts show the new values.
    build_title_menu(false);
}

// Any value not matched, palette_design included, reads AS DESIGNED.
const char* palette_text(int32_t palette) {
    switch (palette) {
    case palette_red_green:
        return "RED-GREEN SAFE";
    case palette_blue_yellow:
        return "BLUE-YELLOW SAFE";
    case palette_high_contrast:
        return "HIGH CONTRAST";
    default:
        return "AS DESIGNED";
    }
}

// Any look other than glass or solid reads WIRE.
const char* piece_look_text(int32_t look) {
    switch (look) {
    case piece_look_glass:
        return "GLASS";
    case piece_look_solid:
        return "SOLID";
    default:
        return "WIRE";
    }
}

} // namespace

// The text of one item as the menu shows it; any item past the known ones reads BACK TO OPTIONS. A
// zero in the repeat, move or demo settings is shown as words instead of a number.
std::string more_options_item_text(int32_t item) {
    switch (item) {
    case item_fullscreen_style:
        return std::string("FULL SCREEN: ") + (ini_settings.fullscreen_style == fullscreen_exclusive
                                                   ? "SWITCH DISPLAY MODE"
                                                   : "DESKTOP MODE");
    case item_pause_on_focus_loss:
        return std::string("PAUSE WHEN THE WINDOW IS LEFT: ") + no_yes(ini_settings.pause_on_focus_loss);
    case item_xray:
        return std::string("X-RAY (HOLES, SEE-THROUGH LAYERS): ") + no_yes(ini_settings.xray);
    case item_layer_fill:
        return std::string("LAYER FILL BARS: ") + no_yes(ini_settings.layer_fill);
    case item_menu_repeat_delay:
        return "MENU KEYS REPEAT AFTER: " + format_number(0, ini_settings.menu_repeat_delay_ms) + " MS";
    case item_menu_repeat_rate:
        if (ini_settings.menu_repeat_per_second == 0) return "MENU KEYS REPEAT: NO";
        return "MENU KEYS REPEAT: " + format_number(0, ini_settings.menu_repeat_per_second) + " A SECOND";
    case item_move_repeat_delay:
        if (ini_settings.move_repeat_delay == 0) return "HELD MOVE REPEATS: AS IT SLIDES";
        return "HELD MOVE REPEATS AFTER: " + format_number(0, ini_settings.move_repeat_delay) + " TICKS";
    case item_camera_relative_moves:
        return std::string("MOVES FOLLOW THE CAMERA: ") + no_yes(ini_settings.camera_relative_moves);
    case item_turn_preview:
        return std::string("TURN AND MOVE PREVIEW: ") + no_yes(ini_settings.turn_preview);
    case item_piece_look:
        return std::string("FALLING PIECE: ") + piece_look_text(ini_settings.piece_look);
    case item_demo_after:
        if (ini_settings.demo_after_seconds == 0) return "DEMO ON THE IDLE TITLE: NEVER";
        return "DEMO ON THE IDLE TITLE AFTER: " + format_number(0, ini_settings.demo_after_seconds) + " S";
    case item_colour_palette:
        return std::string("COLOURS: ") + palette_text(ini_settings.colour_palette);
    case item_layer_marks:
        return std::string("LAYER MARKS ON THE CUBES: ") + no_yes(ini_settings.layer_marks);
    case item_reduce_motion:
        return std::string("CALM MOTION: ") + no_yes(ini_settings.reduce_motion);
    case item_ui_scale:
        return "TEXT SIZE: " + format_number(0, ini_settings.ui_scale) + " PER CENT"; // the font has no per cent sign
    case item_race_best:
        return std::string("RACE YOUR BEST GAME: ") + no_yes(ini_settings.race_best);
    default:
        return "BACK TO OPTIONS";
    }
}

// Activate steps up. Decrease steps down only while the page is still shown, because the step up
// may just have closed it through BACK TO OPTIONS, leaving the selection pointing into the options
// page.
void more_options_items_step() {
    if (front.menu_activate) step_more_options_item(front.menu_selection, +1);
    if (front.more_options_shown && front.menu_decrease) step_more_options_item(front.menu_selection, -1);
}
