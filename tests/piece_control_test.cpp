#include "config/play_settings.h"
#include "core/piece_control.h"
#include "core_fixtures.h"
#include "input/key_names.h"

#include <gtest/gtest.h>

namespace {

constexpr int key_up = 200, key_left = 203, key_ctrl = 29, key_q = 16, key_w = 17, key_e = 18;

class PieceControl : public ::testing::Test {
  public:
    TTestWorld world;
    void SetUp() override {
        use_default_keys_and_sounds();
        make_test_well(15, 10, 5);
    }
    void tick(std::initializer_list<int> keys = {}) {
        world.poll(keys);
        control_piece();
    }
};

// A rod of `length` cubes standing along y with the pivot at cube `pivot_y`.
TPiece standing_rod(int32_t length, int32_t pivot_y) {
    std::vector<TCell> cubes;
    for (int32_t y = 0; y < length; ++y)
        cubes.push_back({0, y, 0});
    return make_piece(cubes, {0, pivot_y, 0});
}

TEST_F(PieceControl, HeldKeyRepeatsOnceTheDisplayIsWithinHalfACell) {
    place_falling(standing_rod(1, 0), 7, 5, 2);
    std::vector<int32_t> positions;
    for (int32_t i = 0; i < 8; ++i) {
        tick({key_left});
        positions.push_back(game.current_piece.pos_x);
    }
    EXPECT_EQ(positions, (std::vector<int32_t>{6, 6, 6, 6, 6, 6, 6, 5}));
}

// Ticks (the press is tick 0) in which a move key held for `ticks` ticks moved the piece.
std::vector<int32_t> move_ticks(PieceControl& test, int32_t ticks) {
    std::vector<int32_t> moved;
    for (int32_t tick = 0; tick < ticks; ++tick) {
        const int32_t before = game.current_piece.pos_x;
        test.tick({key_left});
        if (game.current_piece.pos_x != before) moved.push_back(tick);
    }
    return moved;
}

TEST_F(PieceControl, MoveRepeatDelayHoldsTheFirstRepeatBackAndKeepsTheSlidingAfterIt) {
    struct TCase {
        int32_t delay, held;
        std::vector<int32_t> moves;
    };
    const TCase cases[] = {
        {0, 7, {0}},                 // the default: a tap of 7 ticks moves once
        {0, 8, {0, 7}},              // and one of 8 twice
        {0, 20, {0, 7, 12, 16, 19}}, // the slide speeds up
        {12, 12, {0}},               // a tap of 0.2 s never moves twice
        {12, 13, {0, 12}},           // then the display has long arrived: the repeat comes at once
        {12, 20, {0, 12, 19}},       // and speeds up from there as it does from a press
        {3, 20, {0, 7, 12, 16, 19}}, // shorter than the slide's own wait: as the default
    };
    for (const TCase& c : cases) {
        place_falling(standing_rod(1, 0), 14, 5, 2);
        tick(); // every case starts with the key up
        play_settings.move_repeat_delay = c.delay;
        EXPECT_EQ(move_ticks(*this, c.held), c.moves) << "delay " << c.delay << ", held " << c.held;
    }
}

TEST_F(PieceControl, TheDelayNeverHoldsBackAPress) {
    std::vector<int32_t> moves[2];
    for (int32_t delay : {0, 12}) {
        play_settings.move_repeat_delay = delay;
        place_falling(standing_rod(1, 0), 14, 5, 2);
        for (int32_t tick_index = 0; tick_index < 60; ++tick_index) {
            const int32_t before = game.current_piece.pos_x;
            tick(tick_index % 10 < 3 ? std::initializer_list<int>{key_left} : std::initializer_list<int>{});
            if (game.current_piece.pos_x != before) moves[delay != 0].push_back(tick_index);
        }
    }
    EXPECT_EQ(moves[0], (std::vector<int32_t>{0, 10, 20, 30, 40, 50})); // a tap of 3 ticks every 10
    EXPECT_EQ(moves[1], moves[0]);
}

TEST_F(PieceControl, DisplayCatchesUpOneCellInTenTicksAndFinishesDepthFirst) {
    place_falling(standing_rod(1, 0), 7, 5, 2);
    game.current_piece.pos_x = 8;
    game.current_piece.pos_z = 3;
    int32_t ticks = 0;
    while (game.current_piece.shown_z != 3) {
        tick();
        ++ticks;
        ASSERT_EQ(game.current_piece.shown_x, 7);
    }
    EXPECT_EQ(ticks, 10);
    for (ticks = 0; game.current_piece.shown_x != 8; ++ticks)
        tick();
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(game.current_piece.slide_x, 0);
}

TEST_F(PieceControl, WallsAndFilledCellsBlockAShift) {
    place_falling(standing_rod(1, 0), 0, 5, 2);
    tick({key_left});
    EXPECT_EQ(game.current_piece.pos_x, 0);
    fill_cell(0, 5, 1);
    tick({key_up});
    EXPECT_EQ(game.current_piece.pos_z, 2);
}

TEST_F(PieceControl, WithTheModifierArrowsTurnAndNeverShift) {
    place_falling(standing_rod(3, 1), 7, 5, 2);
    tick({key_ctrl, key_left});
    EXPECT_EQ(game.current_piece.pos_x, 7);
    EXPECT_EQ(game.current_piece.turn_axis, 1);
    EXPECT_EQ(game.current_piece.turn_angle, -75); // -90 wound back once in the same tick
    for (int32_t i = 0; i < 5; ++i)
        tick({key_ctrl, key_left});
    EXPECT_EQ(game.current_piece.pos_x, 7);
    EXPECT_EQ(game.current_piece.turn_angle, 0);
}

TEST_F(PieceControl, TurnAtAWallNudgesOneCellAndSounds) {
    place_falling(standing_rod(3, 1), 0, 5, 2);
    tick({key_e}); // about z: the rod now lies along x around its pivot
    const TPiece& piece = game.current_piece;
    EXPECT_EQ(piece.size_x, 3);
    EXPECT_EQ(piece.pos_x, 1);
    EXPECT_EQ(piece.shown_x, 1);
    EXPECT_EQ(piece.turn_axis, 2);
    EXPECT_EQ(piece.turn_angle, 75);
    ASSERT_EQ(world.sound.plays.size(), 1u);
    const TSoundPlay& play = world.sound.plays[0];
    EXPECT_EQ(play.number, 5);
    EXPECT_TRUE(play.positioned);
    EXPECT_EQ(play.x, 2);
    EXPECT_EQ(play.y, 10);
    EXPECT_EQ(play.z, 4);
    EXPECT_TRUE(piece.cubes[0][0][0].edges[3]); // outline recomputed for the new shape
    EXPECT_FALSE(piece.cubes[0][0][0].edges[1]);
}

TEST_F(PieceControl, TurnNeedingThreeCellsOfNudgeFails) {
    place_falling(standing_rod(4, 3), 0, 5, 2);
    tick({key_e});
    EXPECT_EQ(game.current_piece.size_y, 4);
    EXPECT_TRUE(world.sound.plays.empty());
}

TEST_F(PieceControl, OverlapNeverNudges) {
    place_falling(standing_rod(3, 1), 7, 5, 2);
    fill_cell(8, 5, 2); // a nudge of one to the left would have made room
    tick({key_e});
    EXPECT_EQ(game.current_piece.size_y, 3);
    EXPECT_EQ(game.current_piece.pos_x, 7);
    EXPECT_TRUE(world.sound.plays.empty());
}

TEST_F(PieceControl, OfTwoTurnKeysTheLaterInOrderWins) {
    place_falling(standing_rod(3, 1), 7, 5, 2);
    tick({key_q, key_w}); // about y, then about x: x wins
    EXPECT_EQ(game.current_piece.turn_axis, 0);
    EXPECT_EQ(game.current_piece.size_z, 3);
    EXPECT_EQ(world.sound.plays.size(), 1u);
}

} // namespace
