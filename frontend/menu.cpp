/*
 * Keeps the front end's menu. A menu is built with size_menu and then set_menu_item per index.
 * Each tick, update_menu_navigation clears the last tick's activate and decrease flags, lets the
 * mouse and then the keyboard move the selection and set those flags, and plays a sound when the
 * selection changed. size_menu and clear_menu reset the back item, so set_menu_back_item must come
 * after sizing.
 */
#include "frontend/menu.h"

#include "base/key_codes.h"
#include "config/play_settings.h"
#include "frontend/front_state.h"
#include "frontend/text_scale.h"
#include "input/keyboard.h"
#include "sound/sound.h"

#include <algorithm>

namespace {

int32_t item_count() {
    // Taking the smaller count keeps a stale menu_item_count from indexing past the items.
    return std::min<int32_t>(front.menu_item_count, static_cast<int32_t>(front.menu_items.size()));
}

bool pointer_inside(const TPlacedItem& item, double x, double y) {
    return item.box_left <= x && x <= item.box_right && item.box_bottom <= y && y <= item.box_top;
}

void navigate_by_mouse() {
    // The mouse acts only on a click or a move, so a resting pointer does not undo the keyboard's
    // choice each tick.
    bool pointer_moved =
        front.menu_mouse_x != front.last_menu_mouse_x || front.menu_mouse_y != front.last_menu_mouse_y;
    if (item_count() == 0 || !(front.mouse_left_clicked || front.mouse_right_clicked || pointer_moved))
        return;
    front.last_menu_mouse_x = front.menu_mouse_x;
    front.last_menu_mouse_y = front.menu_mouse_y;
    // Hits are tested against the places placed_menu computes for the pointer's screen extent, not
    // against the boxes stored in the items.
    const TMenuPlaces places = placed_menu(pointer_screen_extent());
    for (int32_t index = 0; index < item_count(); ++index) {
        if (!pointer_inside(places.items[index], front.menu_mouse_x, front.menu_mouse_y)) continue;
        // The first item under the pointer wins; a left click activates it and a right click
        // decreases it.
        front.menu_selection = index;
        if (front.mouse_left_clicked) front.menu_activate = true;
        if (front.mouse_right_clicked) front.menu_decrease = true;
        return;
    }
}

// An arrow acts when pressed and again while held, as the menu repeat of the play settings says.
bool arrow_acts(int32_t code) {
    return key_pressed(code) ||
           key_repeated(code, play_settings.menu_repeat_delay_ms, play_settings.menu_repeat_per_second);
}

void navigate_by_keyboard() {
    // Pressing both arrows in one tick cancels out; the wrap below turns -1 into the last item and
    // count into 0.
    if (arrow_acts(scan_up)) --front.menu_selection;
    if (arrow_acts(scan_down)) ++front.menu_selection;
    int32_t count = item_count();
    // An empty menu keeps no selection.
    if (count == 0) {
        front.menu_selection = -1;
        return;
    }
    if (front.menu_selection < 0) front.menu_selection = count - 1;
    if (front.menu_selection >= count) front.menu_selection = 0;

    // Escape jumps to the back item and activates it only when one in range is set; otherwise
    // Escape does nothing here.
    if (key_pressed(scan_escape) && front.menu_back_item >= 0 && front.menu_back_item < count) {
        front.menu_selection = front.menu_back_item;
        front.menu_activate = true;
        return;
    }
    // The selection is in range here because of the wrap above.
    bool adjustable = front.menu_items[front.menu_selection].adjustable;
    // On an adjustable item, the right arrow acts like Enter and the left arrow asks for a
    // decrease.
    if (key_pressed(scan_enter) || (adjustable && arrow_acts(scan_right))) front.menu_activate = true;
    if (adjustable && arrow_acts(scan_left)) front.menu_decrease = true;
}

} // namespace

void size_menu(int32_t count) {
    count = std::max(count, 0);
    front.menu_items.assign(count, TMenuItem{});
    front.menu_item_count = count;
    front.menu_back_item = -1;
}

void set_menu_item(int32_t index, const std::string& text, int32_t alignment, double x, double y, double size,
                   bool adjustable) {
    if (index < 0 || index >= static_cast<int32_t>(front.menu_items.size())) return;
    const double n = static_cast<double>(text.size());
    // Each character is 2*size wide, so alignment 1 centres the text and 2 right-aligns it: "BACK"
    // at size 7 and x 400 centred gives x = 400 - 7*3 = 379.
    if (alignment == 1) x -= size * (n - 1);
    if (alignment == 2) x -= size * (n - 1) * 2;

    TMenuItem& item = front.menu_items[index];
    item.text = text;
    item.size = size;
    item.x = x;
    item.y = y;
    item.adjustable = adjustable;
    item.icon = -1;
    item.greyed = false;
    if (text.empty()) {
        // An inverted box: no pointer position lies inside it.
        item.box_left = -2;
        item.box_bottom = -2;
        item.box_right = -3;
        item.box_top = -3;
    } else {
        // Continuing the example, the box runs from 372 to 372 + 4*2*7 = 428, centred on 400.
        item.box_left = x - size;
        item.box_bottom = y - size;
        item.box_right = x - size + n * 2 * size;
        item.box_top = y + size;
    }
}

void clear_menu() {
    front.menu_items.clear();
    front.menu_item_count = 0;
    front.menu_back_item = -1;
}

void set_menu_back_item(int32_t index) {
    front.menu_back_item = index;
}

void update_menu_navigation(bool keyboard_enabled) {
    // The flags last one tick, so clearing them first makes a press act only once.
    front.menu_activate = false;
    front.menu_decrease = false;
    const int32_t old_selection = front.menu_selection;
    // Without the keyboard, the selection is cleared so that only the pointer can set it; that
    // clearing also counts as a change for the sound.
    if (!keyboard_enabled) front.menu_selection = -1;

    navigate_by_mouse();
    if (keyboard_enabled) navigate_by_keyboard();

    if (front.menu_selection != old_selection) play_sound(Sound::menu_move, false, 0, 0, 0, 0);
}
