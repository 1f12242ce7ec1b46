#include "render/view.h"

#include "core/game_state.h"
#include "frontend/front_state.h"
#include "frontend/text_scale.h"
#include "render/render.h"
#include "render/render_state.h"
#include "render/well_fit.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>

namespace {

// Corner coordinates are truncated toward zero.
TViewRect rect_at(double x, double y, double x2, double y2) {
    TViewRect rect;
    rect.x = static_cast<int32_t>(x);
    rect.y = static_cast<int32_t>(y);
    rect.x2 = static_cast<int32_t>(x2);
    rect.y2 = static_cast<int32_t>(y2);
    rect.width = rect.x2 - rect.x;
    rect.height = rect.y2 - rect.y;
    return rect;
}

// The largest 4:3 rectangle in the window: the 800 x 600 arrangement scaled to the window.
struct TDesignFrame {
    double width = 0, height = 0;
};

TDesignFrame design_frame(int32_t width, int32_t height) {
    if (int64_t(width) * 3 >= int64_t(height) * 4) return {height * 4.0 / 3, double(height)};
    return {double(width), width * 3.0 / 4};
}

struct TLayoutRects {
    TViewRect main_view, small_well, next_piece, layer_bar, layer_fill;
};

// The HUD column keeps the frame's size at the left; the main view takes the rest of the window.
// A taller window adds its extra height below the next piece, so the score stays at the top.
// Larger text widens the column and lowers the next piece under the grown texts by the scale.
TLayoutRects layout_rects(const TDesignFrame& frame, double width, double height, double scale) {
    const double fw = frame.width * scale, fh = frame.height;
    const double hud_top = height - fh, piece_top = fh * (1 - 0.25 * scale);
    const double piece_bottom = fh * (1 - 0.4 * scale);
    TLayoutRects rects;
    rects.main_view = rect_at(0.25 * fw, 0, width, height);
    rects.small_well = rect_at(0, 0, 0.23 * fw, piece_bottom + hud_top);
    rects.next_piece = rect_at(0.03 * fw, piece_bottom + hud_top, 0.23 * fw, piece_top + hud_top);
    rects.layer_bar = rect_at(0.23 * fw, 0, 0.25 * fw, piece_bottom + hud_top);
    rects.layer_fill = rect_at(0.25 * fw, 0, 0.29 * fw, piece_bottom + hud_top);
    return rects;
}

TViewRect with_design_aspect(TViewRect rect, const TViewRect& in_design) {
    rect.design_aspect = aspect_of(in_design);
    return rect;
}

void set_plain_perspective(double aspect) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60, aspect, 0.2, 1000);
}

// The camera's box grown to the main view's shape, so the well keeps its proportions.
std::array<double, 6> main_view_box() {
    auto b = front.projection_box;
    const TGrowth g = growth_to_keep_proportions(renderer.main_view_rect);
    b[0] *= g.x;
    b[1] *= g.x;
    b[2] *= g.y;
    b[3] *= g.y;
    return b;
}

void frustum_of_box() {
    const auto b = main_view_box();
    glFrustum(b[0], b[1], b[2], b[3], b[4], b[5]);
}

void ortho_of_box() {
    const auto b = main_view_box();
    glOrtho(b[0], b[1], b[2], b[3], b[4], b[5]);
}

void translatef(double x, double y, double z) {
    glTranslatef(float(x), float(y), float(z));
}

void rotatef(double angle, float x, float y, float z) {
    glRotatef(float(angle), x, y, z);
}

void camera_3d_side(double w, double h, double d, double tilt) {
    frustum_of_box();
    translatef(-(w - 1) / 2, -h / 2, -d - 11);
    const double cx = (w - 1) / 2, cy = (h - 1) * 0.9, cz = (d - 1) / 2;
    translatef(cx, cy, cz);
    if (tilt > 0) rotatef(tilt * 60, 1, 0, 0);
    rotatef(settings.view_param[view_3d_side], 0, -1, 0);
    translatef(-cx, -cy, -cz);
}

void camera_top(double w, double h, double d, double tilt) {
    frustum_of_box();
    rotatef(90, 1, 0, 0);
    translatef(-(w - 1) / 2, -h - 3 - settings.view_param[view_top], -(d - 1) / 2);
    if (tilt > 0) rotatef(tilt * 20, -1, 0, 0);
}

// Isometric and flat side views differ in the fixed 35-degree look down and in their parameter.
void camera_orthographic(double w, double h, double d, double tilt, bool isometric) {
    ortho_of_box();
    translatef(-(w - 1) / 2, -h / 2, -d - 35);
    const double cx = (w - 1) / 2, cy = (h - 1) / 2, cz = (d - 1) / 2;
    translatef(cx, cy, cz);
    if (isometric) rotatef(35, 1, 0, 0);
    if (tilt > 0) rotatef(tilt * 40, 1, 0, 0);
    rotatef(settings.view_param[isometric ? view_isometric : view_flat_side], 0, -1, 0);
    translatef(-cx, -cy, -cz);
}

void camera_over_block(double tilt) {
    gluPerspective(settings.view_param[view_over_block], aspect_of(renderer.main_view_rect), 0.2, 1000);
    look_at_current_camera();
    glMatrixMode(GL_MODELVIEW);
    if (tilt > 0) rotatef(tilt * 20, -1, 0, 0);
}

// A view that would cut off part of the well at this window's shape (or turn, or tilt) steps back
// just enough to show it whole; one that shows it whole stays as it is.
void keep_well_in_frame(double w, double h, double d) {
    TMatrix4 projection{};
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    const double reach = well_reach(projection, w, h, d);
    if (reach <= 1) return;
    glLoadIdentity();
    glScaled(1 / reach, 1 / reach, 1);
    glMultMatrixd(projection.data());
}

void game_camera() {
    const double w = game.well_size_x, h = game.well_size_y, d = game.well_size_z;
    const double tilt = front.view_tilt;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    switch (front.projection_kind) {
    case 1:
        if (settings.view_mode == view_top)
            camera_top(w, h, d, tilt);
        else
            camera_3d_side(w, h, d, tilt);
        break;
    case 2:
        camera_orthographic(w, h, d, tilt, settings.view_mode != view_flat_side);
        break;
    case 3:
        // Its eye rides just above the piece, inside the well once the piece sinks: a close view
        // by its nature, which no zoom could make show the whole well.
        camera_over_block(tilt);
        glMatrixMode(GL_MODELVIEW);
        return;
    }
    keep_well_in_frame(w, h, d);
    glMatrixMode(GL_MODELVIEW);
}

} // namespace

double aspect_of(const TViewRect& rect) {
    return double(std::max(rect.width, 1)) / std::max(rect.height, 1);
}

TGrowth growth_to_keep_proportions(const TViewRect& rect) {
    const double widening = aspect_of(rect) / rect.design_aspect;
    if (widening >= 1) return {widening, 1};
    return {1, 1 / widening};
}

double kept_aspect(double design_value, const TViewRect& rect) {
    return design_value * (aspect_of(rect) / rect.design_aspect);
}

void compute_layout(int32_t width, int32_t height) {
    TProjection& p = renderer.projection;
    p.fov_y = 60.0;
    p.aspect = double(width) / height;
    p.z_near = 0.2;
    p.z_far = 1000.0;
    p.window_width = width;
    p.window_height = height;
    const TDesignFrame frame = design_frame(width, height);
    renderer.layout_text_scale = text_scale();
    const TLayoutRects rects = layout_rects(frame, width, height, renderer.layout_text_scale);
    const TLayoutRects design = layout_rects(frame, frame.width, frame.height, 1);
    renderer.main_view_rect = with_design_aspect(rects.main_view, design.main_view);
    renderer.small_well_rect = with_design_aspect(rects.small_well, design.small_well);
    renderer.next_piece_rect = with_design_aspect(rects.next_piece, design.next_piece);
    renderer.layer_bar_rect = with_design_aspect(rects.layer_bar, design.layer_bar);
    renderer.layer_fill_rect = with_design_aspect(rects.layer_fill, design.layer_fill);
    renderer.window_rect = rect_at(0, 0, width, height);
    renderer.window_rect.design_aspect = frame.width / frame.height;
    // The overlay's units keep the shape they have in a 4:3 window.
    renderer.overlay_aspect_scale = (5.0 / 3.0) / renderer.window_rect.design_aspect;
}

void init_gl_state(int32_t width, int32_t height) {
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    compute_layout(width, height > 0 ? height : 1);
    glShadeModel(GL_SMOOTH);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void set_fixed_gl_state() {
    glDisable(GL_FOG);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_NORMALIZE);
}

void resize_view(int32_t width, int32_t height) {
    if (height == 0) height = 1;
    compute_layout(width, height);
    glViewport(0, 0, width, height);
    set_plain_perspective(double(width) / height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void look_at_current_camera() {
    const TLookAt& c = front.camera_current;
    gluLookAt(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
}

void set_viewport(const TViewRect& rect) {
    glViewport(rect.x, rect.y, rect.width, rect.height);
}

void set_global_ambient() {
    const float b = settings.brightness / 10.0f;
    const GLfloat ambient[4] = {b, b, b, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}

void apply_camera() {
    if (game.game_in_progress) {
        set_viewport(renderer.main_view_rect);
        game_camera();
        return;
    }
    const TProjection& p = renderer.projection;
    glViewport(0, 0, p.window_width, p.window_height);
    set_plain_perspective(p.aspect);
    look_at_current_camera();
    glMatrixMode(GL_MODELVIEW);
}

void set_light0() {
    const GLfloat position[4] = {-100, 300, 150, 0};
    const GLfloat colour[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, colour);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, colour);
    glLightfv(GL_LIGHT0, GL_SPECULAR, colour);
    glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1);
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0);
    glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0);
}

void read_billboard_axes() {
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    renderer.billboard_right = {m[0], m[4], m[8]};
    renderer.billboard_up = {m[1], m[5], m[9]};
}
