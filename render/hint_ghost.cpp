#include "render/hint_ghost.h"

#include "frontend/bot_marks.h"
#include "render/material.h"

#include <GL/gl.h>
#include <algorithm>
#include <array>

namespace {

using TCell = std::array<int32_t, 3>;

// The face of cell c toward its neighbour along one axis (side -1 or +1): a square half a cell out.
void ghost_face(const TCell& c, int32_t axis, int32_t side) {
    const std::array<float, 3> centre = {float(c[0]), float(c[1]), float(c[2])};
    const int32_t u = (axis + 1) % 3, v = (axis + 2) % 3;
    std::array<float, 3> corner = centre;
    corner[axis] += 0.5f * float(side);
    glNormal3f(0, -1, 0); // turned from the light, as the shadows are: dark from every side
    for (const auto& [du, dv] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
        std::array<float, 3> p = corner;
        p[u] += du;
        p[v] += dv;
        glVertex3f(p[0], p[1], p[2]);
    }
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
    glBegin(GL_QUADS);
    // Only the outer faces: the ghost reads as one piece.
    for (const TCell& c : cells)
        for (int32_t axis = 0; axis < 3; ++axis)
            for (const int32_t side : {-1, 1}) {
                TCell next = c;
                next[axis] += side;
                if (std::find(cells.begin(), cells.end(), next) == cells.end()) ghost_face(c, axis, side);
            }
    glEnd();
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}
