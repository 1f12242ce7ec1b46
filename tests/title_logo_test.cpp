/*
 * Tests the title logo animation, which lives entirely in the global front state.
 * size_logo_letters sets how many letters there are, reset_logo scatters them and turns them
 * black, and each step_logo call eases every pose and colour toward its target while advancing the
 * scene timer and the move, turn and colour counters. Most tests set one scene and its counter by
 * hand and then step once, so each scene's effect is seen alone. Every test sizes and resets the
 * logo first, because step_logo reads the arrays that those two calls fill.
 */
#include "frontend/front_state.h"
#include "frontend/title_logo.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every test works on the global front state; the fixture only holds a test world for the test's
// duration.
struct TitleLogo : testing::Test {
    TTestWorld world;
};

// The colour scene and counter are set beforehand to odd values so that the test proves reset_logo
// leaves them alone while it still zeroes the scene timer.
TEST_F(TitleLogo, ResetScattersTheLettersAndFadesThemInFromBlack) {
    size_logo_letters(9);
    front.colour_scene = 4;
    front.colour_counter = 17;
    reset_logo();
    for (int32_t m = 0; m < 9; ++m) {
        const TLetterPose& pose = front.letter_poses[m];
        EXPECT_LT(std::abs(pose.x), 200.0);
        EXPECT_EQ(pose.y, 0);
        EXPECT_LT(std::abs(pose.turn_y), 180.0);
        EXPECT_EQ(front.letter_targets[m].turn_x, 0);
        EXPECT_EQ(front.letter_colour_targets[m], (TRgb{0.6, 0.6, 0.6}));
        EXPECT_EQ(front.letter_colours[m], (TRgb{0, 0, 0}));
    }
    EXPECT_EQ(front.colour_scene, 4);
    EXPECT_EQ(front.colour_counter, 17);
    EXPECT_EQ(front.scene_timer, 0);
}

TEST_F(TitleLogo, LettersGlideTowardTheirTargets) {
    size_logo_letters(2);
    reset_logo();
    const double x = front.letter_poses[1].x;
    step_logo();
    // One step keeps 35/36 of a starting x, so x = 72 becomes 70. The colour climbs from black by
    // 0.6 / 41, one 41st of the way to its 0.6 target.
    EXPECT_DOUBLE_EQ(front.letter_poses[1].x, 35 * x / 36);
    EXPECT_DOUBLE_EQ(front.letter_colours[0][1], 0.6 / 41);
}

TEST_F(TitleLogo, NoSceneIsChosenBeforeTick201) {
    size_logo_letters(3);
    reset_logo();
    for (int32_t tick = 0; tick < 200; ++tick)
        step_logo();
    // For the first 200 steps the timer only counts up. The loop below ends as soon as a scene is
    // chosen, and the 10000 bound keeps it from running forever.
    EXPECT_EQ(front.scene_timer, 200);
    // From then on a choice restarts the timer at 60.
    for (int32_t tick = 0; tick < 10000 && front.scene_timer > 60; ++tick)
        step_logo();
    EXPECT_EQ(front.scene_timer, 60);
}

TEST_F(TitleLogo, SingleLetterScenes) {
    size_logo_letters(1);
    reset_logo();

    front.move_scene = 5;
    front.move_counter = 7;
    step_logo();
    EXPECT_EQ(front.letter_targets[0].x, 0);

    front.move_scene = 6;
    front.move_counter = 7;
    step_logo();
    // The sine is taken of the counter before the step (7), and the counter moves to 8 afterwards.
    EXPECT_DOUBLE_EQ(front.letter_targets[0].x, 20 * std::sin(7.0 / 8));
    EXPECT_EQ(front.move_counter, 8);

    front.colour_scene = 2;
    front.colour_counter = 0;
    front.letter_colour_targets[0] = {0.1, 0.2, 0.3};
    step_logo();
    // Colour scene 2 leaves the targets as they are but still advances its counter.
    EXPECT_EQ(front.letter_colour_targets[0], (TRgb{0.1, 0.2, 0.3}));
    EXPECT_EQ(front.colour_counter, 1);
}

TEST_F(TitleLogo, ColourCyclingDirectionAndPace) {
    size_logo_letters(3);
    reset_logo();
    const std::vector<TRgb> colours = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    struct {
        uint8_t scene;
        std::vector<TRgb> after;
    } cases[] = {
        {3, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}}, // toward the lower index
        {5, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}, // toward the higher index
        {1, colours},                           // scenes 0 and 1 do not cycle
    };
    for (const auto& c : cases) {
        front.colour_scene = c.scene;
        front.colour_counter = 30;
        front.letter_colour_targets = colours;
        // When the counter is 30, scenes 3 and 5 rotate the targets by one place. For example,
        // red, green, blue becomes green, blue, red in scene 3.
        step_logo();
        EXPECT_EQ(front.letter_colour_targets, c.after) << int(c.scene);
        step_logo(); // counter 31: no turn
        EXPECT_EQ(front.letter_colour_targets, c.after) << int(c.scene);
    }
}

TEST_F(TitleLogo, MovementSceneTwoHoldsTheTurningStill) {
    size_logo_letters(4);
    reset_logo();
    front.move_scene = 2;
    front.turn_scene = 1;
    step_logo();
    EXPECT_EQ(front.turn_scene, 0);
}

TEST_F(TitleLogo, TurningSceneOneTurnsWithoutBound) {
    size_logo_letters(2);
    reset_logo();
    front.turn_scene = 1;
    front.turn_counter = 200;
    step_logo();
    // The counter of 200 gives 625 = 25 + 600, which is past 360, so the angle is not wrapped.
    EXPECT_DOUBLE_EQ(front.letter_targets[1].turn_x, 25 + 600);
    EXPECT_EQ(front.turn_counter, 201);
}

} // namespace
