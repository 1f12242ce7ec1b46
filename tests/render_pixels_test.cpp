// The renderer's picture read back from an offscreen frame: regions of the 3-D view compared
// between two states that differ in one thing.
#include "app/hint.h"
#include "app/process_tick.h"
#include "app/session.h"
#include "app/state_hash.h"
#include "assets/model_table.h"
#include "assets/textures.h"
#include "base/random.h"
#include "bot/bot.h"
#include "colour_vision.h"
#include "config/ini_settings.h"
#include "core/pieces.h"
#include "core/well_views.h"
#include "core_fixtures.h"
#include "frontend/bot_marks.h"
#include "frontend/camera.h"
#include "frontend/statistics_page.h"
#include "render/depth_aids.h"
#include "render/display_lists.h"
#include "render/palettes.h"
#include "render/png_writer.h"
#include "render/render.h"
#include "render/render_state.h"
#include "render/settled_layers.h"
#include "render/statistics_page.h"
#include "render/view.h"
#include "shell/offscreen_gl.h"
#include "title_fixture.h"
#include "frontend/pages.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr int32_t frame_width = 400, frame_height = 300;

struct TPixel {
    double r = 0, g = 0, b = 0;
    double sum() const { return r + g + b; }
};

struct TRegion {
    int32_t x, y, x2, y2; // pixels, origin at the bottom left, x2 and y2 excluded
};

// Where a scene point of the main view lands in window pixels.
std::array<int32_t, 2> screen_of(double x, double y, double z) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    apply_camera();
    GLdouble model[16], projection[16], wx = 0, wy = 0, wz = 0;
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
    return {int32_t(std::lround(wx)), int32_t(std::lround(wy))};
}

// One offscreen context for the whole file, loaded as the game loads.
class RenderPixels : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        ready = gl.open(frame_width, frame_height, error);
        ASSERT_TRUE(ready) << error;
        TCurrentFolder folder(QUADRELON_GAME_DIR);
        init_gl_state(frame_width, frame_height);
        create_quadric();
        ASSERT_TRUE(load_textures());
        ASSERT_TRUE(load_models());
        set_fixed_gl_state();
        build_display_lists();
        resize_view(frame_width, frame_height);
    }
    // The GL steps of the loading again, from a fresh record, as a shot makes them.
    static void reload_renderer() {
        clear_renderer();
        init_gl_state(frame_width, frame_height);
        create_quadric();
        set_fixed_gl_state();
        build_display_lists();
        resize_view(frame_width, frame_height);
    }
    static void TearDownTestSuite() { gl.close(); }

    void SetUp() override {
        ASSERT_TRUE(ready);
        settings = default_settings();
        settings.view_mode = view_3d_side;
        settings.show_small_well = 0;
        settings.show_rotate_axis = 0;
        make_test_well(5, 12, 5);
        game.light_colour = {1, 1, 1};
        game.game_in_progress = true;
        game.play_state = ps_falling;
        game.particles.assign(particle_pool_size, TParticle{});
        update_well_views();
        update_camera();
    }

    // Draws a frame and keeps the picture, bottom row first as GL gives it.
    void draw() {
        render_frame({});
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        picture = read_frame_picture(frame_width, frame_height);
    }

    TPixel pixel(int32_t x, int32_t y) const {
        const size_t at = (size_t(frame_height - 1 - y) * frame_width + size_t(x)) * 3;
        return {double(picture.pixels[at]), double(picture.pixels[at + 1]), double(picture.pixels[at + 2])};
    }

    // Mean colour of the 5 x 5 pixels around a point.
    TPixel around(const std::array<int32_t, 2>& point) const {
        TPixel mean;
        for (int32_t dy = -2; dy <= 2; ++dy)
            for (int32_t dx = -2; dx <= 2; ++dx) {
                const TPixel p = pixel(point[0] + dx, point[1] + dy);
                mean.r += p.r / 25;
                mean.g += p.g / 25;
                mean.b += p.b / 25;
            }
        return mean;
    }

    std::vector<uint8_t> region(const TRegion& r) const {
        std::vector<uint8_t> bytes;
        for (int32_t y = r.y; y < r.y2; ++y)
            for (int32_t x = r.x; x < r.x2; ++x) {
                const size_t at = (size_t(frame_height - 1 - y) * frame_width + size_t(x)) * 3;
                bytes.insert(bytes.end(), &picture.pixels[at], &picture.pixels[at + 3]);
            }
        return bytes;
    }

    static TRegion rect_region(const TViewRect& rect) { return {rect.x, rect.y, rect.x2, rect.y2}; }
    static TRegion main_view() { return rect_region(renderer.main_view_rect); }
    static TRegion window_region() { return {0, 0, frame_width, frame_height}; }

    TTestWorld world;
    TRgbPicture picture;
    static inline TOffscreenGl gl;
    static inline bool ready = false;
};

// The middle of the face of a cell's cube that the 3-D side view looks at.
std::array<int32_t, 2> cube_face(int32_t x, int32_t y, int32_t z) {
    return screen_of(x, y, z + 0.5);
}

TPixel mean_of(const TPixel& a, const TPixel& b) {
    return {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2};
}

void expect_near(const TPixel& got, const TPixel& want, double tolerance) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

} // namespace

TEST_F(RenderPixels, WallSquareDarkensWhereACubeIsInLine) {
    const auto square = screen_of(4.5, 3, 4), neighbour = screen_of(4.5, 3, 2);
    draw();
    const TPixel before = around(square), neighbour_before = around(neighbour);
    fill_cell(0, 3, 4);
    update_well_views();
    draw();
    EXPECT_LT(around(square).sum(), 0.6 * before.sum());
    EXPECT_GT(around(square).sum(), 0.2 * before.sum());
    expect_near(around(neighbour), neighbour_before, 1);
}

// H in a practice game marks the cells where the bot's plan locks the piece; in a scored game
// the picture stays as it was.
TEST_F(RenderPixels, TheHintGhostStandsWhereTheBotsPlanEndsOnlyInPractice) {
    for (int32_t x = 0; x < 5; ++x)
        for (int32_t z = 0; z < 5; ++z)
            if (x != 1 || z != 4) fill_cell(x, 0, z); // one hole at the front, the bot's obvious place
    place_falling(make_piece({{0, 0, 0}}, {0, 0, 0}), 2, 10, 2);
    update_well_views();
    const TBotPlan plan = plan_piece(game);
    ASSERT_EQ(plan.cells, (std::vector<TBotCell>{{1, 0, 4}}));
    for (const bool practice : {false, true}) {
        front.practice_game = practice;
        bot_marks = {};
        world.poll({}); // H up, so the next poll presses it
        draw();
        const auto face = cube_face(1, 0, 4);
        const TRegion place = {face[0] - 6, face[1] - 6, face[0] + 7, face[1] + 7};
        const auto before_place = region(place);
        const auto before_view = region(main_view());
        world.poll({35}); // H
        hint_tick();
        draw();
        if (practice) { // the outline and the dark faces change most of the cell's place
            const auto after_place = region(place);
            size_t changed = 0;
            for (size_t k = 0; k < after_place.size(); ++k)
                changed += std::abs(int32_t(after_place[k]) - int32_t(before_place[k])) > 30;
            EXPECT_GT(changed, after_place.size() / 3);
        } else
            EXPECT_EQ(region(main_view()), before_view);
    }
    front.practice_game = false;
    bot_marks = {};
}

TEST_F(RenderPixels, AppearingCellIsHalfTransparentAtHalfAndAbsentAtZero) {
    const auto face = cube_face(2, 1, 2);
    draw();
    const TPixel empty = around(face);
    fill_cell(2, 1, 2, 3);
    draw();
    const TPixel opaque = around(face);
    ASSERT_GT(std::abs(opaque.sum() - empty.sum()), 60);

    cell(2, 1, 2).appear = 0.5;
    draw();
    expect_near(around(face), mean_of(opaque, empty), 4);

    cell(2, 1, 2).appear = 0;
    draw();
    expect_near(around(face), empty, 0);
}

TEST_F(RenderPixels, VanishingCellGlowsWhite) {
    const auto face = cube_face(2, 1, 2);
    game.level_look.palette[3] = palette_entry({0.6, 0.1, 0.1});
    fill_cell(2, 1, 2, 3);
    draw();
    const TPixel plain = around(face);
    cell(2, 1, 2).vanish_countdown = 20;
    cell(2, 1, 2).vanish_ticks = 100;
    draw();
    const TPixel glow = around(face);
    EXPECT_GT(glow.g, plain.g + 60);
    EXPECT_NEAR(glow.r, glow.g, 12); // grey to white: the palette's red is gone
    EXPECT_NEAR(glow.b, glow.g, 12);
}

TEST_F(RenderPixels, LevelColouringTakesTheLayersPaletteEntry) {
    const auto face = cube_face(2, 3, 2);
    game.level_look.palette[0] = palette_entry({0.9, 0.05, 0.05});
    game.level_look.palette[3] = palette_entry({0.05, 0.05, 0.9});
    fill_cell(2, 3, 2, 0);
    for (uint8_t coloring : {0, 1}) {
        settings.level_coloring = coloring;
        draw();
        const TPixel p = around(face);
        if (coloring)
            EXPECT_GT(p.b, p.r + 40) << "layer 3's blue";
        else
            EXPECT_GT(p.r, p.b + 40) << "colour 0's red";
    }
}

namespace {

double grey(const TPixel& p) {
    return 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b;
}

} // namespace

namespace {

colour_vision::TColour srgb_of(const TPixel& p) {
    return {p.r / 255, p.g / 255, p.b / 255};
}

// The smallest difference seen between two layers up to three apart, over the colours measured.
double closest_near_layers_seen(const std::vector<TPixel>& layers, const colour_vision::TVision& vision) {
    double closest = 1e9;
    for (size_t i = 0; i < layers.size(); ++i)
        for (size_t j = i + 1; j < layers.size() && j <= i + 3; ++j)
            closest = std::min(
                closest, colour_vision::seen_difference(srgb_of(layers[i]), srgb_of(layers[j]), vision));
    return closest;
}

} // namespace

// The colour-vision palettes as the player sees them: the layer bar and the lit cube faces of a
// 16-layer well, read back from the picture, keep layers up to three apart far apart under the
// colour visions each palette is made for.
TEST_F(RenderPixels, PalettesKeepNearLayersApartOnScreen) {
    using namespace colour_vision;
    make_test_well(5, 16, 5);
    settings.level_coloring = 1;
    for (int32_t y = 0; y < 16; ++y)
        fill_cell(2, y, 4, uint8_t(y % 8));
    update_well_views();
    update_camera();
    const TViewRect& bar = renderer.layer_bar_rect;
    const std::vector<std::pair<int32_t, std::vector<size_t>>> goals = {
        {palette_red_green, {normal, protan, deutan}},
        {palette_blue_yellow, {normal, tritan}},
        {palette_high_contrast, {normal, protan, deutan, tritan}},
    };
    for (const auto& [palette, seen_by] : goals) {
        ini_settings.colour_palette = palette;
        draw();
        std::vector<TPixel> bar_layers, faces;
        for (int32_t y = 0; y < 16; ++y) {
            TPixel mean;
            const int32_t low = bar.y + (bar.height * (4 * y + 1)) / 64,
                          high = bar.y + (bar.height * (4 * y + 3)) / 64;
            const double count = double((high - low) * (bar.x2 - bar.x));
            for (int32_t py = low; py < high; ++py)
                for (int32_t px = bar.x; px < bar.x2; ++px) {
                    const TPixel p = pixel(px, py);
                    mean.r += p.r / count, mean.g += p.g / count, mean.b += p.b / count;
                }
            bar_layers.push_back(mean);
            faces.push_back(around(cube_face(2, y, 4)));
        }
        for (const size_t v : seen_by) {
            const double on_bar = closest_near_layers_seen(bar_layers, visions[v]);
            const double on_faces = closest_near_layers_seen(faces, visions[v]);
            std::printf("palette %d, %s: layer bar %.1f, cube faces %.1f\n", palette, visions[v].name, on_bar,
                        on_faces);
            EXPECT_GE(on_bar, 20) << "palette " << palette << ", " << visions[v].name;
            EXPECT_GE(on_faces, 20) << "palette " << palette << ", " << visions[v].name;
        }
    }
    ini_settings = {};
}

// A palette's picture is the design's picture of a game whose own colours were the table's.
TEST_F(RenderPixels, EachPaletteDrawsTheLayerBarAndTheLayersInItsTableColours) {
    settings.level_coloring = 1;
    for (int32_t y = 0; y < 8; ++y)
        fill_cell(2, y, 4, uint8_t(y % 8));
    update_well_views();
    const TRegion bar = rect_region(renderer.layer_bar_rect);
    const std::vector<TPaletteEntry> design_palette = game.level_look.palette;
    for (int32_t palette : {palette_red_green, palette_blue_yellow, palette_high_contrast}) {
        ini_settings.colour_palette = palette;
        game.level_look.palette = design_palette;
        draw();
        const auto bar_drawn = region(bar), view_drawn = region(main_view());
        EXPECT_NE(bar_drawn, std::vector<uint8_t>()) << palette;
        const std::vector<TColour>& colours = palette_table(palette).layers;
        for (size_t p = 0; p < game.level_look.palette.size(); ++p)
            game.level_look.palette[p] = palette_entry(colours[p % colours.size()]);
        ini_settings.colour_palette = palette_design;
        draw();
        EXPECT_EQ(region(bar), bar_drawn) << "palette " << palette;
        // The walls take the palette's share of the light; the cubes' faces match exactly.
        for (int32_t y = 0; y < 8; ++y)
            expect_near(
                around(cube_face(2, y, 4)),
                [&] {
                    ini_settings.colour_palette = palette;
                    draw();
                    const TPixel p = around(cube_face(2, y, 4));
                    ini_settings.colour_palette = palette_design;
                    draw();
                    return p;
                }(),
                0.5);
    }
    game.level_look.palette = design_palette;
    ini_settings = {};
}

namespace {

double relative_luminance(const TPixel& p) {
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(p.r / 255) + 0.7152 * linear(p.g / 255) + 0.0722 * linear(p.b / 255);
}

double contrast_ratio(const TPixel& a, const TPixel& b) {
    const double la = relative_luminance(a), lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// On a dark well, at the dimmest of its pulse, the hint's outline stands out of what lies around
// the cell it marks: its brightest pixels against that place's mean before the hint.
TEST_F(RenderPixels, TheHintStandsOutOfADarkWell) {
    for (auto& entry : game.level_look.palette)
        entry = palette_entry({0.08, 0.08, 0.1});
    game.light_colour = {0.3, 0.3, 0.3};
    settings.brightness = 0;
    for (int32_t x = 0; x < 5; ++x)
        for (int32_t z = 0; z < 5; ++z)
            if (x != 1 || z != 4) fill_cell(x, 0, z);
    place_falling(make_piece({{0, 0, 0}}, {0, 0, 0}), 2, 10, 2);
    update_well_views();
    game.tick_count = 42; // the pulse at its lowest: sin(42 / 9) is -1 within a hundredth
    int32_t left = frame_width, bottom = frame_height, right = 0, top = 0;
    for (int32_t k = 0; k < 8; ++k) {
        const auto at = screen_of(1 + (k & 1 ? 0.5 : -0.5), k & 2 ? 0.5 : -0.5, 4 + (k & 4 ? 0.5 : -0.5));
        left = std::min(left, at[0] - 3), right = std::max(right, at[0] + 4);
        bottom = std::min(bottom, at[1] - 3), top = std::max(top, at[1] + 4);
    }
    for (const bool calm : {false, true}) {
        ini_settings.reduce_motion = calm;
        bot_marks = {};
        draw();
        double before = 0;
        for (int32_t y = bottom; y < top; ++y)
            for (int32_t x = left; x < right; ++x)
                before += relative_luminance(pixel(x, y)) / ((top - bottom) * (right - left));
        bot_marks.hint_cells = {{1, 0, 4}};
        draw();
        std::vector<double> after;
        for (int32_t y = bottom; y < top; ++y)
            for (int32_t x = left; x < right; ++x)
                after.push_back(relative_luminance(pixel(x, y)));
        std::sort(after.rbegin(), after.rend());
        const double bright = after[after.size() / 20]; // the brightest twentieth of the place
        const double ratio = (bright + 0.05) / (before + 0.05);
        std::printf("hint on a dark well%s: %.1f:1 against the place's mean\n", calm ? " (calm)" : "", ratio);
        EXPECT_GE(ratio, 3) << (calm ? "calm" : "");
    }
    ini_settings = {};
    bot_marks = {};
}

// High contrast: every layer colour's lit face against the lighter walls (nothing in line), 3:1.
TEST_F(RenderPixels, HighContrastCubesStandOffTheWallsThreeToOne) {
    settings.level_coloring = 1;
    ini_settings.colour_palette = palette_high_contrast;
    const size_t layers = palette_table(palette_high_contrast).layers.size();
    for (int32_t y = 0; y < int32_t(layers); ++y)
        fill_cell(2, y, 4);
    update_well_views();
    draw();
    for (int32_t y = 0; y < int32_t(layers); ++y) {
        const TPixel face = around(cube_face(2, y, 4)), wall = around(screen_of(4.5, y, 1));
        std::printf("layer %d: face %.0f %.0f %.0f, wall %.0f %.0f %.0f, %.1f:1\n", y, face.r, face.g, face.b,
                    wall.r, wall.g, wall.b, contrast_ratio(face, wall));
        EXPECT_GE(contrast_ratio(face, wall), 3) << "layer " << y;
    }
    ini_settings = {};
}

// Level colouring off and every cube alike: the tops of two layers look the same in grey until the
// marks tell them apart.
TEST_F(RenderPixels, LayerMarksMakeAdjacentLayersDifferInGreyscale) {
    settings.view_mode = view_top;
    update_camera();
    front.camera_current = front.camera_target;
    settings.level_coloring = 0;
    constexpr int32_t reach = 7;
    // The grey pixels around the middle of the top of a lone cube in layer y.
    auto top_greys = [this](int32_t y) {
        make_test_well(5, 12, 5);
        game.play_state = ps_check_layers; // no falling piece, so no shadow on the top
        std::fill(game.level_look.palette.begin(), game.level_look.palette.end(),
                  palette_entry({0.7, 0.5, 0.3}));
        fill_cell(2, y, 2);
        update_well_views();
        for (int32_t frame = 0; frame < 6; ++frame) // the settled layers' lists come two a frame
            draw();
        const auto centre = screen_of(2, y + 0.5, 2);
        std::vector<double> greys;
        for (int32_t dy = -reach; dy <= reach; ++dy)
            for (int32_t dx = -reach; dx <= reach; ++dx)
                greys.push_back(grey(pixel(centre[0] + dx, centre[1] + dy)));
        return greys;
    };
    auto mean = [](const std::vector<double>& greys) {
        double sum = 0;
        for (double g : greys)
            sum += g;
        return sum / double(greys.size());
    };
    // Where the marks darken the top: the digits.
    auto digits = [&](int32_t y) {
        ini_settings.layer_marks = 0;
        const std::vector<double> plain = top_greys(y);
        ini_settings.layer_marks = 1;
        const std::vector<double> marked = top_greys(y);
        std::vector<bool> dark;
        for (size_t i = 0; i < plain.size(); ++i)
            dark.push_back(marked[i] < plain[i] - 40);
        return dark;
    };
    for (int32_t y : {2, 5}) {
        ini_settings.layer_marks = 0;
        EXPECT_NEAR(mean(top_greys(y)), mean(top_greys(y + 1)), 8) << "layer " << y;
        const std::vector<bool> lower = digits(y), upper = digits(y + 1);
        int32_t differing = 0, lower_count = 0;
        for (size_t i = 0; i < lower.size(); ++i) {
            differing += lower[i] != upper[i];
            lower_count += lower[i];
        }
        EXPECT_GE(lower_count, 10) << "layer " << y << " shows its number";
        EXPECT_GE(differing, 10) << "layer " << y;
    }
    ini_settings = {};
}

TEST_F(RenderPixels, FallingPieceIsDrawnOnlyWhileFalling) {
    draw();
    const auto empty = region(main_view());
    place_falling(make_piece({{0, 0, 0}, {1, 0, 0}}, {0, 0, 0}), 2, 6, 2);
    const struct {
        int32_t state;
        bool drawn;
    } cases[] = {{ps_falling, true},   {ps_check_layers, false}, {ps_vanishing, false},
                 {ps_settling, false}, {ps_slow_reveal, false},  {ps_settling_event, false}};
    for (const auto& c : cases) {
        game.play_state = c.state;
        draw();
        EXPECT_EQ(region(main_view()) != empty, c.drawn) << "play state " << c.state;
    }
}

// A bomb is a ball smaller than a cube: it must stand out of the dim well behind it in every view,
// over a layer of cubes coloured by their own colours or by the layer's.
TEST_F(RenderPixels, BombsStandOutOfTheWellInEveryView) {
    game.light_colour = {0.5, 0.2, 0.6}; // a level's tint
    // Cubes on the front rows only: the floor and the walls show behind the bomb.
    for (int32_t z = 3; z < 5; ++z)
        for (int32_t x = 0; x < 5; ++x)
            fill_cell(x, 0, z, 5); // not layer 0's entry of the palette
    update_well_views();
    game.tick_count = 40;
    for (int32_t view : {view_3d_side, view_top, view_isometric, view_over_block, view_flat_side})
        for (uint8_t kind : {1, 2})
            for (uint8_t coloring : {0, 1}) {
                settings.view_mode = view;
                settings.level_coloring = coloring;
                TPiece bomb = make_piece({{0, 0, 0}}, {0, 0, 0});
                bomb.kind = kind;
                place_falling(bomb, 2, 2, 2);
                game.current_piece.fall_countdown = 0;
                for (int32_t tick = 0; tick < 300; ++tick) // the camera eases to the view
                    update_camera();
                const auto centre = screen_of(2, 2, 2);
                game.play_state = ps_check_layers; // the piece is not drawn
                draw();
                const TPixel well = around(centre);
                const auto without_bomb = region(main_view());
                game.play_state = ps_falling;
                draw();
                const TPixel drawn = around(centre);
                EXPECT_GT(drawn.sum(), well.sum() + 150)
                    << "view " << view << ", kind " << int(kind) << ", level colouring " << int(coloring);
                game.play_state = ps_check_layers; // and its glow leaves nothing behind
                draw();
                EXPECT_EQ(region(main_view()), without_bomb) << "view " << view << ", kind " << int(kind);
            }
}

TEST_F(RenderPixels, ParticlesAddLight) {
    const auto centre = screen_of(2, 6, 2);
    draw();
    const auto before = region(main_view());
    const TPixel dark = around(centre);
    TParticle& spark = game.particles[7];
    spark.in_use = true;
    spark.px = 2;
    spark.py = 6;
    spark.pz = 2;
    spark.size = 1.5;
    spark.red = spark.green = spark.blue = 1;
    spark.life = 1;
    spark.texture = 11;
    draw();
    const auto after = region(main_view());
    for (size_t i = 0; i < after.size(); ++i)
        ASSERT_GE(after[i], before[i]) << "byte " << i;
    EXPECT_GT(around(centre).sum(), dark.sum() + 150);
}

TEST_F(RenderPixels, GameOverScreenShowsTheWellWithoutSmallWellAndLayerBar) {
    fill_layer(0);
    update_well_views();
    settings.show_small_well = 1;
    draw();
    const auto in_game_small_well = region(rect_region(renderer.small_well_rect));
    settings.show_small_well = 0;
    draw();
    ASSERT_NE(region(rect_region(renderer.small_well_rect)), in_game_small_well);

    game.game_in_progress = false;
    front.game_over_screen = true;
    set_title_camera(true);
    front.camera_current = front.camera_target;
    const TRegion left = {0, 0, renderer.layer_bar_rect.x2, renderer.layer_bar_rect.y2};
    draw();
    const auto game_over = region(left), game_over_main = region(main_view());
    settings.show_small_well = 1;
    std::fill(game.layer_used.begin(), game.layer_used.end(), false);
    draw();
    EXPECT_EQ(region(left), game_over);

    make_test_well(5, 12, 5); // an empty well: the game-over screen shows it, the title screen not
    update_well_views();
    draw();
    EXPECT_NE(region(main_view()), game_over_main);
    front.game_over_screen = false;
    draw();
    const auto title = region(main_view());
    fill_layer(0);
    update_well_views();
    draw();
    EXPECT_EQ(region(main_view()), title);
}

TEST_F(RenderPixels, GameOverScreenShowsTheResultInGoldUnderTheTitle) {
    game.game_in_progress = false;
    front.game_over_screen = true;
    game.score = 12345;
    // Gold text pixels in a band of the 800 x 480 overlay, between virtual heights from and to.
    const auto gold_pixels = [this](double from, double to) {
        int32_t count = 0;
        for (int32_t y = int32_t(from * frame_height / 480); y < int32_t(to * frame_height / 480); ++y)
            for (int32_t x = 0; x < frame_width; ++x) {
                const TPixel p = pixel(x, y);
                if (p.r > 170 && p.g > 140 && p.b < 110 && p.r - p.b > 100) ++count;
            }
        return count;
    };
    for (bool on_table : {true, false}) {
        front.on_high_score_table = on_table;
        draw();
        EXPECT_GT(gold_pixels(283, 297), 40) << on_table;
        EXPECT_EQ(gold_pixels(300, 318), 0) << "the summary keeps clear of GAME OVER!";
        EXPECT_EQ(gold_pixels(262, 280), 0) << "and of the line about the table";
    }
    front.game_over_screen = false;
}

TEST_F(RenderPixels, StatisticsChartsStandTheirBarsWhereTheScoresSay) {
    game.game_in_progress = false;
    std::string problem;
    ASSERT_TRUE(parse_statistics("QUADRELON STATISTICS 1\n"
                                 "ALL 9 600 0 1000 2950\n"
                                 "LAST 6 800 400 0 0 0 0\n"
                                 "WELL 3 3 7 4 600 0 1000 1750 T\n"
                                 "LAST 4 1000 500 250 0\n",
                                 statistics_page.statistics, problem))
        << problem;
    open_cover_page(TCoverPage::statistics);
    draw();
    // The 800 x 480 units fill the 4:3 frame.
    const auto bar_at = [this](double x, double y) {
        const TPixel p = pixel(int32_t(x * frame_width / 800), int32_t(y * frame_height / 480));
        return p.b > 180 && p.g > 130 && p.r < 140;
    };
    const auto expect_bars = [&](int32_t chart, const std::vector<double>& shares) {
        const TChartBox box = statistics_chart_box(chart);
        const double height = box.top - box.bottom;
        for (size_t k = 0; k < shares.size(); ++k) {
            const std::array<double, 2> edges = statistics_bar_edges(box, int32_t(k));
            const double x = (edges[0] + edges[1]) / 2, top = box.bottom + shares[k] * height;
            if (shares[k] > 0) {
                EXPECT_TRUE(bar_at(x, box.bottom + 4)) << chart << " " << k;
                EXPECT_TRUE(bar_at(x, top - 4)) << chart << " " << k;
            }
            EXPECT_FALSE(bar_at(x, top + 6)) << chart << " " << k;
        }
    };
    expect_bars(0, {1.0, 0.5, 0.25, 0, 0});
    expect_bars(1, {1.0, 0.5, 0, 0, 0, 0, 0});
    statistics_page = {};
}

TEST_F(RenderPixels, SlowRevealStopsAtItsCursor) {
    fill_cell(0, 0, 0);
    draw();
    const auto first_cell_only = region(main_view());
    fill_layer(0);
    fill_cell(2, 1, 2);
    draw();
    ASSERT_NE(region(main_view()), first_cell_only);
    game.play_state = ps_slow_reveal;
    game.reveal_x = game.reveal_y = game.reveal_z = 0;
    draw();
    EXPECT_EQ(region(main_view()), first_cell_only);
}

TEST_F(RenderPixels, SwitchingTheBlocksLookRebuildsTheCubeLists) {
    fill_cell(2, 1, 2, 4);
    draw();
    const auto normal = region(main_view());
    int32_t previous = 0;
    for (int32_t look : {1, 1, 0, 1, 0, 0}) {
        const auto old_lists = renderer.cube_lists;
        settings.blocks_look = look;
        draw();
        EXPECT_EQ(renderer.cube_lists == old_lists, look == previous) << "look " << look;
        for (size_t i = 0; i < old_lists.size(); ++i)
            EXPECT_FALSE(glIsList(old_lists[i]) && std::count(renderer.cube_lists.begin(),
                                                              renderer.cube_lists.end(), old_lists[i]) == 0)
                << "list " << old_lists[i] << " left behind";
        EXPECT_EQ(region(main_view()) == normal, look == 0) << "look " << look;
        previous = look;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Settled layers are drawn from lists kept between frames: after each change the picture must be
// the one a fresh renderer draws of the same state.
TEST_F(RenderPixels, SettledLayersFollowEveryChangeOfTheirCells) {
    const auto full_well = [](int32_t w, int32_t d) {
        make_test_well(w, 12, d);
        for (int32_t y = 0; y < 3; ++y)
            fill_layer(y);
    };
    const struct {
        const char* change;
        std::function<void()> make;
    } steps[] = {
        {"first cubes",
         [] {
             fill_layer(0, {{1, 0, 1}});
         }},
        {"a cube more", [] { fill_cell(1, 0, 1, 2); }},
        {"another colour", [] { cell(3, 0, 2).colour = 5; }},
        {"a quarter turn", [] { cell(2, 0, 2).spin_a = 90; }},
        {"a cube gone", [] { cell(2, 0, 2) = TWellCell{}; }},
        {"a layer above", [] { fill_layer(1); }},
        {"level colouring", [] { settings.level_coloring = !settings.level_coloring; }},
        {"the other blocks look", [] { settings.blocks_look = 1; }},
        {"a well 4 wide, 6 deep", [&] { full_well(4, 6); }},
        {"the same cells 6 wide, 4 deep", [&] { full_well(6, 4); }},
        {"the top layer falling",
         [] {
             for (auto& row : game.well)
                 for (TWellCell& c : row[2])
                     c.shown_y = 2.5;
         }},
        {"a cube of the falling layer on its own", [] { cell(1, 2, 1).shown_y = 2.25; }},
        {"the bottom layer vanishing",
         [] {
             for (auto& row : game.well)
                 for (TWellCell& c : row[0])
                     c.vanish_countdown = 20, c.vanish_ticks = 40;
         }},
    };
    for (const auto& step : steps) {
        step.make();
        update_well_views();
        update_camera();
        draw();
        const auto kept = region(window_region());
        reload_renderer();
        draw();
        EXPECT_EQ(kept, region(window_region())) << "after " << step.change;
    }
    // Six new layers are built a few a frame, and all of them soon; the empty ones above cost nothing.
    full_well(5, 5);
    for (int32_t y = 3; y < 6; ++y)
        fill_layer(y);
    std::vector<int32_t> loose;
    for (int32_t frame = 0; frame < 4; ++frame) {
        draw();
        int32_t count = 0;
        for (int32_t y = 0; y < 12; ++y)
            count += layer_drawn_from_lists(y) ? 0 : 1;
        loose.push_back(count);
    }
    EXPECT_EQ(loose, (std::vector<int32_t>{4, 2, 0, 0}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// After a clear the layers above fall as a whole: they keep the lists they had, moved down with
// them (the lowest loses the cubes it rested on, and is built anew), and are drawn as a fresh
// renderer draws them all the way down.
TEST_F(RenderPixels, LayersFallingAfterAClearKeepTheirLists) {
    make_test_well(5, 12, 5);
    for (int32_t y = 0; y < 3; ++y)
        fill_layer(y, {{y, 0, 1}});
    for (int32_t y = 0; y < 3; ++y)
        for (auto& row : game.well)
            for (TWellCell& c : row[y])
                c.colour = uint8_t(y + 1);
    update_well_views();
    update_camera();
    for (int32_t frame = 0; frame < 2; ++frame)
        draw();
    const auto lists_of = [](int32_t y) { return renderer.layer_lists[y].lists; };
    const auto upper = lists_of(2);
    for (auto& layer : game.well) { // layer 0 cleared: the two above move down, shown where they were
        std::rotate(layer.begin(), layer.begin() + 1, layer.begin() + 3);
        for (TWellCell& c : layer[2])
            c = TWellCell{};
    }
    const auto fall_to = [](double fallen) {
        for (int32_t y = 0; y < 2; ++y)
            for (auto& row : game.well)
                for (TWellCell& c : row[y])
                    if (c.filled) c.shown_y = y + 1 - fallen;
    };
    const std::array falls{0.0, 0.4, 1.0};
    std::vector<std::vector<uint8_t>> kept;
    for (const double fallen : falls) {
        fall_to(fallen);
        draw();
        EXPECT_EQ(lists_of(1), upper) << "fallen " << fallen;
        EXPECT_TRUE(layer_drawn_from_lists(0) && layer_drawn_from_lists(1)) << "fallen " << fallen;
        kept.push_back(region(window_region()));
    }
    for (size_t i = 0; i < falls.size(); ++i) {
        fall_to(falls[i]);
        reload_renderer();
        draw();
        EXPECT_EQ(kept[i], region(window_region())) << "fallen " << falls[i];
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A full layer's cubes glow alike as they vanish: the layer stays in its lists, lit brighter, as
// a cube vanishing alone is drawn.
TEST_F(RenderPixels, AVanishingLayerGlowsFromItsLists) {
    for (int32_t y = 0; y < 2; ++y)
        fill_layer(y);
    update_well_views();
    const auto face = cube_face(2, 1, 4);
    draw();
    const TPixel resting = around(face);
    const auto vanish = [](TWellCell& c) { c.vanish_countdown = 20, c.vanish_ticks = 40; };
    vanish(cell(2, 1, 4)); // alone: drawn by itself
    draw();
    EXPECT_FALSE(layer_drawn_from_lists(1));
    const TPixel alone = around(face);
    EXPECT_GT(alone.sum(), resting.sum() + 60);
    for (auto& row : game.well)
        for (TWellCell& c : row[1])
            vanish(c);
    for (int32_t frame = 0; frame < 2; ++frame)
        draw();
    EXPECT_TRUE(layer_drawn_from_lists(1));
    expect_near(around(face), alone, 2);
}

// The faces, bevels and corners of cubes closed in by their neighbours go into lists of their own,
// drawn only by a view that can see them down the gaps between the cubes: in every view, the
// small well at every kind of angle and a well with holes closed in and open, a falling layer and
// turned cubes, the picture is the one with them always drawn.
TEST_F(RenderPixels, CubesClosedInByNeighboursAreLeftOutOnlyWhereNoRaySeesThem) {
    make_test_well(6, 10, 5);
    for (int32_t y = 0; y < 7; ++y)
        fill_layer(y, y == 2   ? std::vector<TCell>{{1, 2, 1}, {4, 2, 3}} // holes closed in
                      : y == 4 ? std::vector<TCell>{{0, 4, 2}}            // one open at a wall
                               : std::vector<TCell>{});
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t z = 0; z < 5; ++z)
            for (int32_t x = 0; x < 6; ++x) {
                TWellCell& c = cell(x, y, z);
                c.colour = uint8_t((x + 2 * y + 3 * z) % 8);
                c.spin_a = 90 * ((x + z) % 4);
                c.spin_b = 90 * ((y + x) % 3);
            }
    for (auto& row : game.well) // the top layer falls after a clear
        for (TWellCell& c : row[6])
            if (c.filled) c.shown_y = 6.6;
    settings.show_small_well = 1;
    update_well_views();
    bool buried_listed = false;
    for (const int32_t view : {view_3d_side, view_top, view_isometric, view_over_block, view_flat_side})
        for (const int32_t turn : {0, 3, 45, 93, 180}) {
            settings.view_mode = view;
            game.tick_count = turn; // the small well's turn in degrees
            update_camera();
            front.camera_current = front.camera_target;
            for (int32_t frame = 0; frame < 5; ++frame) // the lists come two layers a frame
                draw();
            const auto chosen = region(window_region());
            renderer.always_draw_buried = true;
            draw();
            renderer.always_draw_buried = false;
            EXPECT_EQ(chosen, region(window_region())) << "view " << view << ", small well at " << turn;
            for (const TLayerLists& layer : renderer.layer_lists)
                for (uint32_t list : layer.lists[group_buried])
                    buried_listed = buried_listed || list != 0;
        }
    EXPECT_TRUE(buried_listed);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(RenderPixels, ResizeToHeightZeroCountsAsOne) {
    resize_view(frame_width, 0);
    EXPECT_EQ(renderer.projection.window_height, 1);
    EXPECT_DOUBLE_EQ(renderer.projection.aspect, frame_width);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[3], 1);
    resize_view(frame_width, frame_height);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The box of the well's eight corners keeps its width over height in every view at window shapes
// from 1:2 to 3:1.
TEST_F(RenderPixels, TheWellKeepsItsProportionsAtEveryWindowShape) {
    const auto corners_box_ratio = [] {
        double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
        for (const double x : {-0.5, 4.5})
            for (const double y : {-0.5, 11.5})
                for (const double z : {-0.5, 4.5}) {
                    const auto [px, py] = screen_of(x, y, z);
                    left = std::min(left, double(px));
                    right = std::max(right, double(px));
                    bottom = std::min(bottom, double(py));
                    top = std::max(top, double(py));
                }
        return (right - left) / (top - bottom);
    };
    for (const int32_t view : {view_3d_side, view_top, view_isometric, view_over_block, view_flat_side}) {
        settings.view_mode = view;
        update_camera();
        front.camera_current = front.camera_target;
        resize_view(800, 600);
        const double design = corners_box_ratio();
        for (const auto& [width, height] : std::vector<std::pair<int32_t, int32_t>>{
                 {1920, 1080}, {2560, 1080}, {1800, 600}, {1080, 1920}, {600, 1200}}) {
            resize_view(width, height);
            EXPECT_NEAR(corners_box_ratio() / design, 1, 0.03)
                << "view " << view << " " << width << "x" << height;
        }
    }
    resize_view(frame_width, frame_height);
}

// The HUD's gold texts keep their width over height at other window shapes, drawn into the lower
// left of the frame.
TEST_F(RenderPixels, HudTextsAreNotWidened) {
    game.shown_score = 8888888;
    game.level = 88;
    game.layers_to_next_level = 888;
    // Width over height of the gold pixels in the upper left quarter of a width x height window.
    const auto gold_box_ratio = [this](int32_t width, int32_t height) {
        resize_view(width, height);
        draw();
        int32_t left = width, right = -1, bottom = height, top = -1;
        for (int32_t y = height / 2; y < height; ++y)
            for (int32_t x = 0; x < width / 2; ++x) {
                const TPixel p = pixel(x, y);
                if (p.r > 150 && p.g > 120 && p.b < 110 && p.r - p.b > 80) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
            }
        EXPECT_GT(right - left, 20) << width << "x" << height;
        return double(right - left + 1) / (top - bottom + 1);
    };
    const double design = gold_box_ratio(frame_width, frame_height);
    for (const auto& [width, height] :
         std::vector<std::pair<int32_t, int32_t>>{{400, 225}, {400, 200}, {300, 300}, {150, 300}}) {
        EXPECT_NEAR(gold_box_ratio(width, height) / design, 1, 0.05) << width << "x" << height;
    }
    resize_view(frame_width, frame_height);
}

TEST_F(RenderPixels, WallsShakeOnlyWhileTheQuakeLasts) {
    fill_layer(0);
    update_well_views();
    draw();
    const auto still = region(main_view());
    game.shake_amount = 6;
    draw();
    EXPECT_EQ(region(main_view()), still);
    game.shake_ticks = 10;
    const uint64_t game_random = rng.state;
    draw();
    EXPECT_NE(region(main_view()), still);
    EXPECT_EQ(rng.state, game_random) << "the game's generator must not depend on frames drawn";
}

TEST_F(RenderPixels, CalmMotionDrawsAQuakeFrameAsTheFrameBefore) {
    ini_settings.reduce_motion = 1;
    fill_layer(0);
    update_well_views();
    draw();
    const auto before = region(window_region());
    game.shake_amount = 6;
    game.shake_ticks = 10;
    draw();
    ini_settings.reduce_motion = 0;
    EXPECT_EQ(region(window_region()), before);
}

TEST_F(RenderPixels, AQuakeDrawnFromAFreshRecordShakesAlike) {
    fill_layer(0);
    update_well_views();
    game.shake_amount = 6;
    game.shake_ticks = 10;
    reload_renderer();
    draw();
    const auto first = region(main_view());
    draw();
    ASSERT_NE(region(main_view()), first) << "the shake moves from frame to frame";
    reload_renderer();
    draw();
    EXPECT_EQ(region(main_view()), first);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Pixels of a region in the red of the x-ray's marks, which no cube or wall shows.
int32_t red_pixels(const std::vector<uint8_t>& bytes) {
    int32_t count = 0;
    for (size_t at = 0; at + 2 < bytes.size(); at += 3)
        count += bytes[at] > 180 && bytes[at + 1] < 110 && bytes[at + 2] < 80 ? 1 : 0;
    return count;
}

// The preview's cell of the k-th turn key: two a row at the main view's top right.
TRegion preview_cell(size_t k) {
    const TViewRect& view = renderer.main_view_rect;
    const int32_t size = std::max(16, static_cast<int32_t>(std::min(view.height * 0.16, view.width * 0.15)));
    const int32_t gap = size / 12, top = view.y2 - size / 3;
    const int32_t x = view.x2 - (2 - static_cast<int32_t>(k % 2)) * (size + gap);
    const int32_t y = top - (static_cast<int32_t>(k / 2) + 1) * (size + gap);
    return {x, y, x + size, y + size};
}

TEST_F(RenderPixels, TurnPreviewDrawsSixCellsAndCrossesOutARefusedTurn) {
    // A bar lying on the floor: it may turn about the vertical and the width axis, not stand up.
    TPiece bar = make_piece({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {1, 0, 0});
    compute_edges(bar);
    place_falling(bar, 2, 0, 2);
    update_well_views();
    draw();
    std::vector<std::vector<uint8_t>> off;
    for (size_t k = 0; k < 6; ++k)
        off.push_back(region(preview_cell(k)));
    ini_settings.turn_preview = 1;
    draw();
    ini_settings.turn_preview = 0;
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_NE(region(preview_cell(k)), off[k]) << k;
        EXPECT_EQ(red_pixels(region(preview_cell(k))) > 20, k >= 4) << k;
    }
}

TEST_F(RenderPixels, GlassAndSolidPiecesFillTheirFacesAndShadowTheFloorUnderThem) {
    game.level_look.palette[0] = palette_entry({0.2, 0.4, 0.8});
    TPiece piece = make_piece({{0, 0, 0}}, {0, 0, 0});
    compute_edges(piece);
    place_falling(piece, 2, 6, 2);
    game.current_piece.fall_countdown = 0; // at rest on its cell, not sliding down to it
    update_well_views();
    const std::array<int32_t, 2> face = cube_face(2, 6, 2), floor = screen_of(2, -0.5, 2);
    std::array<TPixel, 3> faces{}, floors{};
    for (int32_t look : {piece_look_wire, piece_look_glass, piece_look_solid}) {
        ini_settings.piece_look = look;
        draw();
        faces[look] = around(face);
        floors[look] = around(floor);
    }
    ini_settings.piece_look = piece_look_wire;
    EXPECT_GT(faces[piece_look_glass].b, faces[piece_look_wire].b + 10);
    EXPECT_GT(faces[piece_look_solid].sum(), faces[piece_look_glass].sum() + 30);
    EXPECT_LT(floors[piece_look_glass].sum(), floors[piece_look_wire].sum() - 10);
    EXPECT_LT(floors[piece_look_solid].sum(), floors[piece_look_wire].sum() - 10);
}

TEST_F(RenderPixels, XrayMarksABuriedHoleInTheMainViewAndTheSmallWell) {
    game.level_look.palette[0] = palette_entry({0.2, 0.4, 0.8});
    for (int32_t y = 0; y < 3; ++y)
        fill_layer(y, y == 1 ? std::vector<TCell>{{2, 1, 2}} : std::vector<TCell>{});
    update_well_views();
    game.play_state = ps_check_layers; // no piece: nothing faint
    settings.show_small_well = 1;
    const auto hole = screen_of(2, 1, 2);
    const TRegion small_well = rect_region(renderer.small_well_rect);
    draw();
    const TRegion near_hole = {hole[0] - 12, hole[1] - 12, hole[0] + 13, hole[1] + 13};
    const TPixel hidden = around(hole);
    ASSERT_EQ(red_pixels(region(near_hole)), 0);
    ASSERT_EQ(red_pixels(region(small_well)), 0);
    ini_settings.xray = 1;
    draw();
    // A dark core in a red rim, seen through the cubes in front.
    EXPECT_LT(around(hole).sum(), 0.6 * hidden.sum());
    EXPECT_GT(red_pixels(region(near_hole)), 20);
    EXPECT_GT(red_pixels(region(small_well)), 5);

    // Uncovered, the same empty cell is no buried hole: the x-ray then changes nothing.
    cell(2, 2, 2) = TWellCell{};
    update_well_views();
    ini_settings.xray = 0;
    for (int32_t frame = 0; frame < 2; ++frame) // the three layers around the hole get new lists
        draw();
    const auto plain = region(window_region());
    ini_settings.xray = 1;
    draw();
    EXPECT_EQ(region(window_region()), plain);
}

TEST_F(RenderPixels, XrayDrawsTheLayersAboveTheFallingPiecesLowestCubeFaint) {
    place_falling(make_piece({{0, 0, 0}}, {0, 0, 0}), 0, 2, 0); // its one cube in layer 2
    settings.level_coloring = 0;
    game.level_look.palette[4] = palette_entry({0.9, 0.5, 0.1}); // apart from the walls' grey
    const auto faces = [] {
        std::vector<std::array<int32_t, 2>> points;
        for (int32_t y = 0; y < 5; ++y)
            points.push_back(cube_face(3, y, 3));
        return points;
    }();
    // Column (3, 3) filled to layer 4; appear fades layers 3 and 4 in as the game does.
    const auto draw_column = [&](int32_t xray, double appear) {
        for (int32_t y = 0; y < 5; ++y) {
            fill_cell(3, y, 3, 4);
            if (y >= 3) cell(3, y, 3).appear = appear;
        }
        update_well_views();
        ini_settings.xray = xray;
        draw();
        std::vector<TPixel> seen;
        for (const auto& face : faces)
            seen.push_back(around(face));
        return seen;
    };
    const std::vector<TPixel> opaque = draw_column(0, 1), faint = draw_column(1, 1);
    const std::vector<TPixel> faded_in = draw_column(0, faint_layer_alpha);
    for (int32_t y = 0; y < 5; ++y) {
        SCOPED_TRACE("layer " + std::to_string(y));
        if (y <= 2) {
            expect_near(faint[y], opaque[y], 1); // the piece's own layer and those below stay
        } else {
            EXPECT_GT(std::abs(opaque[y].sum() - faint[y].sum()), 60);
            expect_near(faint[y], faded_in[y], 2);
        }
    }

    // Without a falling piece every layer is solid.
    game.play_state = ps_vanishing;
    ini_settings.xray = 0;
    draw();
    const auto solid = region(main_view());
    ini_settings.xray = 1;
    draw();
    EXPECT_EQ(region(main_view()), solid);
}

TEST_F(RenderPixels, LayerFillBarsShowEachLayersShareAndHighlightALayerOneCellShort) {
    const TViewRect& strip = renderer.layer_fill_rect;
    // The middle of layer y's row at a fraction of the strip's width.
    const auto at = [&](double fraction, int32_t y) {
        return pixel(strip.x + int32_t(fraction * strip.width),
                     strip.y + int32_t((y + 0.5) * strip.height / game.well_size_y));
    };
    draw();
    const auto without = region(rect_region(strip));
    fill_layer(0, {{4, 0, 4}}); // 24 of 25
    for (int32_t z = 0; z < 2; ++z)
        for (int32_t x = 0; x < 5; ++x)
            fill_cell(x, 1, z); // 10 of 25
    update_well_views();
    draw();
    EXPECT_EQ(region(rect_region(strip)), without) << "nothing while off";

    ini_settings.layer_fill = 1;
    draw();
    const TPixel filled = at(0.2, 1), rest = at(0.7, 1), empty_layer = at(0.2, 2);
    EXPECT_GT(filled.b, filled.r + 80) << "layer 1's bar";
    EXPECT_LT(rest.sum(), filled.sum() / 2) << "past its 40 %";
    EXPECT_LT(empty_layer.sum(), filled.sum() / 2);
    const TPixel one_short = at(0.5, 0), one_short_rest = at(0.99, 0);
    EXPECT_GT(one_short.r, 200);
    EXPECT_GT(one_short.r, one_short.b + 100) << "a yellow bar";
    EXPECT_GT(one_short_rest.r, rest.r + 60) << "its whole row glows";
    EXPECT_GT(one_short_rest.r, one_short_rest.b + 60);
}

// A game played from the title screen, with a state hash every second; frames drawn between the
// ticks, shakes included, must leave it exactly as it is without them.
std::vector<uint64_t> play_game(bool draw_frames) {
    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder(scratch.path);
    fix_clock_seed(7);
    open_title_screen(scratch.path, 4, 4, 10, logo_letter_count());
    press(world, scan_enter);
    std::vector<uint64_t> hashes;
    constexpr int scan_space = 57;
    for (int32_t tick = 0; tick < 3600; ++tick) {
        if (tick % 3 == 0) game.shake_ticks = std::max(game.shake_ticks, 2); // frames that shake
        run_tick(world,
                 tick % 40 == 0 ? std::initializer_list<int>{scan_space} : std::initializer_list<int>{});
        if (draw_frames) render_frame({});
        if (tick % 60 == 59) hashes.push_back(state_hash());
    }
    return hashes;
}

TEST_F(RenderPixels, FramesDrawnBetweenTicksLeaveTheGameAsItIs) {
    const std::vector<uint64_t> without_frames = play_game(false);
    // Every drawing call runs; only the pixels, never read here, are not filled.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    const std::vector<uint64_t> with_frames = play_game(true);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_EQ(with_frames, without_frames);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Frames of each screen leave the game, the front end and the random generator exactly as they are.
TEST_F(RenderPixels, DrawingWritesNoStateOfGameOrFrontEnd) {
    TScratchDir scratch;
    TCurrentFolder folder(scratch.path);
    const auto title_screen = [&] {
        open_title_screen(scratch.path, 4, 4, 10, logo_letter_count());
        for (int32_t tick = 0; tick < 30; ++tick)
            run_tick(world);
    };
    // The player's way: the options menu, then the blocks look item.
    const auto choose = [&](const std::string& start) {
        for (size_t i = 0; i < front.menu_items.size(); ++i)
            if (front.menu_items[i].text.starts_with(start)) front.menu_selection = int32_t(i);
        press(world, scan_enter);
    };
    const auto options_with_the_other_blocks_look = [&] {
        title_screen();
        choose("OPTIONS");
        choose("BLOCKS LOOK");
        ASSERT_EQ(settings.blocks_look, 1);
    };
    const auto game_with_sparks_and_a_quake = [] {
        fill_layer(0);
        fill_cell(2, 1, 2, 3);
        update_well_views();
        settings.show_small_well = 1;
        TParticle& spark = game.particles[3];
        spark.in_use = true;
        spark.px = spark.py = spark.pz = 2;
        spark.size = 1.5;
        spark.red = spark.green = spark.blue = spark.life = 1;
        spark.texture = 11;
        game.shake_amount = 6;
        game.shake_ticks = 10;
    };
    const auto game_over_screen = [] {
        fill_layer(0);
        update_well_views();
        game.game_in_progress = false;
        front.game_over_screen = true;
        front.on_high_score_table = true;
        game.score = 12345;
        set_title_camera(true);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> screens = {
        {"title", title_screen},
        {"options, blocks look switched", options_with_the_other_blocks_look},
        {"game with sparks and a quake", game_with_sparks_and_a_quake},
        {"game over", game_over_screen},
    };
    for (const auto& [name, open_screen] : screens) {
        SetUp();
        open_screen();
        const uint64_t before = state_hash();
        const int32_t look = settings.blocks_look;
        for (int32_t frame = 0; frame < 3; ++frame)
            draw();
        EXPECT_EQ(state_hash(), before) << name;
        EXPECT_EQ(renderer.cube_lists_model, look == 1 ? model_plain_cube : model_cube) << name;
        reset_session();
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
