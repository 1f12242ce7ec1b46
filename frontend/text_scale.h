// Larger text (Quadrelon.ini's ui_scale): how the overlay's texts and the open menu are laid out
// on the 800 x 480 screen when they grow. Plain arithmetic shared by the renderer, which draws
// them there, and the menu's pointer, which must find the items where they are drawn. At 100 %
// every place is the design's.
#pragma once

#include "frontend/mouse.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The text size as a factor: 1 for 100 % or a value the game does not know.
double text_scale();

// A text's size grown by the scale; titles, already large, grow to size 20 at most.
double scaled_text_size(double size, double scale);
// The size at which a line of chars characters fits into room units across, at most size.
double fitted_text_size(double size, size_t chars, double room);

// The lower edge of what the foot of a title or options screen takes when the text is scaled:
// the maker's line, and on the title screen the rows of the key hints over it.
double scaled_footer_top(double scale, const TScreenExtent& extent, bool title_hints);
// With larger text the title menu and the scrolling page beside it stay under this height, clear
// of the first start's invitation.
constexpr double scaled_title_top = 262;
// The part of the window's width the title menu may take then, left of the scrolling page.
constexpr double title_menu_share = 0.55;
// Where a page's heading stands and its size, when the text is scaled.
constexpr double scaled_heading_y = 450;
double scaled_heading_size(double scale);

// The part of the screen the open menu may take.
struct TMenuRoom {
    double left, bottom, right, top;
};

// The menu's room on the screen showing.
TMenuRoom menu_room(double scale, const TScreenExtent& extent);

struct TPlacedItem {
    double x = 0, y = 0, size = 0; // as draw_text takes them, aligned left
    double box_left = 0, box_bottom = 0, box_right = 0, box_top = 0;
    bool shown = true; // on the page of the menu that holds the selected item
};

struct TMenuPlaces {
    std::vector<TPlacedItem> items;
    bool more_above = false, more_below = false; // pages before and after the one shown
    double right = 0;                            // the widest item's right edge, on any page
};

// The open menu's items grown by the scale inside the room: their widths shrink together where
// the widest would leave it, and when their rows are too many to stand one under the other, the
// rows are cut into pages and only the page with the selected item is shown.
TMenuPlaces place_menu(double scale, const TMenuRoom& room);
// The menu as drawn in the extent at the current text size.
TMenuPlaces placed_menu(const TScreenExtent& extent);
