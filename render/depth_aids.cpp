#include "render/depth_aids.h"

#include "config/ini_settings.h"
#include "core/depth_aids.h"
#include "core/game_state.h"
#include "frontend/lesson_marks.h"
#include "render/palettes.h"

#include <GL/gl.h>

namespace {

constexpr float hole_half_size = 0.25f;

bool xray_shown() {
    return ini_settings.xray != 0 && game.game_in_progress;
}

void quad(float x0, float y0, float x1, float y1) {
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
}

// The corners of a cube of half size s about (x, y, z), bit 0 x, bit 1 y, bit 2 z.
void corner(const TWellIndex& at, int32_t bits, float s) {
    glVertex3f(at[0] + (bits & 1 ? s : -s), at[1] + (bits & 2 ? s : -s), at[2] + (bits & 4 ? s : -s));
}

void hole_faces(const TWellIndex& at) {
    // Each face: the corners with one bit fixed, walked round.
    for (int32_t axis : {1, 2, 4})
        for (int32_t side : {0, axis}) {
            const int32_t a = axis == 1 ? 2 : 1, b = axis == 4 ? 2 : 4;
            for (int32_t bits : {0, a, a | b, b})
                corner(at, side | bits, hole_half_size);
        }
}

void hole_edges(const TWellIndex& at) {
    for (int32_t from = 0; from < 8; ++from)
        for (int32_t axis : {1, 2, 4})
            if (!(from & axis)) {
                corner(at, from, hole_half_size);
                corner(at, from | axis, hole_half_size);
            }
}

} // namespace

int32_t first_faint_layer() {
    if (!xray_shown() || game.play_state != ps_falling) return game.well_size_y;
    return lowest_cube_layer(game.current_piece) + 1;
}

void draw_hole_marks(float line_width) {
    std::vector<TWellIndex> holes = xray_shown() ? find_buried_holes(game.well) : std::vector<TWellIndex>{};
    // The cells a lesson step asks the player to fill are marked as holes are.
    if (game.game_in_progress) holes.insert(holes.end(), lesson_marks.gap.begin(), lesson_marks.gap.end());
    if (holes.empty()) return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST); // seen through whatever hides the hole
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // A dark core in a glowing rim stands out of light and dark cubes alike.
    glColor4fv(shown_palette().hole_core.data());
    glBegin(GL_QUADS);
    for (const TWellIndex& hole : holes)
        hole_faces(hole);
    glEnd();
    glLineWidth(line_width);
    glColor4fv(shown_palette().hole_rim.data());
    glBegin(GL_LINES);
    for (const TWellIndex& hole : holes)
        hole_edges(hole);
    glEnd();
    glPopAttrib();
}

void draw_layer_fill() {
    const std::vector<int32_t> counts = count_layer_cells(game.well);
    const int32_t cells = game.well_size_x * game.well_size_z;
    if (cells <= 0) return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const TColourPaletteTable& palette = shown_palette();
    glBegin(GL_QUADS);
    for (int32_t y = 0; y < int32_t(counts.size()); ++y) {
        const float y0 = y + 0.12f, y1 = y + 0.88f, filled = float(counts[y]) / float(cells);
        const bool one_short = layer_full_but_one(counts[y], cells);
        if (one_short)
            glColor4fv(palette.fill_slot_one_short.data()); // the whole slot glows: one cube clears it
        else
            glColor4f(0.5f, 0.5f, 0.6f, 0.25f);
        quad(0, y0, 1, y1);
        if (one_short)
            glColor4fv(palette.fill_one_short.data());
        else
            glColor4f(0.35f, 0.8f, 1, 0.9f);
        quad(0, y0, filled, y1);
    }
    glEnd();
    glPopAttrib();
}
