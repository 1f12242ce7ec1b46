/*
 * Draws the turn and move preview. turn_preview_pass reads the main camera once through
 * piece_sight, which gives the falling piece's projected middle and the pixels a cell takes. It
 * then fills six cells, in two columns at the main view's right edge. Each cell shows one turn
 * outline through that camera, in an enlarged viewport clipped by the cell's scissor, with its key
 * below. draw_move_arrows runs under the game's camera: it draws floor arrows and collects their
 * key labels in window pixels, moves labels down when they overlap and lifts all of them above the
 * screen's foot. Both passes restore GL attributes with glPushAttrib and glPopAttrib.
 */
#include "render/turn_preview.h"

#include "app/turn_preview.h"
#include "frontend/controls_page.h"
#include "frontend/mouse.h"
#include "frontend/text_scale.h"
#include "render/placed_boxes.h"
#include "render/render_state.h"
#include "render/text.h"
#include "render/view.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The main view's camera, and how it shows the falling piece: where its middle lands in the window
// and how many pixels a cell there takes.
struct TPieceSight {
    // These hold the matrices and viewport as apply_camera leaves them. Every cell reuses them, so
    // all six outlines share one view.
    std::array<GLdouble, 16> model{}, projection{};
    std::array<GLint, 4> viewport{};
    double middle[3] = {0, 0, 0};
    // cell_pixels starts at 1, so the divisor in the zoom cap is never below one pixel.
    double screen_x = 0, screen_y = 0, cell_pixels = 1;
};

// middle is the centre of the filled cubes' bounding box, and reach is its longest side in cells.
// Cubes at x 2..4 give middle 3 and reach 3. With no filled cube, low and high stay at ±1e9, so
// middle comes out 0 and reach stays 1.
void cube_bounds(const TPiece& piece, double (&middle)[3], double& reach) {
    double low[3] = {1e9, 1e9, 1e9}, high[3] = {-1e9, -1e9, -1e9};
    for_each_filled_cube(piece, [&](const TPieceCube&, int32_t x, int32_t y, int32_t z) {
        const double at[3] = {double(x), double(y), double(z)};
        for (int32_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], at[k]);
            high[k] = std::max(high[k], at[k]);
        }
    });
    reach = 1;
    for (int32_t k = 0; k < 3; ++k) {
        middle[k] = (low[k] + high[k]) / 2;
        reach = std::max(reach, high[k] - low[k] + 1);
    }
}

TPieceSight piece_sight() {
    TPieceSight sight;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    apply_camera();
    glGetDoublev(GL_MODELVIEW_MATRIX, sight.model.data());
    glGetDoublev(GL_PROJECTION_MATRIX, sight.projection.data());
    glGetIntegerv(GL_VIEWPORT, sight.viewport.data());
    const TPiece& piece = game.current_piece;
    double reach = 1;
    cube_bounds(piece, sight.middle, reach);
    // The middle moves by the difference between shown_x/shown_z and pos_x/pos_z; y keeps the
    // cubes' own value.
    sight.middle[0] += piece.shown_x - piece.pos_x;
    sight.middle[2] += piece.shown_z - piece.pos_z;
    const auto project = [&](double x, double y, double z, double& sx, double& sy) {
        double depth = 0;
        gluProject(x, y, z, sight.model.data(), sight.projection.data(), sight.viewport.data(), &sx, &sy, &depth);
    };
    const double* m = sight.middle;
    project(m[0], m[1], m[2], sight.screen_x, sight.screen_y);
    // Keeps the longest screen length of a one-cell step along any axis. Steps of 20, 28 and 12
    // pixels give 28.
    for (const std::array<double, 3> step : {std::array<double, 3>{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}) {
        double sx = 0, sy = 0;
        project(m[0] + step[0], m[1] + step[1], m[2] + step[2], sx, sy);
        sight.cell_pixels = std::max(sight.cell_pixels, std::hypot(sx - sight.screen_x, sy - sight.screen_y));
    }
    return sight;
}

// Gives units of 0..100 across whatever viewport is set, so cell drawing works in percentages of
// the cell.
void flat_cell_units() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 100, 0, 100, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The piece's cube corners, about its own middle.
std::vector<std::array<double, 3>> outline_corners(const TPiece& piece, const double (&middle)[3]) {
    std::vector<std::array<double, 3>> corners;
    for_each_filled_cube(piece, [&](const TPieceCube&, int32_t cx, int32_t cy, int32_t cz) {
        for (int32_t k = 0; k < 8; ++k)
            corners.push_back({cx - middle[0] + (k & 1 ? 0.5 : -0.5), cy - middle[1] + (k & 2 ? 0.5 : -0.5),
                               cz - middle[2] + (k & 4 ? 0.5 : -0.5)});
    });
    return corners;
}

// The outline through the main camera, its middle on the falling piece's: the main view's
// viewport grown and moved so that the outline's picture fills the cell above its key's label,
// whatever the piece's shape and the view.
void draw_outline_seen(const TPiece& piece, const TPieceSight& sight, int32_t x, int32_t y, int32_t size,
                       int32_t cell_box) {
    // The bounds come from the outline's piece, because a turned piece has other extents than the
    // falling one.
    double middle[3] = {0, 0, 0}, reach = 1;
    cube_bounds(piece, middle, reach);
    const std::vector<std::array<double, 3>> corners = outline_corners(piece, middle);
    // Projecting the cube corners, not the centres, gives the picture's full extent in window
    // pixels.
    double low_x = 1e18, low_y = 1e18, high_x = -1e18, high_y = -1e18;
    for (const auto& [cx, cy, cz] : corners) {
        double sx = 0, sy = 0, depth = 0;
        gluProject(sight.middle[0] + cx, sight.middle[1] + cy, sight.middle[2] + cz, sight.model.data(),
                   sight.projection.data(), sight.viewport.data(), &sx, &sy, &depth);
        low_x = std::min(low_x, sx), high_x = std::max(high_x, sx);
        low_y = std::min(low_y, sy), high_y = std::max(high_y, sy);
    }
    // The room over the label: the cell less a margin, its lowest fifth the label's.
    const double room_left = x + 0.08 * size, room_right = x + 0.92 * size;
    const double room_bottom = y + 0.24 * size, room_top = y + 0.94 * size;
    // A small piece keeps its size beside a large one's: a cell holds two cubes across at most.
    const double zoom = std::min({(room_right - room_left) / std::max(high_x - low_x, 1.0),
                                  (room_top - room_bottom) / std::max(high_y - low_y, 1.0),
                                  size * 0.62 / (std::max(reach, 2.0) * sight.cell_pixels)});
    const GLint* v = sight.viewport.data();
    // A viewport scaled by zoom maps window pixel p to shift + zoom * (p - v[0]). With v[0] 200,
    // picture centre 500, zoom 0.5 and room centre 1000, shift is 850.
    const double shift_x = (room_left + room_right) / 2 - zoom * ((low_x + high_x) / 2 - v[0]);
    const double shift_y = (room_bottom + room_top) / 2 - zoom * ((low_y + high_y) / 2 - v[1]);
    // This viewport may reach well past the cell; the scissor set by draw_outline_cell still clips
    // drawing to the cell.
    glViewport(static_cast<GLint>(std::lround(shift_x)), static_cast<GLint>(std::lround(shift_y)),
               static_cast<GLsizei>(std::lround(zoom * v[2])), static_cast<GLsizei>(std::lround(zoom * v[3])));
    glMatrixMode(GL_PROJECTION);
    // The saved matrices are loaded rather than calling apply_camera, because apply_camera would
    // set the main view's viewport again.
    glLoadMatrixd(sight.projection.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(sight.model.data());
    // Each cube lands at its own coordinates plus (sight.middle - middle), the same places
    // projected above.
    glTranslated(sight.middle[0] - middle[0], sight.middle[1] - middle[1], sight.middle[2] - middle[2]);
    for_each_filled_cube(piece, [&](const TPieceCube& cube, int32_t cx, int32_t cy, int32_t cz) {
        glPushMatrix();
        glTranslatef(float(cx), float(cy), float(cz));
        for (int32_t k = 0; k < 12; ++k)
            if (cube.edges[k]) glCallList(renderer.edge_lists[k]);
        glPopMatrix();
    });
    // After this the modelview's origin is sight.middle, where the corners, taken about the
    // outline's middle, sit as drawn.
    glTranslated(middle[0], middle[1], middle[2]);
    record_placed_points("turn outline", corners, cell_box);
}

// A square cell of side size with its lower left corner at (x, y) in pixels.
void draw_outline_cell(const TTurnOutline& outline, const TPieceSight& sight, int32_t x, int32_t y, int32_t size) {
    const int32_t cell_box = record_window_box("turn preview cell", x, y, x + size, y + size);
    // The scissor stays set while draw_outline_seen changes the viewport.
    glViewport(x, y, size, size);
    glScissor(x, y, size, size);
    flat_cell_units();
    glColor4f(0, 0, 0, 0.45f);
    glRectf(2, 2, 98, 98);
    glLineWidth(2);
    if (outline.refused)
        glColor4f(0.5f, 0.5f, 0.5f, 0.8f);
    else
        glColor4f(1, 1, 1, 1);
    draw_outline_seen(outline.piece, sight, x, y, size, cell_box);
    // draw_outline_seen left its own viewport and the camera's matrices, so both are reset for the
    // cross and the label.
    glViewport(x, y, size, size);
    flat_cell_units();
    if (outline.refused) {
        glColor4f(1, 0.2f, 0.15f, 0.9f);
        glLineWidth(3);
        glBegin(GL_LINES);
        // The cross spans 15..85 by 25..95, the room above the label.
        glVertex2f(15, 25);
        glVertex2f(85, 95);
        glVertex2f(15, 95);
        glVertex2f(85, 25);
        glEnd();
    }
    glLineWidth(1);
    glColor4f(1, 0.9f, 0.3f, 1);
    // The label sits centred at x 50, y 11 in cell units, at size 7.
    draw_text(controls_key_text(controls_action_key(outline.key)), align_centre, 50, 11, 7);
    place_last_box_inside(cell_box);
}

// An arrow lying on the floor from the column's middle one cell on, its head at the far end.
void floor_arrow(double x, double z, double dx, double dz) {
    // The arrow lies at -0.45, just above the floor, which is at -0.5.
    const float y = -0.45f;
    // The shaft runs from 0.35 to 1.3 cells along (dx, dz). The barbs end 0.4 back from the tip
    // and 0.3 to each side along (-dz, dx). For dx 1, dz 0 at 0, they end at (0.9, ±0.3).
    const double tip_x = x + 1.3 * dx, tip_z = z + 1.3 * dz;
    const double side_x = -dz * 0.3, side_z = dx * 0.3, back_x = tip_x - 0.4 * dx, back_z = tip_z - 0.4 * dz;
    glBegin(GL_LINES);
    glVertex3d(x + 0.35 * dx, y, z + 0.35 * dz);
    glVertex3d(tip_x, y, tip_z);
    glVertex3d(tip_x, y, tip_z);
    glVertex3d(back_x + side_x, y, back_z + side_z);
    glVertex3d(tip_x, y, tip_z);
    glVertex3d(back_x - side_x, y, back_z - side_z);
    glEnd();
}

} // namespace

void draw_move_arrows() {
    if (!turn_preview_shown()) return;
    const TPiece& piece = game.current_piece;
    // The pop at the end restores the enable flags, line width, colour, viewport and matrix mode;
    // the matrices are pushed separately below.
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(3);
    // These are the caller's camera matrices, used to project each label's anchor into window
    // pixels.
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    struct TLabel {
        std::string text;
        double x, y;
    };
    std::vector<TLabel> labels;
    // A 1280 x 720 window gives 720 / 80 = 9; the size is never below 6.
    const double size =
        std::max(6.0, std::min(renderer.projection.window_width, renderer.projection.window_height) / 80.0);
    for (const TMoveArrow& arrow : move_arrows()) {
        if (arrow.dx == 0 && arrow.dz == 0) continue;
        glColor4f(0.3f, 1, 0.5f, 0.9f);
        floor_arrow(piece.shown_x, piece.shown_z, arrow.dx, arrow.dz);
        TLabel label{controls_key_text(controls_action_key(arrow.key)), 0, 0};
        double depth = 0;
        // The anchor is 2 cells out from the piece, past the arrow's tip at 1.3.
        gluProject(piece.shown_x + 2.0 * arrow.dx, -0.45, piece.shown_z + 2.0 * arrow.dz, model, projection, viewport,
                   &label.x, &label.y, &depth);
        // Keys whose arrows run into the picture would print over each other: the later steps down
        // until it is clear of every earlier one.
        const auto clashes = [&](const TLabel& other) {
            // Each byte is 2 size wide, so the two half widths add to size times both lengths; one
            // more size is left as a gap.
            const double half_widths = size * double(other.text.size() + label.text.size());
            return std::abs(other.x - label.x) < half_widths + size && std::abs(other.y - label.y) < 2.4 * size;
        };
        // Each try moves the label under one clashing label, for at most one more try than there
        // are earlier labels. The label stays wherever the last try left it.
        for (size_t tries = 0; tries <= labels.size(); ++tries) {
            const auto other = std::find_if(labels.begin(), labels.end(), clashes);
            if (other == labels.end()) break;
            label.y = other->y - 2.4 * size;
        }
        labels.push_back(label);
    }
    // All of them above the foot of the play screen, where the practice, lesson and watching marks
    // stand: 36 units at 100 %, growing with the text.
    const int32_t width = renderer.projection.window_width, height = renderer.projection.window_height;
    const TScreenExtent e = virtual_screen_extent(width, height, true);
    // 36 overlay units are turned into pixels. With e.top - e.bottom 480, height 960, scale 1 and
    // size 12, foot is 72 + 14.4 = 86.4.
    const double foot = 36 * text_scale() * height / (e.top - e.bottom) + 1.2 * size;
    // All labels rise by the same amount, so their spacing holds; lift stays 0 when every label is
    // already above foot.
    double lift = 0;
    for (const TLabel& label : labels)
        lift = std::max(lift, foot - label.y);
    for (TLabel& label : labels)
        label.y += lift;
    // The window viewport with a pixel ortho puts text at the coordinates gluProject returned.
    glViewport(0, 0, renderer.projection.window_width, renderer.projection.window_height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, renderer.projection.window_width, 0, renderer.projection.window_height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4f(1, 0.9f, 0.3f, 1);
    for (const TLabel& label : labels)
        draw_text(label.text, align_centre, label.x, label.y, size);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

namespace {

// An outline cell's side in pixels, a sixth or so of the main view.
int32_t outline_cell_size() {
    const TViewRect& view = renderer.main_view_rect;
    // A 600 x 450 view gives min(72, 90) = 72; the side is never below 16.
    return std::max(16, static_cast<int32_t>(std::min(view.height * 0.16, view.width * 0.15)));
}

} // namespace

int32_t turn_preview_width() {
    const int32_t size = outline_cell_size();
    // With size 72, gap 6: 2 × 78 = 156.
    return turn_preview_shown() ? 2 * (size + size / 12) : 0;
}

void turn_preview_pass() {
    if (!turn_preview_shown()) return;
    // piece_sight runs apply_camera, which sets the main view's viewport and projection; the
    // attribute push comes after it.
    const TPieceSight sight = piece_sight();
    const TViewRect& view = renderer.main_view_rect;
    const int32_t size = outline_cell_size();
    // Rows start a third of a cell below the view's top; row 1's cell has its bottom at top -
    // (size + gap).
    const int32_t gap = size / 12, top = view.y2 - size / 3;
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT | GL_SCISSOR_BIT);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    const std::array<TTurnOutline, 6> outlines = turn_outlines();
    // A pair of keys a row: one axis's two ways side by side.
    for (size_t k = 0; k < outlines.size(); ++k) {
        // k 3 gives column 1, row 2: x = view.x2 - (size + gap), y = top - 2 (size + gap).
        const int32_t column = static_cast<int32_t>(k % 2), row = static_cast<int32_t>(k / 2) + 1;
        draw_outline_cell(outlines[k], sight, view.x2 - (2 - column) * (size + gap), top - row * (size + gap), size);
    }
    // The projection is left at identity and the modelview is popped to what it was before the
    // pass.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
