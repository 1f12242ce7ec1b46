// The whole well stays in the main view: its corners projected through the renderer's own camera,
// for each view that looks at the well from outside, at window shapes from 9:16 to 21:9.
#include "core_fixtures.h"
#include "frontend/camera.h"
#include "frontend/front_state.h"
#include "render/render.h"
#include "render/view.h"
#include "render/well_fit.h"
#include "shell/offscreen_gl.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WellReach, CornersInsideOutsideAndBehindTheEye) {
    // An orthographic box of half size 2 about the origin.
    TMatrix4 box{};
    box[0] = box[5] = 0.5;
    box[10] = -0.5;
    box[15] = 1;
    // Its corners lie at -0.5 and size - 0.5, the top one row higher, for the piece that enters.
    EXPECT_DOUBLE_EQ(well_reach(box, 1, 1, 1), 1.5 / 2);
    EXPECT_DOUBLE_EQ(well_reach(box, 4, 1, 1), 3.5 / 2);
    EXPECT_DOUBLE_EQ(well_reach(box, 1, 6, 1), 6.5 / 2);
    EXPECT_DOUBLE_EQ(well_reach(box, 1, 0, 1), 0.5 / 2);
    // A perspective looking down -z from the origin: a corner at z > 0 is behind the eye.
    TMatrix4 perspective{};
    perspective[0] = perspective[5] = 1;
    perspective[11] = -1;
    EXPECT_DOUBLE_EQ(well_reach(perspective, 1, 1, 1), 1.5 / 0.5) << "the corners at z = -0.5 only";
}

struct TShape {
    int32_t width, height;
};
struct TWell {
    int32_t w, h, d;
};

class WellInFrame : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(gl.open(400, 300, error)) << error;
        init_gl_state(400, 300);
    }
    static void TearDownTestSuite() { gl.close(); }

    static double reach(const TShape& shape, const TWell& well, int32_t view, double param, double tilt) {
        use_default_keys_and_sounds();
        make_test_well(well.w, well.h, well.d);
        game.game_in_progress = true;
        settings.view_mode = view;
        settings.view_param[view] = param;
        resize_view(shape.width, shape.height);
        update_camera();
        front.view_tilt = tilt;
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        apply_camera();
        TMatrix4 projection{};
        glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
        return well_reach(projection, well.w, well.h, well.d);
    }

    static inline TOffscreenGl gl;
};

TEST_F(WellInFrame, EveryViewShowsTheWholeWellAtEveryShape) {
    const TShape shapes[] = {{1080, 1920}, {768, 1024}, {800, 600}, {1280, 800}, {1920, 1080}, {2560, 1080}};
    const TWell wells[] = {{5, 12, 5}, {3, 20, 3}, {15, 7, 15}, {15, 20, 1}, {1, 20, 15}};
    for (int32_t view : {view_3d_side, view_top, view_isometric, view_flat_side})
        for (const TShape& shape : shapes)
            for (const TWell& well : wells)
                for (double tilt : {0.0, 1.0}) {
                    const TViewParamRule& rule = view_param_rules[view];
                    for (double param :
                         {rule.reset, rule.low, rule.high, rule.low + (rule.high - rule.low) * 0.375})
                        EXPECT_LE(reach(shape, well, view, param, tilt), 1 + 1e-5)
                            << "view " << view << " at " << shape.width << "x" << shape.height << ", well "
                            << well.w << "x" << well.h << "x" << well.d << ", tilt " << tilt << ", param "
                            << param;
                }
}

} // namespace
