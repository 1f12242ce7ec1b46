/*
 * Draws one frame. render_frame brings the layout, cube lists and settled layers up to date and
 * clears, then draw_scene runs the passes in order. In a game they are the well scene, the move
 * arrows, the particles, the small well, the layer bar, the fill bars and the turn preview.
 * Outside a game they are the backdrop and, on the game-over screen, the well behind the texts.
 * The overlay comes last either way. Passes with their own viewport or projection push and restore
 * the model-view matrix around their work.
 */
#include "render/frame.h"

#include "config/ini_settings.h"
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "frontend/text_scale.h"
#include "render/depth_aids.h"
#include "render/display_lists.h"
#include "render/overlay.h"
#include "render/particles.h"
#include "render/placed_boxes.h"
#include "render/render.h"
#include "render/render_state.h"
#include "render/settled_layers.h"
#include "render/turn_preview.h"
#include "render/view.h"
#include "render/well_scene.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <algorithm>

namespace {

// Fill mode, depth writing and a plain texture matrix, whatever the last frame left.
void reset_pass_state() {
    glPolygonMode(GL_FRONT, GL_FILL);
    glDepthMask(GL_TRUE);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

// The well behind the game-over texts, seen by the orbiting look-at camera over the whole window
// with the main view's aspect, widened as a 4:3 window widens it.
void game_over_well_pass() {
    glPushMatrix();
    glMatrixMode(GL_PROJECTION);
    // The projection is pushed and popped, so the passes after this one keep the main projection.
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(60, kept_aspect(renderer.main_view_rect.design_aspect, renderer.window_rect), 0.2, 1000);
    look_at_current_camera();
    glMatrixMode(GL_MODELVIEW);
    draw_well_scene(true, false);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// The small copy of the well, turning one degree per processing tick.
void small_well_pass() {
    glPushMatrix();
    set_small_well_view();
    draw_well_scene(false, false);
    glPopMatrix();
}

void layer_bar_pass() {
    glPushMatrix();
    // Clearing depth first draws the bar over the well rather than hidden behind it.
    glClear(GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    set_viewport(renderer.layer_bar_rect);
    gluOrtho2D(0, 1, 0, game.well_size_y);
    glMatrixMode(GL_MODELVIEW);
    draw_layer_bar();
    glPopMatrix();
}

// The fill bars in their strip beside the layer bar, row for row.
void layer_fill_pass() {
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    set_viewport(renderer.layer_fill_rect);
    // The same projection as the layer bar's, so bar y lines up with layer y.
    gluOrtho2D(0, 1, 0, game.well_size_y);
    glMatrixMode(GL_MODELVIEW);
    draw_layer_fill();
    glPopMatrix();
}

} // namespace

void set_small_well_view() {
    const double w = game.well_size_x, h = game.well_size_y, d = game.well_size_z;
    glClear(GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    set_viewport(renderer.small_well_rect);
    // The box grows about its middle to the rectangle's shape.
    const TGrowth g = growth_to_keep_proportions(renderer.small_well_rect);
    // For a 5 x 12 x 5 well, mid_x = (5 + 2) / 2 = 3.5 and mid_y = 6, half_y = 8 * g.y; the extra
    // 2 across and 4 up leave a margin round the box.
    const double mid_x = (std::max(w, d) + 2) / 2, half_x = mid_x * g.x;
    const double mid_y = h / 2, half_y = (h + 4) / 2 * g.y;
    glOrtho(mid_x - half_x, mid_x + half_x, mid_y - half_y, mid_y + half_y, 0.2, 100);
    glMatrixMode(GL_MODELVIEW);
    // Read from the last call up: the cells are shifted so the well's middle lies on the y axis,
    // turned by tick_count degrees about y, tilted 25 degrees, shifted back, then moved 30 units
    // away.
    glTranslatef(1.5f, 0, -30);
    glTranslatef(float((w - 1) / 2), 0, float((d - 1) / 2));
    glRotatef(25, 1, 0, 0);
    glRotatef(float(game.tick_count), 0, 1, 0);
    glTranslatef(float(-(w - 1) / 2), 0, float(-(d - 1) / 2));
}

void draw_scene() {
    const bool in_game = game.game_in_progress;
    set_global_ambient();
    apply_camera();
    set_light0();
    reset_pass_state();
    read_billboard_axes();
    if (in_game) {
        glPushMatrix();
        draw_well_scene(true, true);
        glPopMatrix();
        draw_move_arrows();
    } else {
        draw_backdrop(!front.game_over_screen);
        if (front.game_over_screen) game_over_well_pass();
    }
    draw_particles();
    if (in_game && settings.show_small_well) small_well_pass();
    if (in_game) {
        const TViewRect& bar = renderer.layer_bar_rect;
        record_window_box("layer bar", bar.x, bar.y, bar.x2, bar.y2);
        layer_bar_pass();
    }
    if (in_game && ini_settings.layer_fill) layer_fill_pass();
    if (in_game) turn_preview_pass();
    draw_overlay();
}

void render_frame(const std::function<void()>& swap_buffers) {
    // A change of text scale redoes the layout at the stored window size before anything is drawn.
    if (renderer.layout_text_scale != text_scale())
        compute_layout(renderer.projection.window_width, renderer.projection.window_height);
    refresh_cube_lists();
    refresh_settled_layers();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    draw_scene();
    // With an empty swap_buffers the frame is drawn but not presented.
    if (swap_buffers) swap_buffers();
}

void create_quadric() {
    // Made once; later calls keep the existing quadric.
    if (!renderer.quadric) renderer.quadric = gluNewQuadric();
}
