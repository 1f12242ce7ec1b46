// Larger text: every menu grown by the scale stays inside the window, no two of its items overlap,
// every item can be reached, and the pointer finds the items where they are drawn.
#include "app/lesson_page.h"
#include "app/replays_page.h"
#include "config/play_settings.h"
#include "frontend/controls_page.h"
#include "frontend/how_to_play.h"
#include "frontend/menu.h"
#include "frontend/more_options_page.h"
#include "frontend/pause_menu.h"
#include "frontend/replay_marks.h"
#include "frontend/text_scale.h"
#include "title_fixture.h"
#include "frontend/pages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// One menu to check: a name for failure messages and the calls that build it from the title state.
struct TScreen {
    const char* name;
    std::function<void()> open;
};

// The replays page's rows as it builds them, with long rows: reading a folder of replays is the
// replays page's own test.
void open_full_replays_page() {
    open_cover_page(TCoverPage::replays);
    // Each row is an empty replay's row text with a long name appended, to give the widest boxes
    // the page can hold.
    const std::string row = replay_row_text(TReplay{}) + " A LONG BLOCK SET NAME";
    size_menu(13);
    for (int32_t i = 0; i < 10; ++i)
        set_menu_item(i, row, 0, replays_page_column_x, 380 - 24 * i, replays_page_text_size, false);
    set_menu_item(10, "NEWER", 1, 230, 130, 7, false);
    set_menu_item(11, "OLDER", 1, 570, 130, 7, false);
    set_menu_item(12, "BACK", 1, 400, 130, 7, false);
}

void open_options(bool more, bool controls) {
    // The flags are set before build_title_menu runs, so the build sees them.
    front.options_shown = true;
    front.more_options_shown = more;
    front.controls_shown = controls;
    build_title_menu(true);
}

void open_pause(bool controls) {
    // Both flags are set so the pause pages are built in a paused game's state.
    game.game_in_progress = true;
    game.game_paused = true;
    front.controls_shown = controls;
    if (controls)
        build_controls_page(true);
    else
        build_pause_menu(true);
}

const std::vector<TScreen> screens = {
    {"title", [] { build_title_menu(true); }},
    {"options", [] { open_options(false, false); }},
    {"more options", [] { open_options(true, false); }},
    {"controls", [] { open_options(false, true); }},
    {"pause", [] { open_pause(false); }},
    {"pause controls", [] { open_pause(true); }},
    {"game over", [] { open_game_over_screen(); }},
    {"how to play", [] { open_how_to_play(); }},
    {"lesson page", [] { open_lesson_page(""); }},
    {"replays page", open_full_replays_page},
};

// Y grows upward here. A box is inside when its bottom is at or above the extent's bottom and its
// top is at or below the extent's top.
bool inside(const TPlacedItem& item, const TScreenExtent& e) {
    return item.box_left >= e.left && item.box_right <= e.right && item.box_bottom >= e.bottom &&
           item.box_top <= e.top;
}

// What an item paints: its box without the spaces that line up the well's three sides on one row.
TPlacedItem painted(TPlacedItem item, const std::string& text) {
    // Each character takes a 2 × size cell. So "  AB " at size 5 from left 0 paints from 20 to 40
    // instead of 0 to 50.
    const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    const double cell = 2 * item.size;
    item.box_right = item.box_left + cell * static_cast<double>(last + 1);
    item.box_left += cell * static_cast<double>(first);
    return item;
}

// The comparisons are strict, so boxes that only share an edge do not overlap.
bool overlap(const TPlacedItem& a, const TPlacedItem& b) {
    return a.box_left < b.box_right && b.box_left < a.box_right && a.box_bottom < b.box_top &&
           b.box_bottom < a.box_top;
}

struct TextScale : testing::Test {
    // Members build in declaration order. world resets the process state first, then scratch makes
    // the folder that folder and the title screen use.
    TextScale() : folder(scratch.path) { open_title_screen(scratch.path, 6, 6, 12, 3); }
    // ui_scale is global, so it is put back to its default for the next test.
    ~TextScale() override { play_settings = {}; }

    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
};

} // namespace

TEST_F(TextScale, EveryMenuFitsTheWindowWithoutOverlapsAndEachItemCanBeShown) {
    const struct {
        int32_t per_cent, width, height;
    } cases[] = {{150, 1280, 720}, {200, 1920, 1080}, {125, 1280, 720}};
    for (const auto& c : cases)
        for (const TScreen& screen : screens) {
            play_settings.ui_scale = c.per_cent;
            screen.open();
            // The extent depends on the window size and on whether the play screen shows behind
            // the menu.
            const TScreenExtent e = virtual_screen_extent(c.width, c.height, play_screen_showing());
            const std::string where = std::string(screen.name) + " at " + std::to_string(c.per_cent) +
                                      " % in " + std::to_string(c.width);
            ASSERT_GT(front.menu_item_count, 0) << where;
            for (int32_t selected = 0; selected < front.menu_item_count; ++selected) {
                // Each item is selected in turn, since the selection can change which items are
                // shown. The selected one must always be shown.
                front.menu_selection = selected;
                const TMenuPlaces places = placed_menu(e);
                ASSERT_TRUE(places.items[selected].shown) << where << ", item " << selected;
                for (size_t i = 0; i < places.items.size(); ++i) {
                    const TPlacedItem& a = places.items[i];
                    // Hidden items and items with empty text are left out of both the extent and
                    // the overlap checks.
                    if (!a.shown || front.menu_items[i].text.empty()) continue;
                    EXPECT_TRUE(inside(a, e)) << where << ": " << front.menu_items[i].text;
                    for (size_t j = i + 1; j < places.items.size(); ++j) {
                        if (!places.items[j].shown || front.menu_items[j].text.empty()) continue;
                        // Boxes are compared as painted, without the padding spaces.
                        EXPECT_FALSE(overlap(painted(a, front.menu_items[i].text),
                                             painted(places.items[j], front.menu_items[j].text)))
                            << where << ": " << front.menu_items[i].text << " / " << front.menu_items[j].text;
                    }
                }
            }
            // Everything the screen set is cleared and the title screen reopened, so the next
            // screen starts from the same state.
            game.game_in_progress = game.game_paused = false;
            front = {};
            replay_marks = {};
            close_cover_page();
            open_title_screen(scratch.path, 6, 6, 12, 3);
        }
}

TEST_F(TextScale, ItemsGrowByTheScaleWhereTheyFit) {
    play_settings.ui_scale = 150;
    open_options(false, false);
    const TPlacedItem first = placed_menu(virtual_screen_extent(1280, 720, false)).items[0];
    // At 150 % the first options item still fits in 1280 × 720, so its size is exactly 1.5 times
    // the built size.
    EXPECT_DOUBLE_EQ(first.size, front.menu_items[0].size * 1.5);
}

TEST_F(TextScale, AtTheDesignSizeEveryItemStaysAsBuilt) {
    open_options(true, false);
    // At the default scale and 1920 × 1080, every item keeps the position and box it was built
    // with.
    const TMenuPlaces places = placed_menu(virtual_screen_extent(1920, 1080, false));
    ASSERT_EQ(places.items.size(), front.menu_items.size());
    for (size_t i = 0; i < places.items.size(); ++i) {
        const TMenuItem& item = front.menu_items[i];
        const TPlacedItem& place = places.items[i];
        EXPECT_TRUE(place.shown);
        EXPECT_EQ(std::make_pair(place.x, place.y), std::make_pair(item.x, item.y));
        EXPECT_EQ(std::make_pair(place.box_left, place.box_top), std::make_pair(item.box_left, item.box_top));
    }
}

TEST_F(TextScale, AnUnknownSizeCountsAsTheDesigns) {
    play_settings.ui_scale = 175;
    // 175 is not a scale text_scale accepts, so it falls back to 1.
    EXPECT_EQ(text_scale(), 1);
}

TEST_F(TextScale, ThePointerChoosesTheItemWhereItIsDrawnOnItsPage) {
    play_settings.ui_scale = 200;
    open_options(true, false);
    // Selecting BACK makes its page the one placed, so BACK's box below is where it is drawn.
    front.menu_selection = more_options_item_count - 1; // BACK TO OPTIONS, on the last page
    // Reports a pointer at pixel 0, 0 of a 1920 × 1080 window, the size the pixel mapping below
    // uses.
    mouse_moved(0, 0, 1920, 1080);
    const TMenuPlaces places = placed_menu(pointer_screen_extent());
    const TPlacedItem& back = places.items[more_options_item_count - 1];
    // more_above shows that BACK's page is not the first, so selecting item 0 later shows another
    // page.
    ASSERT_TRUE(places.more_above);
    // The pixel of the window at the middle of the item's box.
    const TScreenExtent e = pointer_screen_extent();
    const auto pixel_x =
        static_cast<int32_t>(((back.box_left + back.box_right) / 2 - e.left) / (e.right - e.left) * 1920);
    const auto pixel_y =
        static_cast<int32_t>((e.top - (back.box_bottom + back.box_top) / 2) / (e.top - e.bottom) * 1080);
    front.menu_selection = 0;
    mouse_moved(pixel_x, pixel_y, 1920, 1080);
    // With item 0 selected its page is shown, and the pointer sits where BACK would be drawn on a
    // different page.
    update_menu_navigation(false);
    EXPECT_NE(front.menu_selection, more_options_item_count - 1) << "BACK's page is not the one shown";
    front.menu_selection = more_options_item_count - 2;
    // The stored last pointer position is cleared before the second update.
    front.last_menu_mouse_x = front.last_menu_mouse_y = -1;
    update_menu_navigation(true);
    // With BACK's page shown again, the same pixel selects BACK.
    EXPECT_EQ(front.menu_selection, more_options_item_count - 1);
}
