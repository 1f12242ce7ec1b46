#include "frontend/title_menu.h"

#include "base/cp1250.h"
#include "base/random.h"
#include "config/ini_settings.h"
#include "core/game_setup.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "core/particles.h"
#include "frontend/camera.h"
#include "frontend/controls_page.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "frontend/menu.h"
#include "frontend/pause_menu.h"
#include "frontend/scroll_page.h"
#include "frontend/title_logo.h"
#include "frontend/window_close.h"
#include "sound/sound.h"

#include <algorithm>
#include <string>

namespace {

// Item indexes of the two menus.
enum TTitleItem : int32_t {
    item_new_game,
    item_block_set,
    item_well_preset,
    item_well_width,
    item_well_depth,
    item_well_height,
    item_starting_level,
    item_well_filling,
    item_bonuses,
    item_options,
    item_exit,
    title_item_count
};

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

// The page of the settings Quadrelon.ini keeps.
enum TMoreOptionsItem : int32_t {
    item_fullscreen_style,
    item_pause_on_focus_loss,
    item_xray,
    item_layer_fill,
    item_menu_repeat_delay,
    item_menu_repeat_rate,
    item_move_repeat_delay,
    item_camera_relative_moves,
    item_back_to_options,
    more_options_item_count
};

constexpr int32_t lowest_well_height = 7, highest_well_height = 20;
constexpr int32_t largest_well_side = 15;
constexpr int32_t highest_starting_level = 20;
constexpr int32_t free_layers_above_filling = 4;
constexpr int32_t highest_brightness = 9, highest_volume = 25;
constexpr int32_t menu_repeat_delay_step = 50;

const char* no_yes(uint8_t flag) {
    return no_yes_texts[flag != 0 ? 1 : 0];
}

// One step with wrap-around: up past high (or from outside the range) to low, down to high.
// Wide arithmetic, as a hand-edited configuration may hold any value.
int32_t wrap_step(int32_t value, int32_t delta, int32_t low, int32_t high) {
    const int64_t stepped = int64_t{value} + delta;
    if (stepped >= low && stepped <= high) return static_cast<int32_t>(stepped);
    return delta > 0 ? low : high;
}

int32_t clamp_step(int32_t value, int32_t delta, int32_t low, int32_t high) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + delta, low, high));
}

// The name as the font shows it; the file keeps its own name.
std::string selected_block_set_name() {
    const int32_t index = settings.block_set_index;
    if (index < 0 || index >= static_cast<int32_t>(game.block_set_names.size())) return "";
    return utf8_to_cp1250_for_display(game.block_set_names[index]);
}

std::string title_item_text(int32_t item) {
    const TGameSettings& s = settings;
    switch (item) {
    case item_new_game:
        return "NEW GAME";
    case item_block_set:
        return "BLOCKS SET: " + selected_block_set_name();
    case item_well_preset:
        return std::string("WELL: ") + well_presets[std::clamp(front.well_preset, 0, 5)].name;
    case item_well_width:
        return "WELL DIMENSIONS: " + format_number(2, s.well_width);
    case item_well_depth:
        return "                    X " + format_number(2, s.well_depth);
    case item_well_height:
        return "                         X " + format_number(2, s.well_height);
    case item_starting_level:
        return "STARTING LEVEL: " + format_number(0, s.starting_level);
    case item_well_filling:
        return "WELL FILLING: " + format_number(0, s.well_filling);
    case item_bonuses:
        return std::string("BONUSES: ") + no_yes(s.bonuses);
    case item_options:
        return "OPTIONS";
    default:
        return "EXIT";
    }
}

std::string options_item_text(int32_t item) {
    const TGameSettings& s = settings;
    switch (item) {
    case item_blocks_look:
        return std::string("BLOCKS LOOK: ") + blocks_look_texts[s.blocks_look == 1 ? 1 : 0];
    case item_brightness:
        return brightness_bar_text();
    case item_volume:
        return volume_bar_text();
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
    default:
        return "BACK TO OPTIONS";
    }
}

struct TItemPlace {
    double x, y, size;
    bool adjustable;
};

constexpr TItemPlace title_places[title_item_count] = {
    {35, 235, 8, false}, {45, 210, 6, true}, {45, 190, 6, true}, {45, 170, 6, true},
    {45, 170, 6, true},  {45, 170, 6, true}, {45, 150, 6, true}, {45, 130, 6, true},
    {45, 110, 6, true},  {35, 80, 8, false}, {35, 50, 8, false},
};

// CONTROLS shares the line of MORE OPTIONS.
constexpr TItemPlace options_places[options_item_count] = {
    {55, 350, 8, false}, {55, 315, 8, true}, {55, 280, 8, true},  {55, 245, 8, true},
    {55, 210, 8, true},  {55, 175, 8, true}, {55, 140, 8, true},  {55, 105, 8, true},
    {55, 70, 8, false},  {55, 40, 8, false}, {300, 40, 8, false},
};

constexpr TItemPlace more_options_places[more_options_item_count] = {
    {55, 350, 8, true}, {55, 315, 8, true}, {55, 280, 8, true}, {55, 245, 8, true}, {55, 210, 8, true},
    {55, 175, 8, true}, {55, 140, 8, true}, {55, 105, 8, true}, {55, 70, 8, false},
};

// A new text for an item whose value changed; its hit rectangle stays as built.
void refresh_title_item(int32_t item) {
    if (front.options_shown || item >= static_cast<int32_t>(front.menu_items.size())) return;
    front.menu_items[item].text = title_item_text(item);
}

// The filling leaves the top four layers free (none when a hand-edited height is below that).
int32_t most_filling() {
    return std::max(0, settings.well_height - free_layers_above_filling);
}

void keep_filling_below_top() {
    if (settings.well_filling > most_filling()) {
        settings.well_filling = most_filling();
        refresh_title_item(item_well_filling);
    }
}

void step_block_set(int32_t delta) {
    const int32_t count = static_cast<int32_t>(game.block_set_names.size());
    settings.block_set_index = count > 0 ? wrap_step(settings.block_set_index, delta, 0, count - 1) : 0;
    load_high_scores();
    build_scroll_page(false);
    refresh_title_item(item_block_set);
}

void step_well_preset(int32_t delta) {
    front.well_preset = wrap_step(front.well_preset, delta, 1, 5);
    const TWellPreset& preset = well_presets[front.well_preset];
    settings.well_width = preset.width;
    settings.well_depth = preset.depth;
    settings.well_height = preset.height;
    for (int32_t item : {item_well_preset, item_well_width, item_well_depth, item_well_height})
        refresh_title_item(item);
    keep_filling_below_top();
}

// A well needs one side of at least 3 cells: the other side grows when both fall below.
void step_well_side(int32_t item, int32_t delta) {
    int32_t& changed = item == item_well_width ? settings.well_width : settings.well_depth;
    int32_t& other = item == item_well_width ? settings.well_depth : settings.well_width;
    changed = wrap_step(changed, delta, 1, largest_well_side);
    if (settings.well_width < 3 && settings.well_depth < 3) other = 3;
    refresh_title_item(item_well_width);
    refresh_title_item(item_well_depth);
    match_well_preset();
}

void step_well_height(int32_t delta) {
    settings.well_height = wrap_step(settings.well_height, delta, lowest_well_height, highest_well_height);
    refresh_title_item(item_well_height);
    keep_filling_below_top();
    match_well_preset();
}

void step_title_item(int32_t item, int32_t delta) {
    TGameSettings& s = settings;
    switch (item) {
    case item_block_set:
        step_block_set(delta);
        break;
    case item_well_preset:
        step_well_preset(delta);
        break;
    case item_well_width:
    case item_well_depth:
        step_well_side(item, delta);
        break;
    case item_well_height:
        step_well_height(delta);
        break;
    case item_starting_level:
        s.starting_level = wrap_step(s.starting_level, delta, 1, highest_starting_level);
        refresh_title_item(item);
        break;
    case item_well_filling:
        s.well_filling = wrap_step(s.well_filling, delta, 0, most_filling());
        refresh_title_item(item);
        break;
    default:
        break;
    }
}

void start_game_from_menu() {
    const TGameStart start = start_new_game();
    front.game_over_screen = false;
    if (start) {
        reset_camera_for_game();
        clear_menu();
        // The first pieces may not enter at all.
        if (game.game_over_pending) open_game_over_screen();
        return;
    }
    return_to_title();
    front.menu_message = block_set_refusal_text(start.refusal);
    front.menu_message_ticks = message_duration;
}

void activate_title_item(int32_t item) {
    switch (item) {
    case item_new_game:
        start_game_from_menu();
        break;
    case item_bonuses:
        settings.bonuses = settings.bonuses ? 0 : 1;
        refresh_title_item(item);
        break;
    case item_options:
        front.options_shown = true;
        build_title_menu(true);
        break;
    case item_exit:
        close_main_window();
        break;
    default:
        step_title_item(item, +1);
        break;
    }
}

void title_items_step() {
    if (front.menu_activate) activate_title_item(front.menu_selection);
    if (front.menu_decrease) step_title_item(front.menu_selection, -1);
}

void flip(uint8_t& flag) {
    flag = flag ? 0 : 1;
}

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
        if (!up) return;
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
        if (up) flip(s.show_small_well);
        break;
    case item_rotate_axis:
        if (up) flip(s.show_rotate_axis);
        break;
    case item_slow_display:
        if (up) flip(s.slow_well_display);
        break;
    case item_block_grid:
        s.block_grid = static_cast<uint8_t>(wrap_step(s.block_grid, delta, 0, 2));
        break;
    case item_level_coloring:
        if (up) flip(s.level_coloring);
        break;
    case item_back_to_menu:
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

// A step of a number of Quadrelon.ini, kept within the range of its key.
void step_ini_number(int32_t TIniSettings::*field, int32_t delta) {
    for (const TIniKey& key : ini_keys)
        if (key.field == field)
            ini_settings.*field = clamp_step(ini_settings.*field, delta, key.low, key.high);
}

void step_more_options_item(int32_t item, int32_t delta) {
    switch (item) {
    case item_fullscreen_style:
        ini_settings.fullscreen_style =
            ini_settings.fullscreen_style == fullscreen_exclusive ? fullscreen_desktop : fullscreen_exclusive;
        break;
    case item_pause_on_focus_loss:
        ini_settings.pause_on_focus_loss = ini_settings.pause_on_focus_loss ? 0 : 1;
        break;
    case item_xray:
        ini_settings.xray = ini_settings.xray ? 0 : 1;
        break;
    case item_layer_fill:
        ini_settings.layer_fill = ini_settings.layer_fill ? 0 : 1;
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
        ini_settings.camera_relative_moves = ini_settings.camera_relative_moves ? 0 : 1;
        break;
    case item_back_to_options:
        if (delta < 0) return;
        front.more_options_shown = false;
        build_title_menu(false);
        front.menu_selection = item_more_options;
        return;
    default:
        return;
    }
    build_title_menu(false);
}

void more_options_items_step() {
    if (front.menu_activate) step_more_options_item(front.menu_selection, +1);
    if (front.more_options_shown && front.menu_decrease) step_more_options_item(front.menu_selection, -1);
}

void controls_items_step() {
    if (!controls_page_step()) return;
    build_title_menu(false);
    front.menu_selection = item_controls;
}

void options_items_step() {
    if (front.menu_activate) step_options_item(front.menu_selection, +1);
    if (front.options_shown && front.menu_decrease) step_options_item(front.menu_selection, -1);
}

} // namespace

void title_tick() {
    update_camera();
    set_title_camera(front.game_over_screen);
    advance_scroll_page();
    step_logo();
    if (front.menu_message_ticks > 0) front.menu_message_ticks -= 1;
}

void build_title_menu(bool reset_selection) {
    if (front.options_shown && front.controls_shown) {
        build_controls_page(reset_selection);
        return;
    }
    const bool options = front.options_shown, more = options && front.more_options_shown;
    const int32_t count = more      ? int32_t{more_options_item_count}
                          : options ? int32_t{options_item_count}
                                    : int32_t{title_item_count};
    size_menu(count);
    for (int32_t item = 0; item < count; ++item) {
        const TItemPlace& place = more      ? more_options_places[item]
                                  : options ? options_places[item]
                                            : title_places[item];
        const std::string text = more      ? more_options_item_text(item)
                                 : options ? options_item_text(item)
                                           : title_item_text(item);
        set_menu_item(item, text, 0, place.x, place.y, place.size, place.adjustable);
    }
    if (reset_selection) front.menu_selection = 0;
}

void title_menu_step() {
    if (front.options_shown && front.controls_shown)
        controls_items_step();
    else if (front.options_shown && front.more_options_shown)
        more_options_items_step();
    else if (front.options_shown)
        options_items_step();
    else
        title_items_step();
}

void match_well_preset() {
    front.well_preset = 0;
    for (int32_t row = 1; row < static_cast<int32_t>(well_presets.size()); ++row) {
        const TWellPreset& preset = well_presets[row];
        if (preset.width == settings.well_width && preset.depth == settings.well_depth &&
            preset.height == settings.well_height) {
            front.well_preset = row;
            break;
        }
    }
    refresh_title_item(item_well_preset);
}

void return_to_title() {
    free_all_particles();
    seed_random_from_clock();
    game.light_colour = {1, 1, 1};
    for (auto& layer : game.well)
        for (auto& row : layer)
            for (TWellCell& cell : row)
                cell = TWellCell{};
    game.tick_count = random_int(9999);
    reset_camera_to_origin(); // also the plain projection at scale 1
    front.options_shown = false;
    front.more_options_shown = false;
    front.controls_shown = false;
    front.controls_awaited = -1;
    build_title_menu(true);
    game.game_in_progress = false;
    game.game_paused = false;
    front.game_over_screen = false;
    front.practice_game = false;
    build_scroll_page(true);
    game.backdrop_angle = -9999;
    game.backdrop_spin = 1.0 / 150;
    reset_logo();
}

const char* block_set_refusal_text(TBlockSetRefusal refusal) {
    switch (refusal) {
    case TBlockSetRefusal::unreadable:
        return "CANNOT READ SELECTED BLOCKS SET FILE";
    case TBlockSetRefusal::damaged:
        return "SELECTED BLOCKS SET FILE IS DAMAGED";
    case TBlockSetRefusal::nothing_to_draw:
        return "SELECTED BLOCKS SET IS EMPTY";
    case TBlockSetRefusal::none:
    case TBlockSetRefusal::well_too_small:
        break;
    }
    return "THE WELL IS TOO SMALL FOR SELECTED BLOCKS SET";
}
