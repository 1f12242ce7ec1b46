#include "render/layer_marks.h"

#include "assets/textures.h"
#include "base/texture_names.h"
#include "config/ini_settings.h"
#include "core/game_state.h"
#include "render/text.h"

#include <GL/gl.h>
#include <string>

namespace {

constexpr float mark_lift = 0.502f; // over the cube's top face
constexpr double digit_size = 0.2;  // half a digit's cell, in cells
constexpr float plate_half_width = 0.45f, plate_half_depth = 0.26f;

// A resting, opaque cube with nothing on it: its top face is there to be seen.
bool top_shown(int32_t x, int32_t y, int32_t z) {
    const TWellCell& c = game.well[z][y][x];
    if (!c.filled || c.appear < 1 || c.vanish_countdown != 0) return false;
    return y + 1 >= game.well_size_y || !game.well[z][y + 1][x].filled;
}

template <typename TVisit> void for_each_shown_top(TVisit visit) {
    for (int32_t z = 0; z < game.well_size_z; ++z)
        for (int32_t y = 0; y < game.well_size_y; ++y)
            for (int32_t x = 0; x < game.well_size_x; ++x)
                if (top_shown(x, y, z)) visit(game.well[z][y][x], y);
}

// A light plate under the number, so dark digits read on dark and light cubes alike.
void plate(const TWellCell& c) {
    const auto x = float(c.shown_x), y = float(c.shown_y) + mark_lift, z = float(c.shown_z);
    glVertex3f(x - plate_half_width, y, z - plate_half_depth);
    glVertex3f(x + plate_half_width, y, z - plate_half_depth);
    glVertex3f(x + plate_half_width, y, z + plate_half_depth);
    glVertex3f(x - plate_half_width, y, z + plate_half_depth);
}

} // namespace

void draw_layer_marks() {
    // The slow reveal draws the cubes one at a time; the marks come with the settled well.
    if (!ini_settings.layer_marks || game.play_state == ps_slow_reveal) return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -2);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 0.6f);
    glBegin(GL_QUADS);
    for_each_shown_top([](const TWellCell& c, int32_t) { plate(c); });
    glEnd();
    bind_texture(Texture::font);
    glColor4f(0, 0, 0, 1);
    glBegin(GL_QUADS);
    for_each_shown_top([](const TWellCell& c, int32_t y) {
        text_quads_lying(std::to_string(y + 1), c.shown_x, c.shown_y + mark_lift, c.shown_z, digit_size);
    });
    glEnd();
    unbind_texture();
    glPopAttrib();
}
