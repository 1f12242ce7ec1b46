// The menu model: a list of text items on the 800 x 480 virtual screen, navigated by keyboard
// and mouse once per tick.
#pragma once

#include <cstdint>
#include <string>

// Sizes front.menu_items to count items (and menu_item_count).
void size_menu(int32_t count);
// alignment: 0 anchor at x, 1 centred on x, 2 last character centred on x.
void set_menu_item(int32_t index, const std::string& text, int32_t alignment, double x, double y, double size,
                   bool adjustable);
void clear_menu();
// Escape carries out this item (the page's way back) as Enter would; size_menu forgets it.
void set_menu_back_item(int32_t index);
void update_menu_navigation(bool keyboard_enabled);
