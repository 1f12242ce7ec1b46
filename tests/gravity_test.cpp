/*
 * Tests how a falling piece moves down the well under gravity and hard drop, when and where it
 * locks, what it scores and which sounds play. Each test starts from the fixture's well and
 * spawned one-cube piece, sets its own piece with place_falling, then calls tick. tick polls the
 * given held keys and runs one drop_and_fall step. Holding key_space or key_z changes the piece's
 * fall interval, and its countdown is rescaled to keep the same share of the interval.
 */
#include "core/gravity.h"
#include "core/pieces.h"
#include "core_fixtures.h"

#include <gtest/gtest.h>

namespace {

constexpr int key_space = 57, key_z = 44;

class Gravity : public ::testing::Test {
  protected:
    TTestWorld world;
    // The well is 5 by 10 by 5 with y 9 as its top layer. The block set holds one cube and
    // draw_table holds only index 0, so every spawn, including the one after a lock, brings that
    // cube.
    void SetUp() override {
        use_default_keys_and_sounds();
        make_test_well(5, 10, 5);
        game.block_set = {make_piece({{0, 0, 0}}, {0, 0, 0}, false)};
        game.draw_table = {0};
        game.game_in_progress = true;
        game.play_state = ps_falling;
        spawn_piece(0);
    }
    // The keys count as held for this one poll only, so a key wanted on every tick must be passed
    // on every tick.
    void tick(std::initializer_list<int> keys = {}) {
        world.poll(keys);
        drop_and_fall();
    }
    // Ticks until the piece locks; the number of ticks taken.
    int32_t fall_until_locked(std::initializer_list<int> keys = {}) {
        int32_t ticks = 0;
        // The 10000 cap ends the loop if the piece never leaves ps_falling, so a broken lock makes
        // the test fail rather than hang.
        while (game.play_state == ps_falling && ticks < 10000) {
            tick(keys);
            ++ticks;
        }
        return ticks;
    }
    std::vector<TSoundPlay> plays_of(int32_t number) const { return plays_of_sample(world.sound, number); }
};

TEST_F(Gravity, DroppedPieceScoresOnePerLayerAndLocksWithItsSound) {
    place_falling(make_piece({{0, 0, 0}}, {0, 0, 0}), 2, 5, 3);
    tick({key_space});
    EXPECT_TRUE(game.current_piece.dropping);
    // A freshly placed piece has a full countdown, 130 of 130. Under key_space the interval
    // becomes 3 and the full share scales to 3, and the tick then takes one off, leaving 2.
    EXPECT_EQ(game.current_piece.fall_interval, 3);
    EXPECT_EQ(game.current_piece.fall_countdown, 2);
    fall_until_locked({key_space, key_z});
    // The cube fell from y 5 to y 0 while dropping, at one point per layer.
    EXPECT_EQ(game.score, 5);
    EXPECT_TRUE(cell(2, 0, 3).filled);
    EXPECT_EQ(cell(2, 0, 3).appear, 0);
    EXPECT_EQ(game.play_state, ps_check_layers);
    // Sample 6 is expected once over the whole drop, even though key_space is held on every tick.
    ASSERT_EQ(plays_of(6).size(), 1u);
    const std::vector<TSoundPlay> locks = plays_of(0);
    ASSERT_EQ(locks.size(), 1u);
    // The lock frequencies across these tests fit 30000 minus 1000 per tick of interval: 3 gives
    // 27000, 5 gives 25000 and 130 gives -100000.
    EXPECT_EQ(locks[0].frequency, 27000);
    EXPECT_EQ(locks[0].x, 4);
    EXPECT_EQ(locks[0].z, 6);
}

TEST_F(Gravity, LockFrequencyFollowsTheIntervalEvenBelowZero) {
    place_falling(make_piece({{0, 0, 0}}, {0, 0, 0}), 2, 1, 2);
    // With no key held, each gravity step waits 130 ticks. The first step moves the cube from y 1
    // to y 0 and the second finds the floor, so 2 × 130 = 260.
    const int32_t ticks = fall_until_locked();
    EXPECT_EQ(ticks, 260); // one layer down, then the landing on the floor
    // Nothing scores when the piece was not dropped.
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(plays_of(0).at(0).frequency, -100000);

    place_falling(make_piece({{0, 0, 0}}, {0, 0, 0}), 3, 0, 3);
    // The first lock left the state at ps_check_layers, and fall_until_locked only ticks while
    // ps_falling.
    game.play_state = ps_falling;
    fall_until_locked({key_z});
    EXPECT_EQ(plays_of(0).at(1).frequency, 25000);
}

TEST_F(Gravity, IntervalChangesKeepTheShareOfTheCountdownRoundedToEven) {
    place_falling(make_piece({{0, 0, 0}}, {0, 0, 0}), 2, 5, 2);
    // This is half of the default 130.
    game.current_piece.fall_countdown = 65;
    tick({key_z});
    EXPECT_EQ(game.current_piece.fall_interval, 5);
    EXPECT_EQ(game.current_piece.fall_countdown, 1); // round(2.5) = 2, then one tick
    tick();
    // Releasing key_z restores 130. The countdown of 1 of 5 is a fifth, which is 26 of 130, and
    // the tick leaves 25.
    EXPECT_EQ(game.current_piece.fall_interval, 130);
    EXPECT_EQ(game.current_piece.fall_countdown, 25);

    game.current_piece.fall_countdown = 65;
    // key_space gives interval 3, and half of it is 1.5.
    tick({key_space});
    EXPECT_EQ(game.current_piece.fall_countdown, 1); // round(1.5) = 2, then one tick

    // With the level interval already 5, key_z changes nothing, so the countdown only loses the
    // tick and goes from 5 to 4.
    game.level_look.fall_interval = 5;
    place_falling(make_piece({{0, 0, 0}}, {0, 0, 0}), 2, 5, 2, 5);
    tick({key_z});
    EXPECT_EQ(game.current_piece.fall_countdown, 4);
}

TEST_F(Gravity, CubeJustAboveTheTopLandsOnTheTopLayer) {
    // y 9 is the top layer, so the cube placed at y 10 sits one layer above the well.
    fill_cell(2, 9, 2);
    place_falling(make_piece({{0, 0, 0}}, {0, 0, 0}), 2, 10, 2);
    game.current_piece.fall_countdown = 1; // the gravity step comes this tick
    tick();
    EXPECT_EQ(game.play_state, ps_check_layers);
    EXPECT_FALSE(game.game_in_progress); // it locked outside the well

    // Two layers above the top a cube is not tested.
    game.game_in_progress = true;
    game.play_state = ps_falling;
    place_falling(make_piece({{0, 0, 0}}, {0, 0, 0}), 2, 11, 2);
    game.current_piece.fall_countdown = 1; // the gravity step comes this tick
    tick();
    // The cube only moved down a layer and stayed falling.
    EXPECT_EQ(game.current_piece.pos_y, 10);
}

TEST_F(Gravity, LockingPartlyAboveTheTopEndsTheGameButWritesTheRest) {
    fill_cell(2, 8, 2);
    // A two-cube column at y 9 and y 10 comes to rest on the filled y 8.
    place_falling(make_piece({{0, 0, 0}, {0, 1, 0}}, {0, 0, 0}), 2, 9, 2);
    game.current_piece.fall_countdown = 1; // the gravity step comes this tick
    tick();
    // The cube inside the well is still written, although the other one ends the game.
    EXPECT_TRUE(cell(2, 9, 2).filled);
    EXPECT_FALSE(game.game_in_progress);
    EXPECT_TRUE(game.game_over_pending);
    EXPECT_EQ(game.play_state, ps_check_layers);
    EXPECT_EQ(game.current_piece.size_x, 1); // the next piece still came in
}

TEST_F(Gravity, BombExplodesInsteadOfBeingWritten) {
    // (0, 0, 0) lies outside the blast, while (3, 0, 3) lies directly under the bomb and inside
    // it.
    fill_cell(0, 0, 0);
    fill_cell(3, 0, 3);
    TPiece bomb = make_piece({{0, 0, 0}}, {0, 0, 0});
    bomb.kind = 2;
    place_falling(bomb, 3, 1, 3);
    game.current_piece.fall_countdown = 1; // the gravity step comes this tick
    tick();
    EXPECT_FALSE(cell(3, 1, 3).filled);
    EXPECT_FALSE(cell(3, 0, 3).filled);
    EXPECT_TRUE(cell(0, 0, 0).filled); // outside the 5 x 5 x 5 cube around (3, 1, 3)
    // The bomb plays sample 2 once, and the lock sound, sample 0, is not played.
    EXPECT_EQ(plays_of(2).size(), 1u);
    EXPECT_TRUE(plays_of(0).empty());
}

} // namespace
