/*
 * Runs the title screen's menus. It builds whichever page is open (title, options, more options or
 * controls) from place tables and item texts, applies the selected item's activate and decrease
 * presses, and keeps the edited settings consistent. Those consistency rules cover well sides,
 * height, filling and the preset shown. A value change rewrites only the affected texts through
 * refresh_title_item, so the cursor and hit rectangles stay. start_game_from_menu either clears
 * the menu or goes back to the title with a refusal message. return_to_title resets the game and
 * front state and rebuilds the title page.
 */
#include "frontend/title_menu.h"

#include "base/cp1250.h"
#include "base/random.h"
#include "core/game_setup.h"
#include "core/puzzle_run.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "core/particles.h"
#include "frontend/camera.h"
#include "frontend/controls_page.h"
#include "frontend/daily_challenge.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "frontend/menu.h"
#include "frontend/menu_page.h"
#include "frontend/more_options_page.h"
#include "frontend/options_page.h"
#include "frontend/scroll_page.h"
#include "frontend/title_logo.h"
#include "frontend/window_close.h"

#include <algorithm>
#include <string>

namespace {

// Item indexes of the title menu.
enum TTitleItem : int32_t {
    // These values index title_places and the built menu items, so this order is the on-screen
    // order, and title_item_count sizes both.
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
    item_daily,
    item_exit,
    title_item_count
};

// Height steps within 7 to 20, each side within 1 to 15, the level within 1 to 20, and the filling
// up to four layers below the height.
constexpr int32_t lowest_well_height = 7, highest_well_height = 20;
constexpr int32_t largest_well_side = 15;
constexpr int32_t highest_starting_level = 20;
constexpr int32_t free_layers_above_filling = 4;

std::string title_item_text(int32_t item) {
    const TGameSettings& s = settings;
    switch (item) {
    case item_new_game:
        return "NEW GAME";
    case item_block_set:
        return "BLOCKS SET: " + selected_block_set_name();
    case item_well_preset:
        // The clamp keeps the index within rows 0 to 5. Row 0 is the one match_well_preset picks
        // when no size matches.
        return std::string("WELL: ") + well_presets[std::clamp(front.well_preset, 0, 5)].name;
    case item_well_width:
        return "WELL DIMENSIONS: " + format_number(2, s.well_width);
    case item_well_depth:
        // The width, depth and height items share one place row at y 170, so the leading spaces
        // set each value to the right of the one before, forming one line.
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
    case item_daily:
        return "DAILY CHALLENGE";
    default:
        return "EXIT";
    }
}

// DAILY CHALLENGE stands beside OPTIONS, the design's items where they were: EXIT stays the last,
// where Up from NEW GAME wraps round to.
constexpr TItemPlace title_places[title_item_count] = {
    {35, 235, 8, false}, {45, 210, 6, true}, {45, 190, 6, true},  {45, 170, 6, true},
    {45, 170, 6, true},  {45, 170, 6, true}, {45, 150, 6, true},  {45, 130, 6, true},
    {45, 110, 6, true},  {35, 80, 8, false}, {170, 80, 8, false}, {35, 50, 8, false},
};

// A new text for an item whose value changed; its hit rectangle stays as built.
void refresh_title_item(int32_t item) {
    // While the options pages are shown, the menu items belong to another page, so a title item
    // index would rewrite the wrong text.
    if (front.options_shown || item >= static_cast<int32_t>(front.menu_items.size())) return;
    front.menu_items[item].text = title_item_text(item);
}

// The filling leaves the top four layers free (none when a hand-edited height is below that).
int32_t most_filling() {
    // Height 20 allows a filling of 16, and height 7 allows 3.
    return std::max(0, settings.well_height - free_layers_above_filling);
}

// Runs after the height changes, so a filling left above the new limit is pulled down to it and
// its text redrawn.
void keep_filling_below_top() {
    if (settings.well_filling > most_filling()) {
        settings.well_filling = most_filling();
        refresh_title_item(item_well_filling);
    }
}

void step_block_set(int32_t delta) {
    const int32_t count = static_cast<int32_t>(game.block_set_names.size());
    // With no block sets the index stays 0. The high-score table and scroll page are rebuilt
    // because they follow the selected set.
    settings.block_set_index = count > 0 ? wrap_step(settings.block_set_index, delta, 0, count - 1) : 0;
    load_high_scores();
    build_scroll_page(false);
    refresh_title_item(item_block_set);
}

void step_well_preset(int32_t delta) {
    // Steps between rows 1 and 5, so the no-match row 0 is never chosen here. The height may drop,
    // which is why the filling is checked afterwards.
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
    // Example: with depth 2, stepping width from 3 down to 2 raises depth to 3. Both texts are
    // refreshed because either side may have changed, and the new size may now match or leave a
    // preset.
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
        // Activation steps these values by +1 and the decrease press by -1. The bounds are passed
        // to wrap_step.
        s.starting_level = wrap_step(s.starting_level, delta, 1, highest_starting_level);
        refresh_title_item(item);
        break;
    case item_well_filling:
        // The upper bound follows the current height through most_filling.
        s.well_filling = wrap_step(s.well_filling, delta, 0, most_filling());
        refresh_title_item(item);
        break;
    case item_bonuses:
        flip(settings.bonuses);
        refresh_title_item(item);
        break;
    default:
        break;
    }
}

} // namespace

bool start_game_from_menu(std::optional<uint64_t> seed) {
    // start converts to true when the game began. game_over_screen is cleared on both paths.
    const TGameStart start = start_new_game(seed);
    front.game_over_screen = false;
    if (start) {
        reset_camera_for_game();
        clear_menu();
        // The first pieces may not enter at all.
        if (game.game_over_pending) open_game_over_screen();
        return true;
    }
    // On a refusal the title comes back, and the refusal text shows for message_duration ticks,
    // counted down in title_tick.
    return_to_title();
    front.menu_message = block_set_refusal_text(start.refusal);
    front.menu_message_ticks = message_duration;
    return false;
}

bool daily_challenge_item_chosen() {
    // True only on the title page itself. Activating DAILY CHALLENGE reaches step_title_item,
    // which has no case for it, so the page is opened by the caller that checks this.
    return !front.options_shown && front.menu_activate && front.menu_selection == item_daily;
}

namespace {

void activate_title_item(int32_t item) {
    switch (item) {
    case item_new_game:
        start_game_from_menu();
        break;
    case item_options:
        // The options page is built with the cursor back on its first item.
        front.options_shown = true;
        build_title_menu(true);
        break;
    case item_exit:
        close_main_window();
        break;
    default:
        // Adjustable items step up on activation. DAILY CHALLENGE also lands here and changes
        // nothing.
        step_title_item(item, +1);
        break;
    }
}

void title_items_step() {
    // When both presses arrive in one tick, the activation is applied first, then the decrease.
    if (front.menu_activate) activate_title_item(front.menu_selection);
    if (front.menu_decrease) step_title_item(front.menu_selection, -1);
}

} // namespace

// The name as the font shows it; the file keeps its own name.
std::string selected_block_set_name() {
    const int32_t index = settings.block_set_index;
    // An out-of-range index, including the case with no sets, names nothing.
    if (index < 0 || index >= static_cast<int32_t>(game.block_set_names.size())) return "";
    return utf8_to_cp1250_for_display(game.block_set_names[index]);
}


void title_tick() {
    update_camera();
    set_title_camera(front.game_over_screen);
    advance_scroll_page();
    step_logo();
    // The message countdown stops at 0.
    if (front.menu_message_ticks > 0) front.menu_message_ticks -= 1;
}

void build_title_menu(bool reset_selection) {
    // The controls page wins over the other pages. more_options_shown only counts while the
    // options are shown.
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
    // Only the options pages get a back item; the title page has none.
    if (more)
        set_menu_back_item(item_back_to_options);
    else if (options)
        set_menu_back_item(item_back_to_menu);
    // Without a reset the cursor keeps its index, so a rebuild after a value change leaves the
    // selection where it was.
    if (reset_selection) front.menu_selection = 0;
}

void title_menu_step() {
    // The page is chosen in the same order as in build_title_menu, so the step matches the page
    // that was built.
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
    // The first row from 1 that matches all three sizes wins. With no match, row 0 stays.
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
    // The well is emptied and tick_count drawn after reseeding from the clock, so each visit to
    // the title starts from a different count.
    game.tick_count = random_int(9999);
    reset_camera_to_origin(); // also the plain projection at scale 1
    front.options_shown = false;
    front.more_options_shown = false;
    front.controls_shown = false;
    front.controls_awaited = -1;
    // The page flags are cleared before the rebuild, so the title page is the one built, with the
    // cursor on NEW GAME.
    build_title_menu(true);
    game.game_in_progress = false;
    set_game_paused(false);
    front.game_over_screen = false;
    front.practice_game = false;
    forget_puzzle_run();
    daily_game = {};
    build_scroll_page(true);
    game.backdrop_angle = backdrop_start_angle;
    game.backdrop_spin = 1.0 / 150;
    reset_logo();
}

// none and well_too_small both fall through to the last message.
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
