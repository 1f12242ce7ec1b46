#include "render/well_scene.h"

#include "assets/textures.h"
#include "base/texture_names.h"
#include "config/ini_settings.h"
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "render/cube_material.h"
#include "render/depth_aids.h"
#include "render/hint_ghost.h"
#include "render/layer_marks.h"
#include "render/material.h"
#include "render/palettes.h"
#include "render/piece.h"
#include "render/render_state.h"
#include "render/settled_layers.h"

#include <GL/gl.h>
#include <algorithm>
#include <optional>
#include <random>

namespace {

constexpr int32_t rows_above_well = 5;

double shake_random() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(renderer.shake_generator);
}

// Calm motion keeps the well still: the quake still happens and is announced.
void shake_well() {
    if (game.shake_ticks <= 0 || ini_settings.reduce_motion) return;
    const double a = game.shake_amount;
    const double dx = (shake_random() * a - a / 2) * 0.1;
    const double dy = (shake_random() * a - a / 2) * 0.1;
    const double dz = (shake_random() * a - a / 2) * 0.1;
    glTranslatef(float(dx), float(dy), float(dz));
}

void wall_square(int32_t fade, int32_t count, const TWallSquare& square) {
    renderer.wall_batches[fade * 2 + (count != 0 ? 1 : 0)].push_back(square);
}

void draw_wall_batches() {
    for (size_t key = 0; key < renderer.wall_batches.size(); ++key) {
        std::vector<TWallSquare>& batch = renderer.wall_batches[key];
        if (batch.empty()) continue;
        set_wall_material(int32_t(key / 2), int32_t(key % 2));
        glBegin(GL_QUADS);
        for (const TWallSquare& square : batch) {
            glNormal3f(square.nx, square.ny, square.nz);
            for (const TWallCorner& c : square.corners) {
                glTexCoord2f(c.u, c.v);
                glVertex3f(c.x, c.y, c.z);
            }
        }
        glEnd();
        batch.clear();
    }
}

// Rows inside the well show their count; the five above fade out.
void row_square(int32_t i, int32_t height, const TGrid2<int32_t>& counts, int32_t column,
                const TWallSquare& square) {
    if (i <= height - 1)
        wall_square(0, counts[i][column], square);
    else
        wall_square(i - height + 1, 0, square);
}

void draw_side_walls(int32_t w, int32_t h, int32_t d) {
    const float right = w - 0.5f;
    for (int32_t i = 0; i <= h + rows_above_well - 1; ++i)
        for (int32_t z = 0; z < d; ++z) {
            const float y0 = i - 0.5f, y1 = i + 0.5f, z0 = z - 0.5f, z1 = z + 0.5f;
            row_square(i, h, game.side_counts, z,
                       {1,
                        0,
                        0,
                        {{{0, 0, -0.5f, y0, z0},
                          {1, 0, -0.5f, y1, z0},
                          {1, 1, -0.5f, y1, z1},
                          {0, 1, -0.5f, y0, z1}}}});
            row_square(i, h, game.side_counts, z,
                       {-1,
                        0,
                        0,
                        {{{0, 0, right, y0, z0},
                          {0, 1, right, y0, z1},
                          {1, 1, right, y1, z1},
                          {1, 0, right, y1, z0}}}});
        }
}

void draw_front_back_walls(int32_t w, int32_t h, int32_t d) {
    const float back = d - 0.5f;
    for (int32_t i = 0; i <= h + rows_above_well - 1; ++i)
        for (int32_t x = 0; x < w; ++x) {
            const float y0 = i - 0.5f, y1 = i + 0.5f, x0 = x - 0.5f, x1 = x + 0.5f;
            row_square(i, h, game.front_counts, x,
                       {0,
                        0,
                        1,
                        {{{0, 0, x0, y0, -0.5f},
                          {0, 1, x1, y0, -0.5f},
                          {1, 1, x1, y1, -0.5f},
                          {1, 0, x0, y1, -0.5f}}}});
            row_square(
                i, h, game.front_counts, x,
                {0,
                 0,
                 -1,
                 {{{0, 0, x0, y0, back}, {1, 0, x0, y1, back}, {1, 1, x1, y1, back}, {0, 1, x1, y0, back}}}});
        }
}

void draw_floor(int32_t w, int32_t d) {
    for (int32_t z = 0; z < d; ++z)
        for (int32_t x = 0; x < w; ++x) {
            const float x0 = x - 0.5f, x1 = x + 0.5f, z0 = z - 0.5f, z1 = z + 0.5f;
            wall_square(0, game.floor_counts[z][x],
                        {0,
                         1,
                         0,
                         {{{0, 0, x0, -0.5f, z0},
                           {0, 1, x0, -0.5f, z1},
                           {1, 1, x1, -0.5f, z1},
                           {1, 0, x1, -0.5f, z0}}}});
        }
}

// True at the slow reveal's cursor: that cell is the last one the well passes consider.
bool reveal_stops_at(int32_t x, int32_t y, int32_t z) {
    return game.play_state == ps_slow_reveal && x == game.reveal_x && y == game.reveal_y &&
           z == game.reveal_z;
}

// visit(cell, x, y, z) for every cell in drawing order (layers outermost), up to the reveal cursor.
template <typename TVisit> void for_each_revealed_cell(TVisit visit) {
    for (int32_t y = 0; y < game.well_size_y; ++y)
        for (int32_t z = 0; z < game.well_size_z; ++z)
            for (int32_t x = 0; x < game.well_size_x; ++x) {
                visit(game.well[z][y][x], x, y, z);
                if (reveal_stops_at(x, y, z)) return;
            }
}

// faint: a layer the x-ray lets the player see through.
void draw_cube(const TWellCell& c, int32_t y, bool faint) {
    glPushMatrix();
    const double alpha = std::min(c.appear, 1.0) * (faint ? faint_layer_alpha : 1.0);
    const bool translucent = alpha < 1.0;
    if (translucent) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    }
    apply_cube_material(cube_material(c, y, alpha));
    glTranslatef(float(c.shown_x), float(c.shown_y), float(c.shown_z));
    if (c.spin_a != 0) glRotatef(float(c.spin_a), 1, 0, 0);
    if (c.spin_b != 0) glRotatef(float(c.spin_b), 0, 1, 0);
    glCallList(renderer.cube_lists[c.colour]);
    if (translucent) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glPopMatrix();
}

// A dark patch facing up at height h over column (x, z), inside the shadow pass's one batch.
void shadow_patch(int32_t x, double h, int32_t z) {
    const float y = float(h), x0 = x - 0.5f, x1 = x + 0.5f, z0 = z - 0.5f, z1 = z + 0.5f;
    glNormal3f(0, -1, 0);
    glVertex3f(x0, y, z0);
    glVertex3f(x0, y, z1);
    glVertex3f(x1, y, z1);
    glVertex3f(x1, y, z0);
}

} // namespace

void draw_well_scene(bool shadows, bool backdrop) {
    glEnable(GL_CULL_FACE);
    glDisable(GL_COLOR_MATERIAL);
    glPushMatrix();
    shake_well();
    GLfloat shaken[16]; // the walls, cubes and hole marks all shake alike
    glGetFloatv(GL_MODELVIEW_MATRIX, shaken);
    draw_settled_layers();
    glPopMatrix();
    // The settled cubes are opaque and lie in front of the walls in every view, so drawing them
    // first changes no pixel and spares filling the backdrop and the walls behind them.
    if (backdrop) draw_backdrop(false);
    glPushMatrix();
    glLoadMatrixf(shaken);
    draw_well_walls();
    draw_well_cubes();
    draw_layer_marks();
    glPopMatrix();
    draw_piece();
    if (shadows) draw_shadows();
    if (shadows) draw_hint_ghost();
    glPushMatrix();
    glLoadMatrixf(shaken);
    draw_hole_marks(shadows ? 2.0f : 1.0f);
    glPopMatrix();
    glDisable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
}

void set_wall_material(int32_t fade, int32_t count) {
    const TColourPaletteTable& palette = shown_palette();
    const double f = count != 0 ? palette.wall_in_line : palette.wall_light;
    const double alpha = fade != 0 ? 0.5 - 0.09 * fade : 1.0;
    const TColour& light = game.light_colour;
    set_ambient_diffuse(TColour{f * light[0], f * light[1], f * light[2]}, alpha);
}

void draw_well_walls() {
    glEnable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
    glDepthMask(GL_FALSE);
    set_ambient_diffuse(1, 1, 1, 1);
    set_shininess(80);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bind_texture(Texture::wall);
    glPushMatrix();
    const int32_t w = game.well_size_x, h = game.well_size_y, d = game.well_size_z;
    draw_side_walls(w, h, d);
    draw_front_back_walls(w, h, d);
    draw_floor(w, d);
    draw_wall_batches();
    glPopMatrix();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void draw_well_cubes() {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    renderer.cube_material_set.reset(); // the walls changed the material
    // The layers go from the bottom up, so the faint ones come after every opaque cube.
    const int32_t faint_from = first_faint_layer();
    for_each_revealed_cell([faint_from](const TWellCell& c, int32_t, int32_t y, int32_t) {
        if (c.filled && c.appear > 0 && !layer_drawn_from_lists(y)) draw_cube(c, y, y >= faint_from);
    });
    unbind_texture();
}

void draw_shadows() {
    glEnable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
    const TRgba& shadow = shown_palette().shadow;
    set_ambient_diffuse(shadow[0], shadow[1], shadow[2], shadow[3]);
    set_shininess(1);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    unbind_texture();
    glBegin(GL_QUADS);
    for (int32_t z = 0; z < game.well_size_z; ++z)
        for (int32_t x = 0; x < game.well_size_x; ++x) {
            const int32_t k = game.shadow_top[z][x];
            if (k >= 0) shadow_patch(x, k + 0.55, z);
        }
    for_each_revealed_cell([](const TWellCell& c, int32_t x, int32_t y, int32_t z) {
        if (c.filled && c.open_above) shadow_patch(x, y + 0.55, z);
    });
    // A filled look hides the floor under the piece: its shadow there shows the whole footprint.
    const TPiece& piece = game.current_piece;
    if (ini_settings.piece_look != piece_look_wire && piece.kind == 0 && game.play_state == ps_falling)
        for_each_filled_cube(piece, [](const TPieceCube&, int32_t x, int32_t, int32_t z) {
            if (column_inside_well(x, z) && game.shadow_top[z][x] < 0) shadow_patch(x, -0.45, z);
        });
    glEnd();
    glDisable(GL_BLEND);
}

void draw_layer_bar() {
    glNormal3f(0, 0, 1);
    bind_texture(Texture::layer_bar);
    for (int32_t y = 0; y < game.well_size_y; ++y) {
        const double f = game.layer_used[y] ? 1.0 : 0.2;
        const TPaletteEntry& e = shown_palette_entry(y);
        set_ambient_diffuse(TColour{f * e.base[0], f * e.base[1], f * e.base[2]}, 1.0);
        set_material(GL_SPECULAR, TColour{f * e.bright[0], f * e.bright[1], f * e.bright[2]}, 1.0);
        set_shininess(80);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(0, float(y));
        glTexCoord2f(1, 0);
        glVertex2f(1, float(y));
        glTexCoord2f(1, 1);
        glVertex2f(1, float(y + 1));
        glTexCoord2f(0, 1);
        glVertex2f(0, float(y + 1));
        glEnd();
    }
    unbind_texture();
}

void draw_backdrop(bool alone) {
    glColor4f(1, 1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
    const TColour& light = game.light_colour;
    const TColour dim{0.2 * light[0], 0.2 * light[1], 0.2 * light[2]};
    set_ambient_diffuse(dim, 1.0);
    set_material(GL_SPECULAR, dim, 1.0);
    set_shininess(20);
    // Only the inside of the sphere faces the eye. In the orthographic views the shrunken sphere
    // has the eye outside it, and its near half would cover the well if it were not culled.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    bind_texture(Texture::backdrop);
    glPushMatrix();
    glTranslatef((game.well_size_x - 1) / 2.0f, (game.well_size_y - 1) / 2.0f, (game.well_size_z - 1) / 2.0f);
    // Calm motion holds the sphere where every game and the title start it.
    const double angle = ini_settings.reduce_motion ? backdrop_start_angle : game.backdrop_angle;
    glRotatef(float(angle), 1, 0, 0);
    glRotatef(float(0.9 * angle), 0, 1, 0);
    if (front.view_scale > 1) {
        const float s = float(1 / front.view_scale);
        glScalef(s, s, s);
    }
    // Alone, on a cleared frame with only flat texts and the logo in front of it, the sphere needs
    // neither the depth test nor its own depth, and the software renderer fills it faster.
    if (alone) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }
    glCallList(renderer.backdrop_list);
    if (alone) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }
    glPopMatrix();
    unbind_texture();
}
