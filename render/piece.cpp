/*
 * Draws the falling piece and the spinning next-piece preview. draw_piece draws only while a piece
 * falls. It lifts the piece by the share of a layer it has yet to fall and turns it about its
 * pivot: a normal piece by its turn angle about one axis, a bomb tumbling with the tick count. It
 * then draws the coloured faces (unless the look is wire), the wire outline and grid, or the bomb
 * with its fuse spark, and the rotation axes when they are enabled. draw_next_piece spins the
 * preview about (x, y, z) and draws its cubes faintly or its bomb.
 */
#include "render/piece.h"

#include "assets/textures.h"
#include "base/texture_names.h"
#include "config/ini_settings.h"
#include "core/game_state.h"
#include "core/player_input.h"
#include "frontend/front_state.h"
#include "render/blinks.h"
#include "render/material.h"
#include "render/palettes.h"
#include "render/particles.h"
#include "render/render_state.h"

#include <GL/gl.h>
#include <cmath>

namespace {


// The fraction of a layer the falling piece still has to slide down.
double fall_fraction(const TPiece& piece) {
    // For example, a countdown of 6 in an interval of 24 lifts the piece 0.25 of a layer. An
    // interval of 0 gives 0 rather than a division by zero.
    return piece.fall_interval != 0 ? double(piece.fall_countdown) / piece.fall_interval : 0.0;
}

// Calls the edge lists of every cube whose edge flag equals outline: the outline or the inner grid.
void draw_piece_edges(const TPiece& p, double fy, bool outline) {
    // The well cell's offset from pos is the cube's offset from the pivot.
    for_each_filled_cube(p, [&](const TPieceCube& cube, int32_t x, int32_t y, int32_t z) {
        glPushMatrix();
        // A cube in well column 4 with pos_x 3 and shown_x 3.5 lands at 4.5, so the piece can
        // slide smoothly between columns.
        glTranslatef(float(x - p.pos_x + p.shown_x), float(fy + y), float(z - p.pos_z + p.shown_z));
        for (int32_t k = 0; k < 12; ++k)
            if (cube.edges[k] == outline) glCallList(renderer.edge_lists[k]);
        glPopMatrix();
    });
}

void turn_about_pivot(const TPiece& p, double cx, double cy, double cz) {
    // An unturned normal piece needs no transform; a bomb (kind not 0) always tumbles.
    if (p.turn_angle == 0 && p.kind == 0) return;
    glTranslatef(float(cx), float(cy), float(cz));
    if (p.kind == 0) {
        const float axis[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        // A turn_axis outside 0..2 falls back to the x axis.
        const float* a = axis[p.turn_axis >= 0 && p.turn_axis <= 2 ? p.turn_axis : 0];
        glRotatef(float(p.turn_angle), a[0], a[1], a[2]);
    } else {
        // The tumble follows only the tick count: at tick 100 it is 142 degrees about y and 193
        // about z.
        glRotatef(float(1.42 * game.tick_count), 0, 1, 0);
        glRotatef(float(1.93 * game.tick_count), 0, 0, 1);
    }
    // Translating to the pivot and back makes the rotation pivot there rather than at the origin.
    glTranslatef(float(-cx), float(-cy), float(-cz));
}

void draw_wire_piece(const TPiece& p, double fy) {
    glPolygonMode(GL_FRONT, GL_LINE);
    set_shininess(1);
    glLineWidth(2);
    set_ambient_diffuse(1, 1, 1, 1);
    set_material(GL_SPECULAR, 1, 1, 1, 1);
    draw_piece_edges(p, fy, true);
    const uint8_t grid = settings.block_grid;
    if (grid == 0) return;
    // block_grid 1 draws faint grid lines at alpha 0.2 with blending; any other non-zero value
    // draws them opaque.
    if (grid == 1) glEnable(GL_BLEND);
    glLineWidth(1);
    const float alpha = grid == 1 ? 0.2f : 1.0f;
    set_ambient_diffuse(1, 1, 1, alpha);
    set_material(GL_SPECULAR, 1, 1, 1, alpha);
    draw_piece_edges(p, fy, false);
    if (grid == 1) glDisable(GL_BLEND);
}

// The piece's cubes in their own colours under the wire: see-through for glass, for solid opaque
// and lit brighter than the settled cubes, so a moving piece never passes for a settled one.
void draw_piece_faces(const TPiece& p, double fy) {
    const bool glass = ini_settings.piece_look == piece_look_glass;
    const GLfloat glow[4] = {0.35f, 0.35f, 0.35f, 1}, none[4] = {0, 0, 0, 1};
    glPolygonMode(GL_FRONT, GL_FILL);
    if (glass) {
        glEnable(GL_BLEND);
        // Glass writes no depth, so cubes and wires drawn after it still show through it.
        glDepthMask(GL_FALSE);
    } else {
        glMaterialfv(GL_FRONT, GL_EMISSION, glow);
    }
    set_shininess(80);
    for_each_filled_cube(p, [&](const TPieceCube& cube, int32_t x, int32_t y, int32_t z) {
        const TPaletteEntry& e = shown_palette_entry(cube.colour);
        // Glass uses the base colour at alpha 0.35; solid uses the bright colour opaque.
        set_ambient_diffuse(glass ? e.base : e.bright, glass ? 0.35 : 1.0);
        set_material(GL_SPECULAR, e.bright, glass ? 0.35 : 1.0);
        glPushMatrix();
        glTranslatef(float(x - p.pos_x + p.shown_x), float(fy + y), float(z - p.pos_z + p.shown_z));
        glCallList(renderer.cube_lists[cube.colour]);
        glPopMatrix();
    });
    unbind_texture();
    // Emission, depth writes and blending are reset on both paths, so the wire pass starts from
    // the same state.
    glMaterialfv(GL_FRONT, GL_EMISSION, none);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Row r of the upper 3 x 3 of projection x model-view, scaled to unit length: the screen's
// right (r 0) or up (r 1) in the current model's own coordinates.
std::array<float, 3> screen_axis(int32_t r) {
    GLfloat p[16], m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    std::array<float, 3> axis{};
    // Matrices are column-major: p[k * 4 + r] is row r, column k of the projection, and m[c * 4 +
    // k] is row k, column c of the model-view. A zero length leaves the axis all zeros.
    for (int32_t c = 0; c < 3; ++c)
        for (int32_t k = 0; k < 4; ++k)
            axis[c] += p[k * 4 + r] * m[c * 4 + k];
    const float length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (length > 0)
        for (float& a : axis)
            a /= length;
    return axis;
}

// A flickering spark on the burning fuse, added to the picture like the particles' light.
void draw_fuse_spark(const std::array<float, 3>& tip, double size) {
    const int32_t t = game.tick_count;
    const bool calm = ini_settings.reduce_motion != 0;
    const double flicker = blink_level(blink_fuse_spark, t, calm);
    // Saving every attribute keeps the additive blend and unlit drawing from leaking into the
    // piece pass.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    bind_texture(Texture::light);
    glColor4f(1, 0.75f, 0.3f, 1);
    // The axes are read inside the bomb's tumble, so the spark faces the camera whatever the turn.
    // Calm motion keeps the picture still; otherwise it turns 37 degrees a tick.
    draw_billboard(tip[0], tip[1], tip[2], size * flicker, screen_axis(0), screen_axis(1),
                   calm ? 0 : 37.0 * t);
    unbind_texture();
    glPopAttrib();
}

// A bomb model lit from within, so that it stands out of a dark well, with its fuse spark.
void call_bomb_list(uint8_t kind) {
    const GLfloat glow[4] = {0.4f, 0.4f, 0.4f, 1}, none[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT, GL_EMISSION, glow);
    // Kind 2 uses the big bomb with a 0.36 spark; any other kind uses the small bomb with a 0.3
    // spark.
    glCallList(kind == 2 ? renderer.big_bomb_list : renderer.bomb_list);
    glMaterialfv(GL_FRONT, GL_EMISSION, none);
    draw_fuse_spark(kind == 2 ? renderer.big_bomb_fuse_tip : renderer.bomb_fuse_tip, kind == 2 ? 0.36 : 0.3);
}

void draw_bomb(const TPiece& p, double fy) {
    glPolygonMode(GL_FRONT, GL_FILL);
    glPushMatrix();
    glTranslatef(float(p.shown_x - p.pivot_x), float(fy + (p.pos_y - p.pivot_y)),
                 float(p.shown_z - p.pivot_z));
    call_bomb_list(p.kind);
    glPopMatrix();
}

void axis_line(double cx, double cy, double cz, const float (&colour)[3], const float (&e)[3]) {
    glBegin(GL_LINE_STRIP);
    for (int32_t s = -1; s <= 1; ++s) {
        // With colour material on, the line's colour is its material. It is opaque at the pivot
        // and half-transparent at its ends, 2 units out along e.
        glColor4f(colour[0], colour[1], colour[2], s == 0 ? 1.0f : 0.5f);
        glVertex3f(float(cx + 2 * s * e[0]), float(cy + 2 * s * e[1]), float(cz + 2 * s * e[2]));
    }
    glEnd();
}

void draw_rotate_axis(double cx, double cy, double cz) {
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    axis_line(cx, cy, cz, {1, 0, 0}, {1, 0, 0});
    axis_line(cx, cy, cz, {1, 1, 0}, {0, 1, 0});
    // The z axis is hidden while the turn modifier is held.
    if (!slot_held(key_turn_modifier)) axis_line(cx, cy, cz, {0, 1, 1}, {0, 0, 1});
}

} // namespace

void draw_piece() {
    if (game.play_state != ps_falling) return;
    const TPiece& p = game.current_piece;
    const double fy = fall_fraction(p);
    const double cx = p.shown_x, cy = fy + p.pos_y, cz = p.shown_z;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    glPushMatrix();
    turn_about_pivot(p, cx, cy, cz);
    // Faces go before the wire, so the outline is drawn over them.
    if (p.kind == 0 && ini_settings.piece_look != piece_look_wire) draw_piece_faces(p, fy);
    if (p.kind == 0)
        draw_wire_piece(p, fy);
    else
        draw_bomb(p, fy);
    glPolygonMode(GL_FRONT, GL_FILL);
    glLineWidth(1);
    if (p.kind == 0 && settings.show_rotate_axis) draw_rotate_axis(cx, cy, cz);
    glDisable(GL_BLEND);
    glDisable(GL_COLOR_MATERIAL);
    unbind_texture();
    glPopMatrix();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void draw_next_piece(double x, double y, double z) {
    const TPiece& n = game.next_piece;
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    glPushMatrix();
    glTranslatef(float(x), float(y), float(z));
    const float t = float(game.tick_count);
    // A well more than one cell wide and deep spins the preview about two axes; a flat well spins
    // it only about z.
    if (game.well_size_x > 1 && game.well_size_z > 1) {
        glRotatef(t, 1, 0, 0);
        glRotatef(1.3f * t, 0, 0, 1);
    } else {
        glRotatef(t, 0, 0, 1);
    }
    glTranslatef(float(-x), float(-y), float(-z));
    for_each_filled_cube(n, [&](const TPieceCube& q, int32_t wx, int32_t wy, int32_t wz) {
        glPushMatrix();
        // The preview has no fall fraction: cube offsets from pos are taken as they are.
        glTranslatef(float(x + wx - n.pos_x), float(y + wy - n.pos_y), float(z + wz - n.pos_z));
        if (q.spin_a != 0) glRotatef(float(q.spin_a), 1, 0, 0);
        if (q.spin_b != 0) glRotatef(float(q.spin_b), 0, 1, 0);
        if (n.kind == 0) {
            const TPaletteEntry& e = shown_palette_entry(q.colour);
            // Preview cubes use the base colour at alpha 0.3.
            set_ambient_diffuse(e.base, 0.3);
            set_material(GL_SPECULAR, e.bright, 0.3);
            set_shininess(80);
            glCallList(renderer.cube_lists[q.colour]);
        } else {
            call_bomb_list(n.kind);
        }
        glPopMatrix();
    });
    glPopMatrix();
    unbind_texture();
}
