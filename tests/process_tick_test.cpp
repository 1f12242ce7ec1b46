#include "core/game_setup.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "core/particles.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "frontend/title_logo.h"
#include "frontend/title_menu.h"
#include "title_fixture.h"

#include <gtest/gtest.h>

namespace {

struct ProcessTick : testing::Test {
    ProcessTick() : folder(scratch.path) { open_title_screen(scratch.path, 5, 5, 12, 2); }

    void start_paused_game() {
        ASSERT_TRUE(start_new_game());
        run_tick(world, {scan_escape});
        ASSERT_TRUE(game.game_paused);
        ASSERT_EQ(front.menu_item_count, 6);
        ASSERT_EQ(front.menu_selection, 0);
    }

    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
};

TEST_F(ProcessTick, EveryTickAdvancesTheCounterTheBackdropAndTheSoundLibrary) {
    const int32_t ticks = game.tick_count;
    const double angle = game.backdrop_angle;
    const int32_t updates = world.sound.updates;
    message_lines.message_low_ticks = 3;
    run_tick(world);
    EXPECT_FALSE(game.game_in_progress);
    EXPECT_EQ(game.tick_count, ticks + 1);
    EXPECT_DOUBLE_EQ(game.backdrop_angle, angle + 1.0 / 150);
    EXPECT_EQ(world.sound.updates, updates + 1);
    EXPECT_EQ(message_lines.message_low_ticks, 2);
}

TEST_F(ProcessTick, ClickLatchesLastOneTick) {
    front.mouse_left_clicked = true;
    front.mouse_right_clicked = true;
    run_tick(world);
    EXPECT_FALSE(front.mouse_left_clicked || front.mouse_right_clicked);
}

TEST_F(ProcessTick, APausedGameKeepsParticlesBackdropAndMessagesMoving) {
    start_paused_game();
    emit_blast_particle(0, 0, 0, 1, 1, 1, 1);
    TParticle before;
    for (const TParticle& particle : game.particles)
        if (particle.in_use) before = particle;
    const double angle = game.backdrop_angle;
    const int32_t message_ticks = message_lines.message_ticks;
    ASSERT_GT(message_ticks, 0);
    run_tick(world);
    TParticle after;
    for (const TParticle& particle : game.particles)
        if (particle.in_use) after = particle;
    EXPECT_LT(after.life, before.life);
    EXPECT_GT(game.backdrop_angle, angle);
    EXPECT_EQ(message_lines.message_ticks, message_ticks - 1);
    EXPECT_TRUE(game.game_paused);
}

TEST_F(ProcessTick, EscapeToggles) {
    start_paused_game();
    run_tick(world);
    run_tick(world, {scan_escape});
    EXPECT_FALSE(game.game_paused);
    EXPECT_EQ(front.menu_item_count, 0);
}

TEST_F(ProcessTick, EscapeInTheTickOfContinuePausesAgain) {
    start_paused_game();
    run_tick(world, {scan_enter});
    run_tick(world, {scan_escape});
    EXPECT_TRUE(game.game_paused);
    EXPECT_EQ(front.menu_item_count, 6);
}

TEST_F(ProcessTick, EscapeInTheTickTheGameIsQuitLeavesTheGameOverScreenAlone) {
    start_paused_game();
    front.menu_selection = 3; // "QUIT GAME AND BACK TO TITLE"
    run_tick(world, {scan_enter});
    run_tick(world, {scan_escape});
    EXPECT_TRUE(front.game_over_screen);
    EXPECT_FALSE(game.game_paused);
    ASSERT_EQ(front.menu_item_count, 1);
    EXPECT_EQ(front.menu_items[0].text, "BACK TO TITLE");
}

} // namespace
