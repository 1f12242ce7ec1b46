/*
 * Checks the camera update against a well ten wide, one deep and twenty tall. It covers the
 * projection each view mode picks, how the current look-at eases toward its target, the
 * over-the-block follow, the sound listener placed at the eye, the keypad parameter keys and Tab
 * tilt, and the game-over orbit and title paths. SetUp restores default settings and resets the
 * camera for a game. Each tick polls the given keys through the test world and then runs
 * update_camera once, so every tick is one frame of input followed by one camera step.
 */
#include "base/key_codes.h"
#include "core/game_state.h"
#include "frontend/camera.h"
#include "frontend/front_state.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The keypad star; the cases below show it resetting a view's parameter, for example isometric 100
// to 30 and over-the-block 40 to 100.
constexpr int scan_kp_star = scan_kp_multiply;

class Camera : public ::testing::Test {
  protected:
    TTestWorld world;
    void SetUp() override {
        settings = default_settings(); // every view's parameter at its reset value
        // The expected projection boxes and look-at targets in these tests are worked out for this
        // size and a centre at x 5, z 0.
        game.well_size_x = 10;
        game.well_size_z = 1;
        game.well_size_y = 20;
        game.well_centre_x = 5;
        game.well_centre_z = 0;
        game.game_in_progress = true;
        reset_camera_for_game();
    }
    // A tick with no keys still runs a full camera update, so easing moves on even when nothing is
    // pressed.
    void tick(std::initializer_list<int> keys = {}) {
        world.poll(keys);
        update_camera();
    }
};

TEST_F(Camera, ProjectionOfEachViewForATenByOneByTwentyWell) {
    struct Case {
        int32_t view;
        uint8_t kind;
        double scale, half, near_plane;
    } cases[] = {
        {view_3d_side, 1, 1.0, 10, 10},
        {view_top, 1, 1.0, 4.5, 3},
        {view_isometric, 2, 10.0, 15, 2},
        {view_flat_side, 2, 10.0, 12, 2},
    };
    for (const Case& c : cases) {
        settings.view_mode = c.view;
        tick();
        SCOPED_TRACE(c.view);
        EXPECT_EQ(front.projection_kind, c.kind);
        EXPECT_DOUBLE_EQ(front.view_scale, c.scale);
        // Each box is symmetric about zero on both screen axes, with its near plane from the case
        // and a far plane of 1000.
        const std::array<double, 6> box{-c.half, c.half, -c.half, c.half, c.near_plane, 1000};
        EXPECT_EQ(front.projection_box, box);
    }

    // The over-the-block view computes no box of its own: it keeps the flat side view's box from
    // the last case and only changes the kind and scale.
    const auto box_before = front.projection_box;
    settings.view_mode = view_over_block;
    tick();
    EXPECT_EQ(front.projection_kind, 3);
    EXPECT_DOUBLE_EQ(front.view_scale, 1.0);
    EXPECT_EQ(front.projection_box, box_before);
}

TEST_F(Camera, TopViewNearPlaneIsItsParameter) {
    settings.view_mode = view_top;
    settings.view_param[view_top] = 9.5;
    tick();
    EXPECT_DOUBLE_EQ(front.projection_box[4], 9.5);
}

// Easing is a weighted mean (current × weight + target) / (weight + 1). From the reset eye y of
// -110 toward -70 with weight 50, that gives -5570 / 51 ≈ -109.2. Component 5 goes from 30 toward
// 0 in the same way, and the second tick uses weight 5.
TEST_F(Camera, EasesWithFiftyOnTheFirstGameTickThenFive) {
    settings.view_mode = view_isometric;
    tick();
    const double first = (-110.0 * 50 + -70) / 51;
    EXPECT_DOUBLE_EQ(front.camera_current[1], first);
    EXPECT_DOUBLE_EQ(front.camera_current[5], (30.0 * 50 + 0) / 51);
    EXPECT_EQ(front.camera_smoothing, 5);
    tick();
    EXPECT_DOUBLE_EQ(front.camera_current[1], (first * 5 + -70) / 6);
}

TEST_F(Camera, OverTheBlockFollowsThePieceWithWeightTwo) {
    settings.view_mode = view_over_block;
    TPiece& piece = game.current_piece;
    piece.shown_x = 3;
    piece.shown_z = 0;
    piece.pos_y = 14;
    piece.fall_countdown = 15;
    piece.fall_interval = 60;
    tick();
    EXPECT_EQ(front.camera_smoothing, 2);
    // The quarter in 19.25 and -0.75 matches 15 of 60 fall ticks left. The ±0.02 in z keeps the
    // line of sight off the vertical, so gluLookAt's up vector (0, 1, 0) is never parallel to it.
    const TLookAt target{3, 19.25, 0.02, 3, -0.75, -0.02, 0, 1, 0};
    EXPECT_EQ(front.camera_target, target);
    const double eye_y = front.camera_current[1];
    tick();
    EXPECT_DOUBLE_EQ(front.camera_current[1], (eye_y * 2 + 19.25) / 3);

    // While dropping, the target no longer follows shown_x 3 but sits at x 5, the well's centre.
    piece.dropping = true;
    tick();
    const TLookAt dropping{5, 25, 0.02, 5, 5, -0.02, 0, 1, 0};
    EXPECT_EQ(front.camera_target, dropping);

    settings.view_mode = view_3d_side; // leaving the view keeps the last targets
    tick();
    EXPECT_EQ(front.camera_target, dropping);
    EXPECT_EQ(front.camera_smoothing, 5);
}

TEST_F(Camera, ListenerSitsAtTheEyeAndMovesWithIt) {
    tick();
    const TLookAt& cur = front.camera_current;
    const TVector3f eye{static_cast<float>(cur[0]), static_cast<float>(cur[1]), static_cast<float>(cur[2])};
    EXPECT_EQ(world.sound.listener, eye);
    EXPECT_EQ(front.listener_position, eye);
    // The velocity is the eye's movement this tick, from the reset y of -110, divided by 0.0166667
    // × 15. The eye's x does not change, so x velocity is zero.
    const double moved_y = cur[1] - -110.0;
    EXPECT_FLOAT_EQ(front.listener_velocity[1], static_cast<float>(moved_y / (0.0166667 * 15)));
    EXPECT_FLOAT_EQ(front.listener_velocity[0], 0);
}

// Covers view modes 0 to 4; holding minus and plus together must leave each parameter where it
// was.
TEST_F(Camera, MinusAndPlusTogetherCancelInEveryView) {
    for (int32_t view = 0; view < 5; ++view) {
        settings.view_mode = view;
        const double before = settings.view_param[view];
        tick({scan_kp_minus, scan_kp_plus});
        EXPECT_DOUBLE_EQ(settings.view_param[view], before) << "view " << view;
    }
}

TEST_F(Camera, ParameterKeysStepClampAndReset) {
    struct Case {
        int32_t view;
        double start;
        int key;
        double want;
    } cases[] = {
        {view_3d_side, 0, scan_kp_plus, 3},         {view_3d_side, 179, scan_kp_plus, 180},
        {view_top, 1.05, scan_kp_minus, 1},         {view_isometric, -180, scan_kp_minus, -180},
        {view_over_block, 100, scan_kp_minus, 102}, {view_over_block, 129, scan_kp_minus, 130},
        {view_over_block, 41, scan_kp_plus, 40},    {view_flat_side, 25, scan_kp_star, 0},
        {view_isometric, 100, scan_kp_star, 30},    {view_over_block, 40, scan_kp_star, 100},
    };
    for (const Case& c : cases) {
        settings.view_mode = c.view;
        settings.view_param[c.view] = c.start;
        tick({c.key});
        EXPECT_DOUBLE_EQ(settings.view_param[c.view], c.want)
            << "view " << c.view << " from " << c.start;
    }
}

// Tab raises the tilt by a tenth per tick, and releasing it lowers the tilt by a tenth per tick.
// The ends are compared exactly, so the tilt must land on 1.0 and 0.0 exactly rather than only
// come close.
TEST_F(Camera, TiltReachesExactlyOneInTenTicksAndBackToZero) {
    for (int i = 0; i < 9; ++i)
        tick({scan_tab});
    EXPECT_LT(front.view_tilt, 1.0);
    tick({scan_tab});
    EXPECT_EQ(front.view_tilt, 1.0);
    tick({scan_tab});
    EXPECT_EQ(front.view_tilt, 1.0);
    for (int i = 0; i < 9; ++i)
        tick();
    EXPECT_GT(front.view_tilt, 0.0);
    tick();
    EXPECT_EQ(front.view_tilt, 0.0);
}

TEST_F(Camera, ViewKeysDoNothingOutsideAGame) {
    // With no game running, neither the parameter key nor Tab changes anything, and the projection
    // stays as reset_camera_to_origin left it.
    game.game_in_progress = false;
    settings.view_mode = view_3d_side;
    reset_camera_to_origin();
    tick({scan_kp_plus, scan_tab});
    EXPECT_DOUBLE_EQ(settings.view_param[view_3d_side], 0);
    EXPECT_EQ(front.view_tilt, 0);
    EXPECT_EQ(front.projection_kind, 1);
    EXPECT_DOUBLE_EQ(front.view_scale, 1.0);
}

TEST_F(Camera, UnknownViewModeFromAFileIsHarmless) {
    // With a mode outside the five known views, the tick still runs and Tab still raises the tilt
    // by one tenth.
    settings.view_mode = 77;
    tick({scan_kp_plus, scan_tab});
    EXPECT_DOUBLE_EQ(front.view_tilt, 0.1);
}

TEST_F(Camera, GameOverOrbitCirclesTheWellTop) {
    game.tick_count = 0;
    set_title_camera(true);
    // The orbit looks from 25 units in front of the well top (x 5, y 20) back at it, and eases
    // with weight 40.
    const TLookAt target{5, 20, 25, 5, 20, 0, 0, 1, 0};
    EXPECT_EQ(front.camera_target, target);
    EXPECT_EQ(front.camera_smoothing, 40);

    set_title_camera(false);
    const TLookAt title{0, 0, 140, 0, 0, 100, 0, 1, 0};
    EXPECT_EQ(front.camera_target, title);

    // Later on, each path has its own period.
    game.tick_count = 1000;
    const TLookAt later_title{-26.6795148, 43.6050422, -137.4343607, -99.9989456, 97.8978948, -34.1572453, 0,
                              1,           0};
    set_title_camera(false);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(front.camera_target[i], later_title[i], 1e-6) << "title component " << i;
    const TLookAt later_orbit{0.2358009, 27.7866147, -24.5418501, 5, 20, 0, 0, 1, 0};
    set_title_camera(true);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(front.camera_target[i], later_orbit[i], 1e-6) << "orbit component " << i;
}

TEST_F(Camera, ResetToOriginKeepsTargets) {
    const TLookAt target = front.camera_target;
    front.view_scale = 10;
    front.projection_kind = 2;
    reset_camera_to_origin();
    // Only the first six components, eye and centre, are zeroed; the up vector and the target are
    // left alone.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(front.camera_current[i], 0);
    EXPECT_EQ(front.camera_target, target);
    EXPECT_DOUBLE_EQ(front.view_scale, 1);
    EXPECT_EQ(front.projection_kind, 1);
}

} // namespace
