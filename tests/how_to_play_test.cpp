// HOW TO PLAY: opened by H on the title and from the pause menu, left by Escape or BACK to where
// it came from; its pictures turn the way the game's own turns do, its keys are the ones bound.
#include "config/ini_settings.h"
#include "core/game_setup.h"
#include "core/pieces.h"
#include "frontend/how_to_play.h"
#include "frontend/menu.h"
#include "frontend/pause_menu.h"
#include "title_fixture.h"
#include "frontend/pages.h"

#include <gtest/gtest.h>

namespace {

// Keyboard scan code handed to press; 35 is the key that opens HOW TO PLAY from the title screen
// in these tests.
constexpr int scan_h_key = 35, scan_down_key = 208;

class HowToPlay : public ::testing::Test {
  protected:
    // Members are built in declaration order, so world and scratch exist before folder is given
    // scratch.path and before the title screen is opened with it.
    HowToPlay() : folder(scratch.path) { open_title_screen(scratch.path, 5, 5, 12, 2); }
    // Resets the global page state so the next test does not start with this test's HOW TO PLAY
    // page still set up.
    ~HowToPlay() override { how_to_play = {}; }

    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
};

// Integer dot product of two axis vectors: for unit vectors a result of 0 means a right angle, 1
// means unit length and -1 means opposite, e.g. (1,0,0)·(0,1,0) = 0 and (0,0,1)·(0,0,-1) = -1.
int32_t dot(const std::array<int32_t, 3>& a, const std::array<int32_t, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Runs twice, leaving first by Escape and then by Enter on the page's only item, BACK; each time
// the title menu must come back at its old size without a game starting.
TEST_F(HowToPlay, HOpensItOnTheTitleAndEscapeOrBackLeaveIt) {
    const std::vector<TMenuItem> title_items = front.menu_items;
    for (bool by_back : {false, true}) {
        press(world, scan_h_key);
        ASSERT_TRUE(page_up() == TPage::how_to_play);
        ASSERT_EQ(front.menu_items.size(), 1u);
        EXPECT_EQ(front.menu_items[0].text, "BACK");
        press(world, by_back ? scan_enter : scan_escape);
        run_tick(world);
        EXPECT_FALSE(page_up() == TPage::how_to_play) << by_back;
        EXPECT_EQ(front.menu_items.size(), title_items.size()) << by_back;
        EXPECT_FALSE(game.game_in_progress) << "Enter on BACK must not start a game";
    }
}

// A paused game's last menu item opens the page; Escape then closes only the page, so the game
// stays paused and the selection is still on HOW TO PLAY.
TEST_F(HowToPlay, ThePauseMenuOpensItAndEscapeGoesBackToThePauseMenu) {
    ASSERT_TRUE(start_new_game());
    clear_menu();
    press(world, scan_escape);
    ASSERT_TRUE(game.game_paused);
    ASSERT_EQ(front.menu_items.back().text, "HOW TO PLAY");
    // Selects the last item; the size is cast because menu_selection is a signed 32-bit index.
    front.menu_selection = static_cast<int32_t>(front.menu_items.size()) - 1;
    press(world, scan_enter);
    run_tick(world);
    ASSERT_TRUE(page_up() == TPage::how_to_play);
    press(world, scan_escape);
    EXPECT_FALSE(page_up() == TPage::how_to_play);
    EXPECT_TRUE(game.game_paused) << "Escape leaves the page, not the pause";
    EXPECT_EQ(front.menu_items[front.menu_selection].text, "HOW TO PLAY");
}

// Pictures 4..9 are three pairs of turns and 0..3 are moves; each turn's from and to must be unit
// vectors at a right angle, and the two pictures of a pair share from but end on opposite vectors.
TEST_F(HowToPlay, EachTurnPictureGoesAQuarterRoundItsAxisTheWayTheGameTurns) {
    const std::array<THowToPicture, 10> pictures = how_to_play_pictures();
    // k takes 4, 6 and 8, so b = k + 1 reaches index 9, the last of the ten pictures.
    for (size_t k = 4; k < 10; k += 2) {
        const THowToPicture &a = pictures[k], &b = pictures[k + 1];
        EXPECT_TRUE(a.turn && b.turn);
        EXPECT_EQ(dot(a.from, a.to), 0) << k; // a quarter turn
        EXPECT_EQ(dot(a.from, a.from), 1) << k;
        EXPECT_EQ(dot(a.to, a.to), 1) << k;
        // The pair's keys turn opposite ways.
        EXPECT_EQ(a.from, b.from) << k;
        EXPECT_EQ(dot(a.to, b.to), -1) << k;
    }
    // Move pictures point along the width or the depth, as the move keys go.
    EXPECT_EQ(pictures[0].dx, -1);
    EXPECT_EQ(pictures[1].dx, 1);
    EXPECT_EQ(pictures[2].dz, -1);
    EXPECT_EQ(pictures[3].dz, 1);
}

// A label is a pair of keyboard name and pad name; with pad_none the pad half is empty.
// ini_settings is reset afterwards so later tests see defaults.
TEST_F(HowToPlay, KeysAreLabelledAsBound) {
    settings.keys[key_turn_vertical_a] = 57; // SPACE
    ini_settings.pad_turn_vertical_a = pad_none;
    EXPECT_EQ(how_to_play_key_label(key_turn_vertical_a), (std::array<std::string, 2>{"SPACE", ""}));
    ini_settings.pad_turn_vertical_a = pad_x;
    EXPECT_EQ(how_to_play_key_label(key_turn_vertical_a), (std::array<std::string, 2>{"SPACE", "PAD X"}));
    ini_settings = {};
}

// Only drop, hint and X-ray are rebound; the expected list shows them among the other keys at
// their defaults, and the comparison also fixes the lines' order.
TEST_F(HowToPlay, TheOtherKeysAreNamedAsBound) {
    settings.keys[key_drop] = 45; // X
    ini_settings.key_hint = 47;   // V
    ini_settings.key_xray = 16;   // Q
    const std::vector<std::string> lines = how_to_play_key_lines();
    const std::vector<std::string> expected = {
        "DROP: X",         "FALL FASTER: Z",   "PAUSE: ESCAPE",      "NEXT VIEW: F1",
        "VIEW - / +: KP_MINUS / KP_PLUS",     "SMALL WELL: F2",     "PRACTICE HINT: V",
        "X-RAY: Q",        "LAYER FILL: F8",   "SCREENSHOT: PRINTSCREEN", "PUZZLES: P ON THE TITLE",
        "DAILY CHALLENGE (TITLE): C",
    };
    EXPECT_EQ(lines, expected);
    // Puts the hint and X-ray bindings back to their defaults for later tests.
    ini_settings = {};
}

} // namespace
