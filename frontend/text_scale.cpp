/*
 * Computes where texts and menu items stand when the text scale is above 100 %. menu_room takes
 * the screen extent and trims it, by which page or screen is up, to the area the menu may use.
 * place_menu then gathers the items into rows by design height and shrinks the scale where the
 * widest item would not fit across. It stacks the rows from the room's top, lifts them as far as
 * the room allows, and cuts them into pages when they still reach below. Sizes are half-heights: a
 * text of size s is 2s tall and each character 2s wide.
 */
#include "frontend/text_scale.h"

#include "config/play_settings.h"
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "frontend/pages.h"
#include "frontend/replay_marks.h"

#include <algorithm>

namespace {

constexpr double largest_title_size = 20;
constexpr double edge_margin = 8, gap = 6;
// The how-to-play page's BACK stays under the pictures' key labels.
constexpr double how_to_play_back_top = 58;
constexpr double footer_size = 5, hint_row_gap = 4;

double pages_note_bottom(double scale, double note_size) {
    // Below the heading and a gap, then one scaled line of the note.
    const double under_heading = scaled_heading_y - scaled_heading_size(scale) - gap;
    return under_heading - 2 * scaled_text_size(note_size, scale);
}

double title_screen_top(double scale) {
    // Pages listed with a note start under that note. Pages not listed start just under the
    // heading.
    switch (page_up()) {
    case TPage::replays:
        return pages_note_bottom(scale, replays_page_text_size) - gap;
    case TPage::lesson:
    case TPage::puzzles:
        return pages_note_bottom(scale, 5) - gap;
    case TPage::how_to_play:
        return how_to_play_back_top;
    case TPage::title_menu:
    case TPage::statistics:
    case TPage::daily:
        return scaled_title_top;
    default:
        return scaled_heading_y - scaled_heading_size(scale) - gap;
    }
}

struct TRow {
    size_t first, end; // items
    double design_y, size;
};

std::vector<TRow> rows_of(const std::vector<TMenuItem>& items, size_t count) {
    std::vector<TRow> rows;
    for (size_t i = 0; i < count; ++i) {
        // Only consecutive items with exactly equal design y share a row, and the row takes the
        // largest size among them.
        if (rows.empty() || items[i].y != rows.back().design_y)
            rows.push_back({i, i + 1, items[i].y, items[i].size});
        else
            rows.back() = {rows.back().first, i + 1, rows.back().design_y,
                           std::max(rows.back().size, items[i].size)};
    }
    return rows;
}

// The factor the items grow by: the scale, or less where the widest would leave the room.
struct TAcross {
    double factor, design_left, left;
};

TAcross across(const std::vector<TMenuItem>& items, size_t count, double scale, const TMenuRoom& room) {
    double left = 1e9, right = -1e9;
    for (size_t i = 0; i < count; ++i) {
        if (items[i].text.empty()) continue;
        left = std::min(left, items[i].x - items[i].size);
        // An item spans from x - size, plus 2 * size per character, so x is the centre of its
        // first character.
        right = std::max(right, items[i].x - items[i].size + 2 * items[i].size * items[i].text.size());
    }
    // With no item that has text, right stays below left, and the plain scale applies with no
    // shift.
    if (right < left) return {scale, 0, 0};
    // Items spanning 300 units, a room 400 wide and a scale of 1.5 give a factor of min(1.5, 1.33)
    // = 1.33.
    const double factor = std::min(scale, (room.right - room.left) / (right - left));
    const double width = (right - left) * factor;
    // The block keeps its design left if it fits. Otherwise it moves left just enough to end at
    // the room's right, but never past the room's left: design left 100, width 400 and a room from
    // 8 to 408 give 8.
    return {factor, left, std::clamp(left, room.left, std::max(room.left, room.right - width))};
}

// The gap between two rows' centres grown by the factor; a space wider than the two rows' texts
// (one left for rows that are not there, as under a short list) grows no wider than they are.
double grown_gap(const TRow& upper, const TRow& lower, double factor) {
    const double texts = upper.size + lower.size;
    // Two rows of size 7 designed 60 apart give texts 14 and space min(46, 14) = 14, so a gap of
    // 28 * factor. Rows that overlap get no space.
    const double space = std::min(upper.design_y - lower.design_y - texts, texts);
    return (texts + std::max(space, 0.0)) * factor;
}

// Row centres one under the other from the room's top.
std::vector<double> stacked_centres(const std::vector<TRow>& rows, double factor, double top) {
    std::vector<double> centres;
    for (size_t r = 0; r < rows.size(); ++r)
        centres.push_back(r == 0 ? top - rows[0].size * factor
                                 : centres.back() - grown_gap(rows[r - 1], rows[r], factor));
    return centres;
}

// The first row of each page: a page holds the rows whose boxes fit in the room below its first.
std::vector<size_t> page_starts(const std::vector<TRow>& rows, const std::vector<double>& centres,
                                double factor, const TMenuRoom& room) {
    std::vector<size_t> starts{0};
    for (size_t r = 1; r < rows.size(); ++r) {
        const size_t first = starts.back();
        // drop is the shift that brings the page's first row to the room's top. A row whose bottom
        // would then fall under room.bottom starts the next page.
        const double drop = room.top - (centres[first] + rows[first].size * factor);
        if (centres[r] - rows[r].size * factor + drop < room.bottom) starts.push_back(r);
    }
    return starts;
}

size_t row_of_item(const std::vector<TRow>& rows, int32_t item) {
    for (size_t r = 0; r < rows.size(); ++r)
        if (item >= static_cast<int32_t>(rows[r].first) && item < static_cast<int32_t>(rows[r].end)) return r;
    // An item in no row, such as a selection of -1, counts as the first row.
    return 0;
}

TPlacedItem as_designed(const TMenuItem& item) {
    return {item.x, item.y, item.size, item.box_left, item.box_bottom, item.box_right, item.box_top, true};
}

} // namespace

double text_scale() {
    const int32_t per_cent = play_settings.ui_scale;
    // Any ui_scale not in ui_scales counts as 100 %.
    const bool known = std::find(ui_scales.begin(), ui_scales.end(), per_cent) != ui_scales.end();
    return known ? per_cent / 100.0 : 1.0;
}

double scaled_text_size(double size, double scale) {
    // The cap is max(size, 20), so a text never shrinks: size 7 at scale 2 gives 14, size 15 gives
    // 20, and size 25 stays 25.
    return std::min(size * scale, std::max(size, largest_title_size));
}

double fitted_text_size(double size, size_t chars, double room) {
    // Each character takes 2 * size across: 50 characters in 600 units fit at size 6. Zero
    // characters keep size.
    return chars == 0 ? size : std::min(size, room / (2.0 * static_cast<double>(chars)));
}

double scaled_heading_size(double scale) {
    return scaled_text_size(15, scale);
}

double scaled_footer_top(double scale, const TScreenExtent& extent, bool title_hints) {
    // The maker's line stands a margin and one footer line above the extent's bottom.
    const double maker_top = extent.bottom + edge_margin + 2 * footer_size;
    if (!title_hints) return maker_top;
    // Each of the two hint rows adds its gap and one scaled footer line.
    return maker_top + 2 * (hint_row_gap + 2 * scaled_text_size(footer_size, scale));
}

TMenuRoom menu_room(double scale, const TScreenExtent& extent) {
    TMenuRoom room{extent.left + edge_margin, extent.bottom + edge_margin, extent.right - edge_margin,
                   extent.top - edge_margin};
    // The title screen means neither a game nor its game-over screen is showing.
    const bool title_screen = !game.game_in_progress && !front.game_over_screen;
    const bool title_menu = page_up() == TPage::title_menu;
    // Later steps overwrite top, so the game-over top, set last, wins over any earlier one.
    if (title_screen) room.bottom = scaled_footer_top(scale, extent, title_menu) + hint_row_gap;
    if (title_screen) room.top = title_screen_top(scale);
    if (title_menu) // the scrolling page takes the rest
        room.right = extent.left + title_menu_share * (extent.right - extent.left);
    if (game.game_in_progress)
        room.top = page_up() == TPage::how_to_play ? how_to_play_back_top
                                                   : scaled_heading_y - scaled_heading_size(scale) - gap;
    if (front.controls_shown) {
        room.top -= 2 * scaled_text_size(footer_size, scale);          // the column names
        room.bottom += 2 * scaled_text_size(footer_size, scale) + gap; // the note
    }
    if (front.game_over_screen) room.top = 240 - 30 * scale - scaled_text_size(11, scale) - gap;
    return room;
}

TMenuPlaces place_menu(double scale, const TMenuRoom& room) {
    // A negative item count gives no items, and the count never exceeds the stored items.
    const size_t count =
        std::min(static_cast<size_t>(std::max(front.menu_item_count, 0)), front.menu_items.size());
    const std::vector<TMenuItem>& items = front.menu_items;
    TMenuPlaces places;
    // At exactly 100 %, items keep their design places and boxes, whatever the room.
    if (scale == 1) {
        for (size_t i = 0; i < count; ++i) {
            places.items.push_back(as_designed(items[i]));
            places.right = std::max(places.right, items[i].box_right);
        }
        return places;
    }
    const std::vector<TRow> rows = rows_of(items, count);
    if (rows.empty()) return places;
    const TAcross a = across(items, count, scale, room);
    const double design_top = rows[0].design_y + rows[0].size;
    // The stack starts at the room's top or the design top, whichever is lower.
    std::vector<double> centres = stacked_centres(rows, a.factor, std::min(room.top, design_top));
    const double lowest = centres.back() - rows.back().size * a.factor;
    // Rows reaching below the room are lifted by the shortfall, but only up to the room's top.
    // With room.bottom 40, lowest 20, room.top 262 and design_top 250, the lift is clamp(20, 0,
    // 12) = 12.
    const double lift = std::clamp(room.bottom - lowest, 0.0, std::max(0.0, room.top - design_top));
    for (double& centre : centres)
        centre += lift;
    // Rows that still reach below the room stand a page at a time from its top.
    const bool paged = lowest + lift < room.bottom;
    const std::vector<size_t> starts =
        paged ? page_starts(rows, centres, a.factor, room) : std::vector<size_t>{0};
    const size_t selected_row = row_of_item(rows, front.menu_selection);
    size_t page = 0;
    // The page shown is the last one whose first row is at or before the selected row.
    while (page + 1 < starts.size() && starts[page + 1] <= selected_row)
        ++page;
    const size_t page_end = page + 1 < starts.size() ? starts[page + 1] : rows.size();
    // Paged rows shift so the shown page's first row meets the room's top; unpaged rows need no
    // shift.
    const double drop = paged ? room.top - (centres[starts[page]] + rows[starts[page]].size * a.factor) : 0;
    places.more_above = page > 0;
    places.more_below = page + 1 < starts.size();
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t i = rows[r].first; i < rows[r].end; ++i) {
            const TMenuItem& item = items[i];
            TPlacedItem placed;
            placed.size = item.size * a.factor;
            const double left = a.left + (item.x - item.size - a.design_left) * a.factor;
            placed.x = left + placed.size;
            placed.y = centres[r] + drop;
            // Items of other pages keep their places but are not shown.
            placed.shown = r >= starts[page] && r < page_end;
            if (!item.text.empty())
                places.right =
                    std::max(places.right, left + 2 * placed.size * static_cast<double>(item.text.size()));
            if (!item.text.empty() && placed.shown) {
                placed.box_left = left;
                placed.box_right = left + 2 * placed.size * static_cast<double>(item.text.size());
                placed.box_bottom = placed.y - placed.size;
                placed.box_top = placed.y + placed.size;
            } else { // an inverted box: no pointer lies inside it
                placed.box_left = placed.box_bottom = -2;
                placed.box_right = placed.box_top = -3;
            }
            places.items.push_back(placed);
        }
    return places;
}

TMenuPlaces placed_menu(const TScreenExtent& extent) {
    const double scale = text_scale();
    return place_menu(scale, menu_room(scale, extent));
}
