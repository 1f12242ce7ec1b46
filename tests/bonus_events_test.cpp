/*
 * Tests the bonus events and the bomb blast on a small well. The fixture starts a game with a
 * one-cube piece in a 5 by 10 by 5 well, in the layer-check state. run_event forces which of five
 * events bonus_event picks by choosing the seed. expect_moving_event_ending checks the shared
 * ending of the events that move blocks. explode is tested directly for the cells it clears, the
 * speeds it gives nearby blocks, its particles in a fixed order of random draws, and its shake and
 * sound.
 */
#include "base/random.h"
#include "core/bonus_events.h"
#include "core/gravity.h"
#include "core/messages.h"
#include "core/particles.h"
#include "core/pieces.h"
#include "core_fixtures.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class BonusEvents : public ::testing::Test {
  protected:
    TTestWorld world;
    void SetUp() override {
        // Keys and sounds are set to the defaults so event sounds are recorded, and the particle
        // pool exists before any blast.
        use_default_keys_and_sounds();
        allocate_particle_pool();
        make_test_well(5, 10, 5);
        game.block_set = {make_piece({{0, 0, 0}}, {0, 0, 0}, false)};
        game.draw_table = {0};
        spawn_piece(0);
        game.play_state = ps_check_layers;
    }
    // Seeds the generator so that the event drawn first is `event`.
    void run_event(int32_t event) {
        // Tries seeds from 1 upward until the first random_int(5) is the wanted event, then
        // reseeds so bonus_event replays that draw; this holds only while that draw is
        // bonus_event's first.
        uint64_t seed = 1;
        for (;; ++seed) {
            seed_random(seed);
            if (random_int(5) == event) break;
        }
        seed_random(seed);
        bonus_event();
    }
    void expect_moving_event_ending(const std::string& message) {
        // Falling blocks, disappearing and earthquake all end in the settling state with their
        // warning and one positioned play of sound 1.
        EXPECT_EQ(game.play_state, ps_settling_event);
        EXPECT_EQ(message_lines.message_text, message);
        ASSERT_EQ(world.sound.plays.size(), 1u);
        EXPECT_EQ(world.sound.plays[0].number, 1);
        EXPECT_TRUE(world.sound.plays[0].positioned);
    }
};

TEST_F(BonusEvents, FallingBlocksStartAtTheTopAlreadyFalling) {
    run_event(0);
    const int32_t added = filled_count();
    EXPECT_GE(added, 1);
    EXPECT_LE(added, 20);
    for (const auto& layer : game.well)
        for (const auto& row : layer)
            for (const TWellCell& c : row) {
                if (!c.filled) continue;
                // Height 10 makes 9 the top layer; each block's speed must be at most 0 and above
                // -0.25.
                EXPECT_EQ(c.shown_y, 9);
                EXPECT_LE(c.fall_speed, 0);
                EXPECT_GT(c.fall_speed, -0.25);
            }
    expect_moving_event_ending("WARNING! FALLING BLOCKS!!");
}

TEST_F(BonusEvents, FallingBlocksSkipColumnsFilledIntoTheTopThreeLayers) {
    // Layers 0 to 7 reach layer 7, one of the top three of ten, so every column is skipped and the
    // count stays 8 * 25 = 200 while the warning still shows.
    for (int32_t y = 0; y <= 7; ++y)
        fill_layer(y);
    run_event(0);
    EXPECT_EQ(filled_count(), 8 * 25);
    expect_moving_event_ending("WARNING! FALLING BLOCKS!!");
}

TEST_F(BonusEvents, DisappearingMarksTheTopmostBlocksOfColumns) {
    fill_layer(0);
    fill_layer(1);
    run_event(1);
    int32_t marked = 0;
    for (int32_t z = 0; z < 5; ++z)
        for (int32_t x = 0; x < 5; ++x) {
            const TWellCell& top = cell(x, 1, z);
            // A column drawn twice gives up the block under its marked top.
            EXPECT_TRUE(cell(x, 0, z).vanish_countdown == 0 || top.vanish_countdown != 0);
            if (top.vanish_countdown == 0) continue;
            ++marked;
            // A marked block gets vanish kind 2 and a countdown of 21 to 40 ticks.
            EXPECT_EQ(top.vanish_kind, 2);
            EXPECT_GE(top.vanish_countdown, 21);
            EXPECT_LE(top.vanish_countdown, 40);
        }
    EXPECT_GE(marked, 1);
    expect_moving_event_ending("WARNING! DISAPPEARING!!");
}

TEST_F(BonusEvents, BombsReplaceTheNextPieceAndLeaveTheLayerCheck) {
    run_event(2);
    // Events 2 and 3 only swap the next piece for bomb kind 1 or 2; the play state stays and no
    // sound plays.
    EXPECT_EQ(game.next_piece.kind, 1);
    run_event(3);
    EXPECT_EQ(game.next_piece.kind, 2);
    EXPECT_EQ(game.play_state, ps_check_layers);
    EXPECT_TRUE(world.sound.plays.empty());
}

TEST_F(BonusEvents, EarthquakeDropsLooseBlocksOntoWhatLiesBelow) {
    // A column 1 wide and 7 high with blocks at 1, 3 and 5 leaves a gap under every block.
    make_test_well(1, 7, 1);
    for (int32_t y : {1, 3, 5})
        fill_cell(0, y, 0);
    run_event(4);
    EXPECT_EQ(filled_count(), 3);
    int32_t moved = 0;
    for (int32_t y = 0; y < 7; ++y) {
        const TWellCell& c = cell(0, y, 0);
        if (!c.filled || c.shown_y == y) continue;
        ++moved;
        EXPECT_GT(c.shown_y, y); // sinks from its old height while settling
        // Each moved block rests on the floor or on a filled cell, while shown_y above y means it
        // is still drawn sliding down.
        EXPECT_TRUE(y == 0 || cell(0, y - 1, 0).filled);
    }
    EXPECT_GE(moved, 1);
    EXPECT_EQ(game.shake_amount, 4);
    EXPECT_EQ(game.shake_ticks, 60);
    expect_moving_event_ending("WARNING! EARTHQUAKE!!");
}

int32_t live_particles() {
    int32_t live = 0;
    for (const TParticle& particle : game.particles)
        live += particle.in_use ? 1 : 0;
    return live;
}

TEST_F(BonusEvents, BombClearsA3CubeAndThrowsTheBlocksAround) {
    make_test_well(7, 10, 7);
    for (int32_t y = 0; y < 7; ++y)
        fill_layer(y);
    explode(3, 3, 3, 1);
    // Seven full layers hold 343 cells; a radius-1 blast clears the 3 by 3 by 3 cube around (3, 3,
    // 3), leaving 316, so (2, 2, 4) is gone and (1, 3, 3), two away, survives.
    EXPECT_EQ(filled_count(), 7 * 49 - 27);
    EXPECT_FALSE(cell(2, 2, 4).filled);
    EXPECT_TRUE(cell(1, 3, 3).filled);
    // For radius 1 the pushes fit (6 - distance) / 10: distance 2 gives 0.4 and distance 3 gives
    // 0.3. Cells below the centre get the negative sign, and shown_y moves by speed / 5, here 0.4
    // / 5 = 0.08.
    EXPECT_DOUBLE_EQ(cell(3, 1, 3).fall_speed, -0.4); // below: thrown down
    EXPECT_DOUBLE_EQ(cell(3, 1, 3).shown_y, 1 - 0.08);
    EXPECT_DOUBLE_EQ(cell(3, 5, 3).fall_speed, 0.4);
    EXPECT_DOUBLE_EQ(cell(1, 3, 3).fall_speed, 0.4); // level with the centre: thrown up
    EXPECT_DOUBLE_EQ(cell(0, 3, 3).fall_speed, 0.3); // three cells off: still in reach
    // Radius 1 spawns 11 to 20 particles, matching 1 + random_int(10) + 10 * radius from the
    // draw-order test.
    EXPECT_GE(live_particles(), 11);
    EXPECT_LE(live_particles(), 20);
    // A radius-1 blast shakes by 1 for 10 ticks and plays sound 2 once.
    EXPECT_EQ(game.shake_amount, 1);
    EXPECT_EQ(game.shake_ticks, 10);
    ASSERT_EQ(world.sound.plays.size(), 1u);
    EXPECT_EQ(world.sound.plays[0].number, 2);
    EXPECT_EQ(world.sound.plays[0].x, 6);
}

TEST_F(BonusEvents, BigBombCubeIsClippedAtTheWalls) {
    make_test_well(7, 10, 7);
    for (int32_t y = 0; y < 7; ++y)
        fill_layer(y);
    explode(0, 0, 0, 2);
    // Around (0, 0, 0) the radius-2 cube, 5 cells a side, is clipped to 0..2 on each axis, again
    // 27 cells.
    EXPECT_EQ(filled_count(), 7 * 49 - 27);
    EXPECT_FALSE(cell(2, 2, 2).filled);
    EXPECT_TRUE(cell(3, 0, 0).filled);
    // (4, 0, 0) is 4 away and gets 0.4, fitting (8 - distance) / 10 for radius 2; (5, 0, 0) lies
    // past the reach and stays still.
    EXPECT_DOUBLE_EQ(cell(4, 0, 0).fall_speed, 0.4);
    EXPECT_EQ(cell(5, 0, 0).fall_speed, 0); // beyond radius + 2
    EXPECT_GE(live_particles(), 21);
    EXPECT_LE(live_particles(), 30);
}

TEST_F(BonusEvents, PushShrinksWithTheExactDistance) {
    make_test_well(7, 10, 7);
    fill_cell(4, 5, 3);
    fill_cell(4, 1, 2);
    explode(1, 3, 3, 1);
    // (4, 5, 3) lies 3, 2, 0 from the centre, distance √13, so its speed is (6 - √13) / 10 ≈ 0.239
    // upward; EXPECT_EQ demands the blast compute it in this same order.
    EXPECT_EQ(cell(4, 5, 3).fall_speed, (6 - std::sqrt(13.0)) / 10);
    EXPECT_EQ(cell(4, 5, 3).shown_y, 5 + (6 - std::sqrt(13.0)) / 10 / 5);
    // (4, 1, 2) is 3, 2, 1 away, distance √14, and lies below the centre, so its push is negative.
    EXPECT_EQ(cell(4, 1, 2).fall_speed, -(6 - std::sqrt(14.0)) / 10);
}

// The draws of one blast particle in their order: the explosion's jitter, size factor and
// colour, then the emitter's own.
TEST_F(BonusEvents, BlastParticlesFollowTheDrawOrder) {
    make_test_well(7, 10, 7);
    // Reseeding with 99 after the blast replays the same stream, so the expected values are drawn
    // in the order explode used them.
    seed_random(99);
    explode(1, 2, 1, 2);
    seed_random(99);
    // The first draw is the count: 1 + random_int(10) + 20 for radius 2.
    const int32_t count = 1 + random_int(10) + 20;
    ASSERT_EQ(live_particles(), count);
    for (int32_t i = 0; i < count; ++i) {
        const double x = 1 + (random_real() - 0.5), y = 2 + (random_real() - 0.5),
                     z = 1 + (random_real() - 0.5);
        const double factor = 1 + 0.5 * random_real();
        const double red = 1 - 0.2 * random_real(), green = 0.8 - 0.4 * random_real();
        const double blue = 0.01 + 0.1 * random_real();
        const TParticle& particle = game.particles[i];
        // Each particle takes sixteen draws: seven for jitter, size factor and colour, then nine
        // for size, position, velocity, life and angle.
        EXPECT_EQ(particle.size, factor * (1 + 0.5 * random_real()));
        EXPECT_EQ(particle.px, x + 2 * (random_real() - 0.5));
        EXPECT_EQ(particle.py, y + 2 * (random_real() - 0.5));
        EXPECT_EQ(particle.pz, z + 2 * (random_real() - 0.5));
        EXPECT_EQ(particle.vx, 0.05 * (2 * random_real() - 1));
        EXPECT_EQ(particle.vy, 0.05 * (2 * random_real() - 1));
        EXPECT_EQ(particle.vz, 0.05 * (2 * random_real() - 1));
        EXPECT_EQ(particle.life, 1 - 0.2 * random_real());
        EXPECT_EQ(particle.angle, 360 * random_real());
        EXPECT_EQ((TColour{particle.red, particle.green, particle.blue}), (TColour{red, green, blue}));
        EXPECT_EQ(particle.texture, 10);
    }
}

TEST_F(BonusEvents, EventsFireAfterLocksOnlyWithTheSetting) {
    // With bonuses off, 300 locks must raise no event, and with them on at least one. An event
    // shows either as the settling state or as a bomb waiting as the next piece.
    for (uint8_t bonuses : {0, 1}) {
        settings.bonuses = bonuses;
        make_test_well(5, 10, 5);
        int32_t events = 0;
        for (int32_t lock = 0; lock < 300; ++lock) {
            place_falling(make_piece({{0, 0, 0}}, {0, 0, 0}), 2, 0, 2);
            game.current_piece.fall_countdown = 1;
            game.play_state = ps_falling;
            world.poll();
            drop_and_fall();
            events += game.play_state == ps_settling_event || game.next_piece.kind != 0 ? 1 : 0;
            // The well is rebuilt after every lock so each trial starts empty.
            make_test_well(5, 10, 5);
        }
        if (bonuses)
            EXPECT_GT(events, 0);
        else
            EXPECT_EQ(events, 0);
    }
}

} // namespace
