/*
 * Drives play_loop and process_tick on a 5 x 10 x 5 well with a one-cube piece falling at (2, 8,
 * 2). tick presses keys through world.poll and runs only the play loop, while whole_tick releases
 * every key and runs the full process_tick, where pausing, the camera and game over are handled.
 * The tests cover what a paused tick leaves alone, block fade-in, light drift and shake,
 * shown-score counting, the F1 to F6 display keys and clicks on the pause spot.
 */
#include "app/process_tick.h"
#include "core/messages.h"
#include "core/play_loop.h"
#include "core_fixtures.h"

#include <gtest/gtest.h>

namespace {

constexpr int key_f1 = 59, key_f2 = 60, key_f3 = 61, key_f4 = 62, key_f5 = 63, key_f6 = 64;

class PlayLoop : public ::testing::Test {
  protected:
    TTestWorld world;
    void SetUp() override {
        use_default_keys_and_sounds();
        make_test_well(5, 10, 5);
        // Each test starts from a game in progress with this piece in ps_falling.
        place_falling(make_piece({{0, 0, 0}}, {0, 0, 0}), 2, 8, 2);
        game.game_in_progress = true;
        game.play_state = ps_falling;
    }
    void tick(std::initializer_list<int> keys = {}) {
        world.poll(keys);
        play_loop();
    }
    // The whole processing tick: the camera, the pause spot and the end of a game are its steps
    // around the play loop.
    void whole_tick() {
        world.keys.release_all();
        process_tick();
    }
};

TEST_F(PlayLoop, PausedGameOnlyMovesTheCamera) {
    fill_cell(0, 0, 0);
    cell(0, 0, 0).appear = 0;
    game.level_look.light_target = {1, 1, 1};
    game.shake_ticks = 3;
    game.shake_amount = 1;
    game.score = 100;
    game.game_paused = true;
    // While paused, camera_smoothing goes from 50 to 5 in one tick while the fall countdown, block
    // fade, light colour, shake and shown score all stay as they were.
    front.camera_smoothing = 50;
    const int32_t countdown = game.current_piece.fall_countdown;
    whole_tick();
    EXPECT_EQ(front.camera_smoothing, 5);
    EXPECT_EQ(game.current_piece.fall_countdown, countdown);
    EXPECT_EQ(cell(0, 0, 0).appear, 0);
    EXPECT_EQ(game.light_colour[0], 0);
    EXPECT_EQ(game.shake_ticks, 3);
    EXPECT_EQ(game.shown_score, 0);
}

TEST_F(PlayLoop, BlocksFadeInLightDriftsAndShakeDies) {
    fill_cell(0, 0, 0);
    cell(0, 0, 0).appear = 0;
    game.level_look.light_target = {0.01, 0, 1};
    game.light_colour = {0, 0.002, 1};
    game.shake_ticks = 2;
    game.shake_amount = 1;
    int32_t ticks = 0;
    // A block starting at appear 0 reaches 1 after 13 plain ticks; by then the light has reached
    // its target and the 2-tick shake has run out, zeroing its amount too.
    while (cell(0, 0, 0).appear < 1) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 13);
    EXPECT_EQ(game.light_colour, (TColour{0.01, 0, 1}));
    EXPECT_EQ(game.shake_ticks, 0);
    EXPECT_EQ(game.shake_amount, 0);
}

TEST_F(PlayLoop, ShownScoreCountsUpOnEveryFifthTick) {
    game.score = 12345;
    std::vector<int64_t> shown;
    for (int32_t t = 0; t < 80; ++t) {
        // tick_count is set by hand, because shown_score may only change on ticks where tick_count
        // % 5 is 0.
        game.tick_count = t;
        const int64_t before = game.shown_score;
        tick();
        if (game.shown_score != before) shown.push_back(game.shown_score - before);
        EXPECT_TRUE(t % 5 == 0 || game.shown_score == before);
    }
    // Each step is the largest power of ten not above the remaining gap: 12345 takes 10000, then
    // 2345 and 1345 take 1000 each, and so on down to five 1s, 15 steps on ticks 0 to 70.
    EXPECT_EQ(shown, (std::vector<int64_t>{10000, 1000, 1000, 100, 100, 100, 10, 10, 10, 10, 1, 1, 1, 1, 1}));
    EXPECT_EQ(game.shown_score, game.score);
}

TEST_F(PlayLoop, DisplayOptionKeysSwitchAndSayWhatTheyDid) {
    settings.view_mode = view_isometric;
    settings.block_grid = 2;
    tick({key_f1});
    EXPECT_EQ(settings.view_mode, view_flat_side);
    EXPECT_EQ(message_lines.message_text, "VIEW: FLAT SIDE VIEW");
    tick({key_f2, key_f5}); // several in one tick: the last one's message stays
    EXPECT_EQ(settings.show_small_well, 0);
    EXPECT_EQ(settings.block_grid, 0);
    EXPECT_EQ(message_lines.message_text, "BLOCK GRID: OFF");
    tick({key_f3});
    EXPECT_EQ(message_lines.message_text, "SHOW ROTATE AXIS: NO");
    tick({key_f4});
    EXPECT_EQ(message_lines.message_text, "SLOW DISPLAYING OF THE WELL CONTENT: NO");
    tick({key_f6});
    EXPECT_EQ(message_lines.message_text, "LEVEL COLORING: NO");
    // A keyless tick releases F6, so the next tick presses it anew and switches level colouring
    // back.
    tick();
    tick({key_f6});
    EXPECT_EQ(message_lines.message_text, "LEVEL COLORING: YES");
}

TEST_F(PlayLoop, ClickOnThePauseSpotPausesWithTheMenu) {
    front.mouse_left_clicked = true;
    // x 61 misses the pause spot and changes nothing; x 60 at the same y pauses with CONTINUE as
    // the first menu item.
    front.menu_mouse_x = 61;
    front.menu_mouse_y = 15;
    whole_tick();
    EXPECT_FALSE(game.game_paused);
    front.mouse_left_clicked = true;
    front.menu_mouse_x = 60;
    whole_tick();
    EXPECT_TRUE(game.game_paused);
    EXPECT_EQ(front.menu_items.at(0).text, "CONTINUE");
    front.menu_selection = 3;
    front.mouse_left_clicked = true; // clicked again while paused: the menu starts afresh
    whole_tick();
    EXPECT_EQ(front.menu_selection, 0);
}

TEST_F(PlayLoop, ClickOnThePauseSpotInTheTickTheGameEndsLeavesTheGameOverScreen) {
    // With the cell under it filled, the piece at y 10 can't fall; its countdown of 1 runs out in
    // this tick and the game ends, so the game over screen wins over the click and no pause
    // follows.
    fill_cell(2, 9, 2);
    place_falling(make_piece({{0, 0, 0}}, {0, 0, 0}), 2, 10, 2);
    game.current_piece.fall_countdown = 1;
    front.mouse_left_clicked = true;
    front.menu_mouse_x = 30;
    front.menu_mouse_y = 15;
    whole_tick();
    EXPECT_TRUE(front.game_over_screen);
    EXPECT_FALSE(game.game_paused);
    ASSERT_EQ(front.menu_item_count, 1);
    EXPECT_EQ(front.menu_items[0].text, "BACK TO TITLE");
}

} // namespace
