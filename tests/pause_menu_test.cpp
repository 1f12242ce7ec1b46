/*
 * Tests the pause menu that build_pause_menu lays out: its seven items, brightness and volume
 * steps, and the continue, quit and exit actions. The fixture sets up a paused game in progress
 * with nine loaded sounds. step() imitates one navigation tick by selecting an item and raising
 * either the activate or the decrease flag before calling pause_menu_step. menu_sounds counts the
 * unpositioned plays of sound 3.
 */
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "frontend/menu.h"
#include "frontend/pause_menu.h"
#include "frontend/window_close.h"
#include "sound/sound.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Indices of the items in front.menu_items, in the order the menu lays them out.
enum { item_continue, item_brightness, item_volume, item_quit, item_exit, item_controls, item_how_to_play };

class PauseMenu : public ::testing::Test {
  protected:
    TTestWorld world;
    void SetUp() override {
        sound_state.sounds.resize(9);
        for (int32_t n = 0; n < 9; ++n)
            sound_state.sounds[n].sample = n + 1;
        settings = default_settings();
        game.game_in_progress = true;
        game.game_paused = true;
        build_pause_menu(true);
    }
    // What the navigation step leaves for the next tick's handler.
    void step(int32_t item, bool up) {
        front.menu_selection = item;
        front.menu_activate = up;
        front.menu_decrease = !up;
        pause_menu_step();
    }
    int menu_sounds() const {
        int count = 0;
        for (const TSoundPlay& play : world.sound.plays)
            count += play.number == 3 && !play.positioned;
        return count;
    }
};

// The marker follows as many dashes as the value: brightness runs 0 to 9 over nine dashes, volume
// 0 to 25 over 25.
TEST(MarkBars, MarkTheCurrentValue) {
    TTestWorld world;
    settings.brightness = 1;
    EXPECT_EQ(brightness_bar_text(), "SCREEN BRIGHTNESS: -[]--------");
    settings.brightness = 9;
    EXPECT_EQ(brightness_bar_text(), "SCREEN BRIGHTNESS: ---------[]");
    settings.sound_volume = 0;
    EXPECT_EQ(volume_bar_text(), "SOUND VOLUME: []" + std::string(25, '-'));
    settings.sound_volume = 25;
    EXPECT_EQ(volume_bar_text(), "SOUND VOLUME: " + std::string(25, '-') + "[]");
}

// At 30 units a row, continue at 265 and volume at 205 are two rows apart. Controls, the sixth
// item, sits at 85, six rows below continue, one row lower than even spacing would place it.
TEST_F(PauseMenu, LaysOutFiveItemsControlsAndHowToPlay) {
    ASSERT_EQ(front.menu_item_count, 7);
    EXPECT_EQ(front.menu_selection, 0);
    const TMenuItem& cont = front.menu_items[item_continue];
    EXPECT_EQ(cont.text, "CONTINUE");
    EXPECT_DOUBLE_EQ(cont.x, 70);
    EXPECT_DOUBLE_EQ(cont.y, 265);
    EXPECT_DOUBLE_EQ(cont.size, 8);
    EXPECT_FALSE(cont.adjustable);
    EXPECT_EQ(front.menu_items[item_brightness].text, brightness_bar_text());
    EXPECT_TRUE(front.menu_items[item_volume].adjustable);
    EXPECT_DOUBLE_EQ(front.menu_items[item_volume].y, 205);
    EXPECT_EQ(front.menu_items[item_quit].text, "QUIT GAME AND BACK TO TITLE");
    EXPECT_EQ(front.menu_items[item_exit].text, "EXIT TO SYSTEM");
    EXPECT_EQ(front.menu_items[item_controls].text, "CONTROLS");
    EXPECT_DOUBLE_EQ(front.menu_items[item_controls].y, 85);
    EXPECT_EQ(front.menu_items[item_how_to_play].text, "HOW TO PLAY");
}

// Steps past either end of the range leave the value unchanged, and brightness steps play no menu
// sound.
TEST_F(PauseMenu, BrightnessStepsWithinItsRangeAndKeepsTheSelection) {
    step(item_brightness, true);
    EXPECT_EQ(settings.brightness, 2);
    EXPECT_EQ(front.menu_items[item_brightness].text, "SCREEN BRIGHTNESS: --[]-------");
    EXPECT_EQ(front.menu_selection, item_brightness);
    settings.brightness = 9;
    step(item_brightness, true);
    EXPECT_EQ(settings.brightness, 9);
    settings.brightness = 0;
    step(item_brightness, false);
    EXPECT_EQ(settings.brightness, 0);
    EXPECT_EQ(menu_sounds(), 0);
}

TEST_F(PauseMenu, VolumeIsAppliedBeforeTheMenuSoundEvenAtTheLimit) {
    settings.sound_volume = 0;
    step(item_volume, false);
    EXPECT_EQ(settings.sound_volume, 0);
    // Even when the volume is already at its minimum it is applied, and the menu sound then plays.
    EXPECT_EQ(world.sound.volumes, std::vector<int32_t>{0});
    EXPECT_EQ(menu_sounds(), 1);

    settings.sound_volume = 24;
    step(item_volume, true);
    step(item_volume, true);
    EXPECT_EQ(settings.sound_volume, 25);
    // Each step applies the volume again, even at the limit. The value passed on is ten times the
    // setting, so 25 becomes 250.
    EXPECT_EQ(world.sound.volumes, (std::vector<int32_t>{0, 250, 250}));
    EXPECT_EQ(front.menu_items[item_volume].text, volume_bar_text());
}

TEST_F(PauseMenu, ContinueResumes) {
    step(item_continue, false);
    EXPECT_TRUE(game.game_paused) << "a step down on CONTINUE does nothing";
    step(item_continue, true);
    EXPECT_FALSE(game.game_paused);
    // Resuming empties the menu.
    EXPECT_EQ(front.menu_item_count, 0);
    EXPECT_TRUE(game.game_in_progress);
}

TEST_F(PauseMenu, QuitEndsTheGameIntoTheNameEntryWhenTheScoreQualifies) {
    for (int32_t i = 0; i < high_score_count; ++i)
        front.high_scores[i].entry_score = 100 - i;
    game.score = 92;
    step(item_quit, true);
    EXPECT_FALSE(game.game_in_progress);
    EXPECT_FALSE(game.game_paused);
    EXPECT_TRUE(front.game_over_screen);
    EXPECT_TRUE(front.on_high_score_table);
    ASSERT_EQ(front.menu_item_count, 1);
    EXPECT_EQ(front.menu_items[0].text, "BACK TO TITLE");
}

TEST_F(PauseMenu, ExitToSystemAsksTheWindowToClose) {
    step(item_exit, false);
    // Only activating the item asks the window to close.
    EXPECT_FALSE(main_window_close_requested());
    step(item_exit, true);
    EXPECT_TRUE(main_window_close_requested());
}

} // namespace
