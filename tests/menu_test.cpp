/*
 * Checks menu layout and navigation on the 800 by 480 virtual screen: item placement and hit
 * boxes, keyboard wrap, held-key repeat, mouse selection and clicks, and when the menu sound
 * plays. The Menu fixture builds three items, with only the middle one adjustable. Each step polls
 * keys through the test world, runs one update_menu_navigation and clears the click latches, so a
 * click counts in one step only. Sounds are counted from the world's recorder by slot number.
 */
#include "base/key_codes.h"
#include "config/play_settings.h"
#include "frontend/front_state.h"
#include "frontend/menu.h"
#include "frontend/mouse.h"
#include "sound/sound.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {


// Sample handles in every slot so the recorder hears each play by its slot number.
void give_every_slot_a_sample() {
    // Handles 1 to 9, none of them zero.
    sound_state.sounds.resize(9);
    for (int32_t n = 0; n < 9; ++n)
        sound_state.sounds[n].sample = n + 1;
}

class Menu : public ::testing::Test {
  protected:
    TTestWorld world;
    void SetUp() override {
        give_every_slot_a_sample();
        size_menu(3);
        set_menu_item(0, "NEW GAME", 0, 100, 300, 8, false);
        set_menu_item(1, "LEVEL: 01", 0, 100, 260, 8, true);
        set_menu_item(2, "EXIT", 0, 100, 220, 8, false);
        front.menu_selection = 0;
    }
    // Counts unpositioned plays of slot 3, the sound these tests expect from a menu move or click.
    int menu_sounds() const {
        int count = 0;
        for (const TSoundPlay& play : world.sound.plays)
            count += play.number == 3 && !play.positioned;
        return count;
    }
    void step(std::initializer_list<int> keys, bool keyboard = true) {
        world.poll(keys);
        update_menu_navigation(keyboard);
        // Clicks latch until cleared, so without this a click would act again on the next step.
        front.mouse_left_clicked = front.mouse_right_clicked = false;
    }
};

TEST(MenuItem, AlignmentAndHitBox) {
    TTestWorld world;
    size_menu(3);
    set_menu_item(0, "ABC", 0, 100, 50, 8, false);
    set_menu_item(1, "ABC", 1, 100, 50, 8, true);
    set_menu_item(2, "ABC", 2, 100, 50, 8, false);
    EXPECT_EQ(front.menu_item_count, 3);
    EXPECT_DOUBLE_EQ(front.menu_items[0].x, 100);
    // "ABC" at size 8 measures 32 here. Left-aligned it starts at 100, centred at 100 - 16 = 84,
    // and right-aligned at 100 - 32 = 68.
    EXPECT_DOUBLE_EQ(front.menu_items[1].x, 84);
    EXPECT_DOUBLE_EQ(front.menu_items[2].x, 68);
    const TMenuItem& item = front.menu_items[1];
    // The hit box reaches 8 past the text on each side, from 76 to 124, and 8 above and below the
    // line y of 50.
    EXPECT_DOUBLE_EQ(item.box_left, 76);
    EXPECT_DOUBLE_EQ(item.box_right, 124);
    EXPECT_DOUBLE_EQ(item.box_bottom, 42);
    EXPECT_DOUBLE_EQ(item.box_top, 58);
    EXPECT_TRUE(item.adjustable);
    EXPECT_EQ(item.icon, -1);
    EXPECT_FALSE(item.greyed);

    set_menu_item(7, "OUT OF RANGE", 0, 0, 0, 8, false); // ignored
    clear_menu();
    EXPECT_EQ(front.menu_item_count, 0);
    EXPECT_TRUE(front.menu_items.empty());
}

TEST_F(Menu, KeyboardWrapsBothWays) {
    // Up from item 0 wraps to item 2, the last.
    step({scan_up});
    EXPECT_EQ(front.menu_selection, 2);
    step({}); // the key must go up before it counts as pressed again
    step({scan_down});
    EXPECT_EQ(front.menu_selection, 0);
    // One sound for each of the two moves.
    EXPECT_EQ(menu_sounds(), 2);
}

TEST_F(Menu, UpAndDownTogetherCancelSilently) {
    front.menu_selection = 1;
    // Up and down held together cancel: no move and no sound.
    step({scan_up, scan_down});
    EXPECT_EQ(front.menu_selection, 1);
    EXPECT_EQ(menu_sounds(), 0);
}

TEST_F(Menu, EnterActivatesAndLeftRightStepOnlyAdjustableItems) {
    step({scan_enter});
    EXPECT_TRUE(front.menu_activate);
    step({scan_right});
    EXPECT_FALSE(front.menu_activate) << "flags last one step; item 0 is not adjustable";
    front.menu_selection = 1;
    step({scan_left});
    // Left on the adjustable item sets decrease. Right then sets activate, and decrease lasts only
    // its one step.
    EXPECT_TRUE(front.menu_decrease);
    step({scan_right});
    EXPECT_TRUE(front.menu_activate);
    EXPECT_FALSE(front.menu_decrease);
}

TEST_F(Menu, HeldArrowsRepeatAfterTheDelayAtTheRate) {
    struct TCase {
        int scan;
        int32_t delay_ms, per_second;
        std::vector<int32_t> ticks;
    };
    // The expected ticks imply 60 ticks a second. A 400 ms delay is tick 24, then 10 a second is
    // every 6 ticks. A 250 ms delay is tick 15, then 20 a second is every 3 ticks.
    const TCase cases[] = {
        {scan_down, 400, 10, {0, 24, 30, 36}}, // the defaults
        {scan_up, 400, 10, {0, 24, 30, 36}},
        {scan_right, 250, 20, {0, 15, 18, 21, 24, 27, 30, 33, 36, 39}},
        {scan_left, 400, 0, {0}}, // rate 0: one step a press
    };
    for (const TCase& c : cases) {
        // An empty poll lets the previous case's key go up, so tick 0 is a fresh press.
        world.poll({});
        play_settings.menu_repeat_delay_ms = c.delay_ms;
        play_settings.menu_repeat_per_second = c.per_second;
        std::vector<int32_t> acting; // ticks after the press (tick 0) in which the arrow acted
        for (int32_t tick = 0; tick < 40; ++tick) {
            front.menu_selection = 1; // the adjustable item, away from both ends
            step({c.scan});
            // Any move or any flag counts as the arrow acting on that tick.
            if (front.menu_selection != 1 || front.menu_activate || front.menu_decrease)
                acting.push_back(tick);
        }
        EXPECT_EQ(acting, c.ticks) << c.scan << ", " << c.delay_ms << " ms, " << c.per_second << "/s";
    }
}

TEST_F(Menu, LeftClickSelectsAndActivatesRightClickDecreases) {
    // The pointer is given in window pixels: y 600 - 260*600/480 = 275 maps back to virtual 480 -
    // 275*0.8 = 260, item 1's line.
    mouse_moved(120 * 800 / 800, 600 - 260 * 600 / 480, 800, 600); // on item 1
    mouse_button_down(TMouseButton::left);
    step({});
    EXPECT_EQ(front.menu_selection, 1);
    EXPECT_TRUE(front.menu_activate);
    EXPECT_EQ(menu_sounds(), 1);

    front.menu_selection = 2;
    mouse_button_down(TMouseButton::right); // pointer unchanged: the click alone makes it look
    step({});
    // The right click moves the selection back to item 1 under the pointer.
    EXPECT_EQ(front.menu_selection, 1);
    EXPECT_TRUE(front.menu_decrease);
    EXPECT_FALSE(front.menu_activate);
}

TEST_F(Menu, PointerOverEmptySpaceKeepsSelection) {
    front.menu_selection = 2;
    // Window point 700, 100 is virtual 700, 400, above all three items' boxes.
    mouse_moved(700, 100, 800, 600);
    mouse_button_down(TMouseButton::left);
    step({});
    EXPECT_EQ(front.menu_selection, 2);
    EXPECT_FALSE(front.menu_activate);
    EXPECT_EQ(menu_sounds(), 0);
}

TEST_F(Menu, Resting_pointerDoesNotStealKeyboardSelection) {
    // Window y 225 maps to virtual 300, item 0's line.
    mouse_moved(120, 600 - 300 * 600 / 480, 800, 600); // on item 0
    step({});
    step({scan_down});
    EXPECT_EQ(front.menu_selection, 1) << "the pointer did not move, so the mouse was not looked at";
}

TEST_F(Menu, FirstMatchingItemWinsOnASharedLine) {
    size_menu(2);
    // Both items share y 170. The second's text begins with spaces, so its visible part lies to
    // the right of the first's.
    set_menu_item(0, "SIZE:  10", 0, 100, 170, 8, true);
    set_menu_item(1, "         X 05", 0, 100, 170, 8, true);
    front.menu_mouse_y = 170;
    front.menu_mouse_x = 200; // inside both boxes
    step({});
    // Where the boxes overlap, the lower index wins.
    EXPECT_EQ(front.menu_selection, 0);
    front.menu_mouse_x = 260; // past the end of the first text
    step({});
    EXPECT_EQ(front.menu_selection, 1);
}

TEST_F(Menu, EmptyTextReachableByKeyboardOnly) {
    // Item 1 is replaced by one with empty text.
    set_menu_item(1, "", 0, 100, 260, 8, false);
    // Calls update_menu_navigation directly with a click set each time, sweeping x from -3 to 800
    // along item 1's line.
    for (int x = -3; x <= 800; x += 1) {
        front.menu_mouse_x = x;
        front.menu_mouse_y = 260;
        front.mouse_left_clicked = true;
        update_menu_navigation(true);
        ASSERT_NE(front.menu_selection, 1) << "pointer x " << x;
    }
    front.menu_selection = 0;
    step({scan_down});
    EXPECT_EQ(front.menu_selection, 1);
}

TEST_F(Menu, SelectionChangedBeforeTheStepPlaysNothing) {
    front.menu_selection = 2; // a handler moved it earlier in the tick
    step({});
    // The menu sound follows only moves made by the navigation itself.
    EXPECT_EQ(menu_sounds(), 0);
}

TEST_F(Menu, KeyboardOffClearsSelectionWithOneSound) {
    // With the keyboard off, down and Enter are ignored and the selection is cleared to -1, with
    // one sound for that change. The next step, already at -1, plays none.
    step({scan_down, scan_enter}, false);
    EXPECT_EQ(front.menu_selection, -1);
    EXPECT_FALSE(front.menu_activate);
    EXPECT_EQ(menu_sounds(), 1);
    step({}, false);
    EXPECT_EQ(menu_sounds(), 1);
}

TEST_F(Menu, NoItemsMeansNoSelection) {
    clear_menu();
    // Even with a click and a key, the selection stays at -1 and nothing is activated.
    front.mouse_left_clicked = true;
    step({scan_down});
    EXPECT_EQ(front.menu_selection, -1);
    EXPECT_FALSE(front.menu_activate);
}

TEST(Mouse, PointerOnTheVirtualScreenRoundsHalvesToEven) {
    TTestWorld world;
    struct Case {
        int32_t x, y, width, height, want_x, want_y;
    } cases[] = {
        {0, 599, 800, 600, 0, 1},     // bottom row: 480 - 479.2
        {799, 0, 800, 600, 799, 480}, // top row
        {4, 0, 1280, 960, 2, 480},    // x 2.5 -> 2
        {12, 2, 1280, 960, 8, 479},   // x 7.5 -> 8, y 479.0
        {20, 1, 1280, 960, 12, 480},  // x 12.5 -> 12, y 479.5 -> 480
        {4, 3, 1280, 960, 2, 478},    // y 478.5 -> 478
        {1280, 960, 1280, 960, 800, 0},
    };
    for (const Case& c : cases) {
        // Window pixels map to 800 by 480 with y flipped: virtual x = x * 800 / width and y = 480
        // - y * 480 / height, with halves rounded to even.
        mouse_moved(c.x, c.y, c.width, c.height);
        EXPECT_EQ(front.menu_mouse_x, c.want_x) << c.x << "," << c.y << " in " << c.width << "x" << c.height;
        EXPECT_EQ(front.menu_mouse_y, c.want_y) << c.x << "," << c.y << " in " << c.width << "x" << c.height;
    }
    // The pointer keeps 800 from the last case.
    mouse_moved(10, 10, 0, 0); // no client area: ignored
    EXPECT_EQ(front.menu_mouse_x, 800);
}

TEST(Mouse, ButtonsLatchUntilCleared) {
    TTestWorld world;
    // Buttons other than left and right set no flag.
    mouse_button_down(TMouseButton::other);
    EXPECT_FALSE(front.mouse_left_clicked || front.mouse_right_clicked);
    mouse_button_down(TMouseButton::left);
    // A second left press leaves the same single flag.
    mouse_button_down(TMouseButton::left);
    mouse_button_down(TMouseButton::right);
    EXPECT_TRUE(front.mouse_left_clicked && front.mouse_right_clicked);
    mouse_moved(400, 300, 800, 600);
    // Clearing resets both clicks and also moves the pointer to 0, 0.
    clear_mouse_state();
    EXPECT_FALSE(front.mouse_left_clicked || front.mouse_right_clicked);
    EXPECT_EQ(front.menu_mouse_x, 0);
    EXPECT_EQ(front.menu_mouse_y, 0);
}

} // namespace
