/*
 * Runs process_tick through run_tick from a title screen opened on a 5 x 5 x 12 well in a scratch
 * folder. It checks the steps every tick takes, the one-tick life of mouse clicks, what a paused
 * game keeps animating, and how Escape meets the pause menu's Continue and Quit. The depth-aid
 * keys F7 and F8 are checked against their ini_settings bindings, and a scripted game, played
 * twice with a fixed seed, shows they leave the state hash unchanged.
 */
#include "app/state_hash.h"
#include "base/random.h"
#include "config/ini_settings.h"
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

    // Escape in the first game tick opens the seven-item pause menu with the first item selected.
    void start_paused_game() {
        ASSERT_TRUE(start_new_game());
        run_tick(world, {scan_escape});
        ASSERT_TRUE(game.game_paused);
        ASSERT_EQ(front.menu_item_count, 7);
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
    // The backdrop turns by 1/150 each tick, and message_low_ticks counts down by one.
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
    // The plain tick releases Escape so the next one is a fresh press that unpauses and clears the
    // menu.
    run_tick(world);
    run_tick(world, {scan_escape});
    EXPECT_FALSE(game.game_paused);
    EXPECT_EQ(front.menu_item_count, 0);
}

TEST_F(ProcessTick, EscapeInTheTickOfContinuePausesAgain) {
    start_paused_game();
    // Enter on selection 0 continues; Escape in the very next tick pauses again with the full
    // menu.
    run_tick(world, {scan_enter});
    run_tick(world, {scan_escape});
    EXPECT_TRUE(game.game_paused);
    EXPECT_EQ(front.menu_item_count, 7);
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

// The depth aids' keys act on a pressed edge, in a running game only, and follow their bindings.
TEST_F(ProcessTick, DepthAidKeysSwitchTheAidsInARunningGame) {
    constexpr int f7 = 65, f8 = 66, x = 45;
    const struct {
        const char* name;
        bool in_game, paused;
        int32_t xray_key;
        // Each inner list holds the keys down in one process_tick; xray and layer_fill are the
        // settings expected afterwards.
        std::vector<std::vector<int>> ticks; // keys down in each tick
        int32_t xray, layer_fill;
    } cases[] = {
        {"F7", true, false, f7, {{f7}}, 1, 0},
        {"F8", true, false, f7, {{f8}}, 0, 1},
        {"both at once", true, false, f7, {{f7, f8}}, 1, 1},
        {"F7 held", true, false, f7, {{f7}, {f7}, {f7}}, 1, 0},
        {"F7 twice", true, false, f7, {{f7}, {}, {f7}}, 0, 0},
        {"paused", true, true, f7, {{f7, f8}}, 0, 0},
        {"title screen", false, false, f7, {{f7, f8}}, 0, 0},
        {"rebound to X", true, false, x, {{f7}, {}, {x}}, 1, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from the title with default settings so no earlier case's toggles carry
        // over.
        return_to_title();
        ini_settings = {};
        ini_settings.key_xray = c.xray_key;
        if (c.in_game) {
            ASSERT_TRUE(start_new_game());
        }
        game.game_paused = c.paused;
        // A keyless tick first, so the first listed keys count as a pressed edge.
        run_tick(world); // every key up first
        for (const std::vector<int>& keys : c.ticks) {
            world.keys.release_all();
            for (int code : keys)
                world.keys.set(code, true);
            process_tick();
        }
        EXPECT_EQ(ini_settings.xray, c.xray) << c.name;
        EXPECT_EQ(ini_settings.layer_fill, c.layer_fill) << c.name;
    }
}

// A game played with the aids switched on and off is the same game.
std::vector<uint64_t> play_game(bool switch_aids) {
    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder(scratch.path);
    // The fixed seed gives both runs the same pieces, so any hash difference can come only from
    // the aid keys.
    fix_clock_seed(7);
    open_title_screen(scratch.path, 6, 6, 20, 2);
    press(world, scan_enter);
    std::vector<uint64_t> hashes;
    for (int32_t tick = 0; tick < 600; ++tick) {
        world.keys.release_all();
        // Space drops a piece on every 60th tick; a hash is taken at each tick 59 mod 60, ten in
        // all.
        world.keys.set(scan_space, tick % 60 == 0);
        world.keys.set(65, switch_aids && tick % 50 == 10);
        world.keys.set(66, switch_aids && tick % 70 == 20);
        process_tick();
        if (tick % 60 == 59) hashes.push_back(state_hash());
    }
    EXPECT_TRUE(game.game_in_progress);
    // F8 (66) is down on ticks 20, 90, ... 580, nine presses, so layer_fill ends switched on; F7
    // (65) on ticks 10, 60, ... 560, twelve presses, leaves xray off.
    EXPECT_EQ(ini_settings.layer_fill, switch_aids ? 1 : 0) << "pressed nine times";
    return hashes;
}

TEST(DepthAidKeys, LeaveTheStateHashAlone) {
    EXPECT_EQ(play_game(true), play_game(false));
}

} // namespace
