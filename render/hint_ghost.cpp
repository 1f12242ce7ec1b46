#include "render/hint_ghost.h"

#include "config/ini_settings.h"
#include "core/game_state.h"
#include "frontend/bot_marks.h"
#include "render/blinks.h"
#include "render/material.h"

#include <GL/gl.h>
#include <algorithm>
#include <array>

namespace {

using TCell = std::array<int32_t, 3>;

// The corners of the face of cell c toward its neighbour along one axis (side -1 or +1): a square
// half a cell out.
void ghost_face(const TCell& c, int32_t axis, int32_t side) {
    const std::array<float, 3> centre = {float(c[0]), float(c[1]), float(c[2])};
    const int32_t u = (axis + 1) % 3, v = (axis + 2) % 3;
    std::array<float, 3> corner = centre;
    corner[axis] += 0.5f * float(side);
    for (const auto& [du, dv] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
        std::array<float, 3> p = corner;
        p[u] += du;
        p[v] += dv;
        glVertex3f(p[0], p[1], p[2]);
    }
}

// Only the outer faces: the ghost reads as one piece.
template <typename TFace> void for_each_outer_face(const std::vector<TCell>& cells, TFace face) {
    for (const TCell& c : cells)
        for (int32_t axis = 0; axis < 3; ++axis)
            for (const int32_t side : {-1, 1}) {
                TCell next = c;
                next[axis] += side;
                if (std::find(cells.begin(), cells.end(), next) == cells.end()) face(c, axis, side);
            }
}

// The faces' edges, dark and wide under bright and narrow: the bright line stands out of a light
// well and the dark one of a dark well, whatever the palette and the view. The bright line pulses
// as calm motion allows.
void draw_ghost_outline(const std::vector<TCell>& cells) {
    glDisable(GL_LIGHTING);
    const auto level =
        static_cast<float>(blink_level(blink_hint, game.tick_count, ini_settings.reduce_motion != 0));
    const std::array<std::array<float, 4>, 2> colours = {{{0, 0, 0, 0.8f}, {1, 0.95f, 0.45f, level}}};
    const std::array<float, 2> widths = {6, 2.5f};
    for (size_t pass = 0; pass < colours.size(); ++pass) {
        glLineWidth(widths[pass]);
        glColor4fv(colours[pass].data());
        for_each_outer_face(cells, [](const TCell& c, int32_t axis, int32_t side) {
            glBegin(GL_LINE_LOOP);
            ghost_face(c, axis, side);
            glEnd();
        });
    }
    glLineWidth(1);
    glEnable(GL_LIGHTING);
}

} // namespace

void draw_hint_ghost() {
    const std::vector<TCell>& cells = bot_marks.hint_cells;
    if (cells.empty()) return;
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
    set_ambient_diffuse(0, 0, 0, 0.4f);
    set_shininess(1);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glNormal3f(0, -1, 0); // turned from the light, as the shadows are: dark from every side
    glBegin(GL_QUADS);
    for_each_outer_face(cells, ghost_face);
    glEnd();
    draw_ghost_outline(cells);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}
