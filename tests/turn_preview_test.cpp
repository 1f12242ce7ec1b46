// The turn and move preview against the real keys: each outline is the piece its key gives, in
// every view, with moves that follow the camera or not.
#include "app/turn_preview.h"
#include "config/ini_settings.h"
#include "core/piece_control.h"
#include "core/pieces.h"
#include "core_fixtures.h"
#include "frontend/camera.h"
#include "frontend/lesson_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Scan codes of the default key map: the arrows move the piece, and Q, A, W, S, E and D turn it.
constexpr int key_up = 200, key_left = 203, key_right = 205, key_down = 208;
constexpr int key_q = 16, key_a = 30, key_w = 17, key_s = 31, key_e = 18, key_d = 32;

// The cubes are cells relative to the piece, and y is the layer where the piece is placed.
struct TShape {
    const char* name;
    std::vector<TCell> cubes;
    TCell pivot;
    int32_t y; // the pivot's layer
};

// An L that tells every turn apart, and a lying bar on the floor that cannot stand up.
const std::vector<TShape> shapes = {
    {"ell", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 0, 1}}, {1, 0, 0}, 6},
    {"bar on the floor", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {1, 0, 0}, 0},
};

// The param is written into the view_param slot of its own mode.
struct TView {
    int32_t mode;
    double param;
};

const std::vector<TView> views = {{view_3d_side, 0},      {view_3d_side, 90},     {view_top, 3},
                                  {view_isometric, -150}, {view_over_block, 100}, {view_flat_side, 180}};

class TurnPreview : public ::testing::Test {
  protected:
    // The default keys must be in place before polling, since the tests press keys by their scan
    // codes.
    void SetUp() override {
        use_default_keys_and_sounds();
        make_test_well(7, 12, 7);
        game.game_in_progress = true;
    }

    void show(const TShape& shape, const TView& view) {
        settings.view_mode = view.mode;
        settings.view_param[view.mode] = view.param;
        // The piece is placed first, so the camera swings in over it.
        place(shape);
        for (int32_t tick = 0; tick < 60; ++tick) // the view over the block swings in
            update_camera();
    }

    void place(const TShape& shape) {
        TPiece piece = make_piece(shape.cubes, shape.pivot);
        compute_edges(piece);
        // The piece always starts at x 3 and z 3, and the move test measures its offsets from
        // there.
        place_falling(std::move(piece), 3, shape.y, 3);
    }

    TTestWorld world;
};

TEST_F(TurnPreview, EachOutlineIsThePieceItsKeyGives) {
    const int turn_keys[6] = {key_q, key_a, key_w, key_s, key_e, key_d};
    // Every key is checked in every combination of camera-relative setting, shape and view.
    for (int32_t relative : {0, 1})
        for (const TShape& shape : shapes)
            for (const TView& view : views) {
                ini_settings.camera_relative_moves = relative;
                show(shape, view);
                // The outlines are computed once, from the piece as shown, before any key is
                // pressed.
                const std::array<TTurnOutline, 6> outlines = turn_outlines();
                for (size_t k = 0; k < 6; ++k) {
                    const std::string where = std::string(shape.name) + ", view " +
                                              std::to_string(view.mode) + ", relative " +
                                              std::to_string(relative) + ", key " + std::to_string(k);
                    // The piece is placed afresh before each key, so that every outline is
                    // compared with a single turn from the same start.
                    place(shape);
                    // After the key is applied, an empty poll releases it, so the next key is a
                    // new press.
                    world.poll({turn_keys[k]});
                    control_piece();
                    // The outlines follow the order of the turn actions, beginning at
                    // key_turn_vertical_a.
                    EXPECT_EQ(outlines[k].key, key_turn_vertical_a + static_cast<int32_t>(k)) << where;
                    EXPECT_EQ(piece_cells(outlines[k].piece), piece_cells(game.current_piece)) << where;
                    // A turn that went through starts its animation.
                    EXPECT_EQ(outlines[k].refused, game.current_piece.turn_angle == 0) << where;
                    world.poll();
                }
            }
}

TEST_F(TurnPreview, ARefusedTurnIsMarkedAndTheOthersAreNot) {
    show(shapes[1], {view_3d_side, 0});
    const std::array<TTurnOutline, 6> outlines = turn_outlines();
    // Standing up would take the bar through the floor; lying turns are free.
    EXPECT_FALSE(outlines[0].refused);
    EXPECT_FALSE(outlines[1].refused);
    EXPECT_FALSE(outlines[2].refused);
    EXPECT_FALSE(outlines[3].refused);
    // The last two outlines belong to E and D, the turns that would stand the bar up. A refused
    // outline keeps the piece as it is.
    EXPECT_TRUE(outlines[4].refused);
    EXPECT_TRUE(outlines[5].refused);
    EXPECT_EQ(piece_cells(outlines[4].piece), piece_cells(game.current_piece));
}

TEST_F(TurnPreview, EachArrowPointsWhereItsKeyMovesThePiece) {
    const int move_keys[4] = {key_up, key_down, key_left, key_right};
    for (int32_t relative : {0, 1})
        for (const TView& view : views) {
            ini_settings.camera_relative_moves = relative;
            show(shapes[0], view);
            const std::array<TMoveArrow, 4> arrows = move_arrows();
            for (size_t k = 0; k < 4; ++k) {
                place(shapes[0]);
                world.poll({move_keys[k]});
                control_piece();
                // A move arrow's dx and dz must equal how far its key moved the piece from x 3 and
                // z 3.
                EXPECT_EQ(arrows[k].dx, game.current_piece.pos_x - 3)
                    << view.mode << " " << relative << " " << k;
                EXPECT_EQ(arrows[k].dz, game.current_piece.pos_z - 3)
                    << view.mode << " " << relative << " " << k;
                world.poll();
            }
        }
}

TEST_F(TurnPreview, ShownByTheOptionOrTheLessonOnly) {
    show(shapes[0], {view_3d_side, 0});
    // The preview is off by default; turning on either the ini option or the lesson mark shows it.
    EXPECT_FALSE(turn_preview_shown());
    ini_settings.turn_preview = 1;
    EXPECT_TRUE(turn_preview_shown());
    ini_settings.turn_preview = 0;
    lesson_marks.turn_preview = true;
    EXPECT_TRUE(turn_preview_shown());
    lesson_marks.turn_preview = false;
    EXPECT_FALSE(turn_preview_shown());
}

} // namespace
