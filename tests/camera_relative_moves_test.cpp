// Moves that follow the camera, checked against the renderer's own camera: in every view and
// turn, a key moves (or tips) the piece the way it looks on screen.
#include "app/camera_relative_moves.h"
#include "app/process_tick.h"
#include "config/ini_settings.h"
#include "core/piece_control.h"
#include "core_fixtures.h"
#include "frontend/camera.h"
#include "input/keyboard.h"
#include "render/render.h"
#include "render/view.h"
#include "shell/offscreen_gl.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

std::ostream& operator<<(std::ostream& out, const TFlatStep& step) {
    return out << "(" << step.dx << ", " << step.dz << ")";
}

namespace {

constexpr int32_t frame_width = 400, frame_height = 300;
constexpr int key_up = 200, key_left = 203, key_right = 205, key_down = 208;
constexpr int key_ctrl = 29, key_q = 16, key_w = 17, key_s = 31, key_e = 18, key_d = 32;
constexpr int32_t piece_x = 4, piece_y = 8, piece_z = 4; // the middle of a 9 x 12 x 9 well

struct TScreenPoint {
    double x = 0, y = 0, depth = 0;
};

// Where a scene point lands in the main view, with the renderer's camera of this state.
TScreenPoint screen_of(double x, double y, double z) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    apply_camera();
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    TScreenPoint point;
    gluProject(x, y, z, model, projection, viewport, &point.x, &point.y, &point.depth);
    return point;
}

// How each of the four steps from the piece looks: the one furthest right on screen is "right",
// the one furthest left "left"; of the other two, "away" goes into the picture (side views) or up
// it (views that look down on the well).
std::map<std::string, TFlatStep> seen_steps(bool looks_down) {
    const TScreenPoint from = screen_of(piece_x, piece_y, piece_z);
    std::vector<std::pair<TFlatStep, TScreenPoint>> steps;
    for (TFlatStep step : {TFlatStep{1, 0}, TFlatStep{-1, 0}, TFlatStep{0, 1}, TFlatStep{0, -1}})
        steps.push_back({step, screen_of(piece_x + step.dx, piece_y, piece_z + step.dz)});
    std::sort(steps.begin(), steps.end(),
              [](const auto& a, const auto& b) { return a.second.x < b.second.x; });
    // The turns tested stay clear of an eighth, where two steps would look alike.
    EXPECT_GT(steps[3].second.x - steps[2].second.x, 0.2 * (steps[3].second.x - from.x));
    const auto deeper = [&](const TScreenPoint& a, const TScreenPoint& b) {
        return looks_down ? a.y > b.y : a.depth > b.depth;
    };
    const bool first_away = deeper(steps[1].second, steps[2].second);
    return {{"left", steps[0].first},
            {"right", steps[3].first},
            {"away", first_away ? steps[1].first : steps[2].first},
            {"toward", first_away ? steps[2].first : steps[1].first}};
}

TPiece single_cube() {
    return make_piece({{0, 0, 0}}, {0, 0, 0});
}

// A rod of two cubes standing on its pivot: a turn shows where it tips its top.
TPiece standing_pair() {
    return make_piece({{0, 0, 0}, {0, 1, 0}}, {0, 0, 0});
}

// A rod of two cubes lying on the pivot's layer, its other cube one step from the pivot.
TPiece lying_pair(TFlatStep toward_tip) {
    const TCell pivot = {toward_tip.dx < 0 ? 1 : 0, 0, toward_tip.dz < 0 ? 1 : 0};
    return make_piece({pivot, {pivot[0] + toward_tip.dx, 0, pivot[2] + toward_tip.dz}}, pivot);
}

struct TView {
    int32_t mode;
    double param;
    bool looks_down;
};

class CameraRelativeMoves : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(gl.open(frame_width, frame_height, error)) << error;
        init_gl_state(frame_width, frame_height);
        resize_view(frame_width, frame_height);
    }
    static void TearDownTestSuite() { gl.close(); }

    void SetUp() override {
        use_default_keys_and_sounds();
        make_test_well(9, 12, 9);
        game.game_in_progress = true;
        ini_settings.camera_relative_moves = 1;
    }

    void show(const TView& view) {
        settings.view_mode = view.mode;
        settings.view_param[view.mode] = view.param;
        place_falling(single_cube(), piece_x, piece_y, piece_z);
        for (int32_t tick = 0; tick < 60; ++tick) // the view over the block swings in
            update_camera();
    }

    // One tick's poll and player input with these keys down.
    void poll(const std::vector<int>& keys) {
        world.keys.release_all();
        for (int code : keys)
            world.keys.set(code, true);
        poll_keyboard();
        read_player_input();
    }

    // The step the piece makes for the keys, from the middle of the well.
    TFlatStep step_for(const std::vector<int>& keys) {
        place_falling(single_cube(), piece_x, piece_y, piece_z);
        poll(keys);
        control_piece();
        return {game.current_piece.pos_x - piece_x, game.current_piece.pos_z - piece_z};
    }

    // Where a turn puts the cube of a pair that is not its pivot.
    TFlatStep tip_for(const std::vector<int>& keys, TPiece pair = standing_pair()) {
        place_falling(std::move(pair), piece_x, piece_y, piece_z);
        poll(keys);
        control_piece();
        TFlatStep tip;
        for (const TCell& c : piece_cells(game.current_piece))
            if (c[0] != piece_x || c[2] != piece_z) tip = {c[0] - piece_x, c[2] - piece_z};
        EXPECT_EQ(game.current_piece.pos_x, piece_x);
        EXPECT_EQ(game.current_piece.pos_z, piece_z);
        return tip;
    }

    // Every move and turn key against what the view shows.
    void expect_keys_follow(const TView& view) {
        const std::string where = "view " + std::to_string(view.mode) + ", " + std::to_string(view.param);
        std::map<std::string, TFlatStep> seen = seen_steps(view.looks_down);
        const std::pair<int, const char*> moves[] = {
            {key_left, "left"}, {key_right, "right"}, {key_up, "away"}, {key_down, "toward"}};
        for (const auto& [key, meaning] : moves)
            EXPECT_EQ(step_for({key}), seen[meaning]) << where << ": " << meaning;
        // Turned upright, W and S tip the top away and toward, E and D right and left, and the
        // modifier's Up and Down as W and S.
        const std::pair<std::vector<int>, const char*> turns[] = {
            {{key_w}, "away"}, {{key_s}, "toward"},          {{key_e}, "right"},
            {{key_d}, "left"}, {{key_ctrl, key_up}, "away"}, {{key_ctrl, key_down}, "toward"}};
        for (const auto& [keys, meaning] : turns)
            EXPECT_EQ(tip_for(keys), seen[meaning]) << where << ": tip " << meaning;
        // About the vertical every view turns alike: Q and Ctrl+Left take a tip at the right
        // toward the player and away.
        EXPECT_EQ(tip_for({key_q}, lying_pair(seen["right"])), seen["toward"]) << where;
        EXPECT_EQ(tip_for({key_ctrl, key_left}, lying_pair(seen["right"])), seen["away"]) << where;
    }

    static TOffscreenGl gl;
    TTestWorld world;
};

TOffscreenGl CameraRelativeMoves::gl;

TEST_F(CameraRelativeMoves, EveryViewAndTurnMovesAsSeen) {
    std::vector<TView> views = {{view_top, 3, true}, {view_over_block, 100, true}};
    for (double turn : {0.0, 30.0, 60.0, 90.0, 120.0, 180.0, -30.0, -90.0, -150.0})
        for (int32_t mode : {view_3d_side, view_isometric, view_flat_side})
            views.push_back({mode, turn, false});
    for (const TView& view : views) {
        show(view);
        expect_keys_follow(view);
    }
}

TEST_F(CameraRelativeMoves, TheViewOverTheBlockFollowsTheCameraWhileItSwings) {
    show({view_over_block, 100, true});
    // From beside the piece and from its far side, looking down at it.
    for (std::array<double, 3> eye : {std::array<double, 3>{14, 14, 4}, std::array<double, 3>{4, 14, -6}}) {
        front.camera_current = {eye[0], eye[1], eye[2], piece_x, piece_y, piece_z, 0, 1, 0};
        expect_keys_follow({view_over_block, 100, true});
    }
}

TEST_F(CameraRelativeMoves, OffTheKeysKeepTheWellsDirections) {
    ini_settings.camera_relative_moves = 0;
    show({view_3d_side, 180, false});
    EXPECT_EQ(step_for({key_right}), (TFlatStep{1, 0}));
    EXPECT_EQ(step_for({key_up}), (TFlatStep{0, -1}));
    EXPECT_EQ(tip_for({key_e}), (TFlatStep{1, 0}));
}

} // namespace
