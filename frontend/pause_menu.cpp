/*
 * Builds and runs the pause menu, whose seven items follow TPauseItem; two of them are mark bars
 * for brightness and volume, which the options menu also uses. pause_game pauses the game and
 * builds the menu with CONTINUE selected. Each step, pause_menu_step hands control to the controls
 * page or HOW TO PLAY while one is up, and rebuilds the menu on the item that opened it once that
 * page closes. Otherwise an activation steps the selected item up and a decrease steps it down,
 * and value items rebuild the menu so their bar shows the new setting.
 */
#include "frontend/pause_menu.h"

#include "core/game_setup.h"
#include "core/game_state.h"
#include "frontend/controls_page.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "frontend/how_to_play.h"
#include "frontend/pages.h"
#include "frontend/menu.h"
#include "frontend/window_close.h"
#include "sound/sound.h"

#include <algorithm>

namespace {

// Each item's value is its index in the menu that build_pause_menu sets up, which is what
// front.menu_selection holds.
enum TPauseItem : int32_t {
    item_continue,
    item_brightness,
    item_volume,
    item_quit,
    item_exit,
    item_controls,
    item_how_to_play,
    pause_item_count
};

constexpr int32_t brightness_max = 9;
constexpr int32_t volume_max = 25;

// One mark for each value from 0 to max, with "[]" at the value: value 3 of max 9 gives the label
// followed by "---[]------".
std::string mark_bar(const std::string& label, int32_t value, int32_t max) {
    std::string text = label;
    for (int32_t mark = 0; mark <= max; ++mark)
        text += mark == value ? "[]" : "-";
    return text;
}

void step_brightness(int32_t delta) {
    // The sum is taken in int32_t before clamping, so stepping down from 0 gives -1 and clamps to
    // 0 rather than wrapping the uint8_t.
    const int32_t value = std::clamp<int32_t>(settings.brightness + delta, 0, brightness_max);
    settings.brightness = static_cast<uint8_t>(value);
}

// The new volume is heard at once: the menu sound plays at it even when the value did not move.
void step_volume(int32_t delta) {
    settings.sound_volume = std::clamp(settings.sound_volume + delta, 0, volume_max);
    set_sound_volume(settings.sound_volume);
    play_sound(Sound::menu_move, false, 0, 0, 0, 0);
}

// +1 steps the selected item up, -1 down; items without a value only react to a step up.
void step_selected_item(int32_t delta) {
    switch (front.menu_selection) {
    case item_continue:
        if (delta > 0) resume_game();
        break;
    case item_brightness:
        step_brightness(delta);
        // Rebuilt without resetting the selection, so the bar shows the new value and the cursor
        // stays on it.
        build_pause_menu(false);
        break;
    case item_volume:
        step_volume(delta);
        build_pause_menu(false);
        break;
    case item_quit:
        if (delta > 0) end_game();
        break;
    case item_exit:
        if (delta > 0) close_main_window();
        break;
    case item_controls:
        if (delta > 0) open_controls_page();
        break;
    case item_how_to_play:
        if (delta > 0) open_how_to_play();
        break;
    }
}

} // namespace

std::string brightness_bar_text() {
    return mark_bar("SCREEN BRIGHTNESS: ", settings.brightness, brightness_max);
}

std::string volume_bar_text() {
    return mark_bar("SOUND VOLUME: ", settings.sound_volume, volume_max);
}

void build_pause_menu(bool reset_selection) {
    size_menu(pause_item_count);
    set_menu_item(item_continue, "CONTINUE", 0, 70, 265, 8, false);
    set_menu_item(item_brightness, brightness_bar_text(), 0, 80, 225, 6, true);
    set_menu_item(item_volume, volume_bar_text(), 0, 80, 205, 6, true);
    set_menu_item(item_quit, "QUIT GAME AND BACK TO TITLE", 0, 70, 165, 8, false);
    set_menu_item(item_exit, "EXIT TO SYSTEM", 0, 70, 125, 8, false);
    set_menu_item(item_controls, "CONTROLS", 0, 70, 85, 8, false);
    set_menu_item(item_how_to_play, "HOW TO PLAY", 0, 70, 45, 8, false);
    if (reset_selection) front.menu_selection = 0;
}

void pause_menu_step() {
    if (!game.game_paused) return;
    if (front.controls_shown) {
        // controls_page_step returns true once the page closes, and only then is the menu rebuilt
        // with CONTROLS selected again.
        if (!controls_page_step()) return;
        build_pause_menu(false);
        front.menu_selection = item_controls;
        return;
    }
    if (page_up() == TPage::how_to_play) {
        if (!how_to_play_step()) return;
        build_pause_menu(false);
        front.menu_selection = item_how_to_play;
        return;
    }
    const bool step_down = front.menu_decrease; // read first: stepping up may replace the menu
    if (front.menu_activate) step_selected_item(+1);
    // Skipped when a step up in this same call has already unpaused the game.
    if (step_down && game.game_paused) step_selected_item(-1);
}

void pause_game() {
    set_game_paused(true);
    build_pause_menu(true);
}

void resume_game() {
    set_game_paused(false);
    clear_menu();
}
