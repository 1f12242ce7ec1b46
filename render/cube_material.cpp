/*
 * Builds the GL material of each well cube from the shown palette and sends GL only the parts that
 * differ from the last material applied, which renderer.cube_material_set remembers between calls.
 * Colour comes from the cube's palette entry, or from its layer's entry with level colouring.
 */
#include "render/cube_material.h"

#include "config/settings.h"
#include "render/material.h"
#include "render/palettes.h"

#include <GL/gl.h>
#include <algorithm>

TCubeMaterial resting_cube_material(int32_t colour, int32_t y, double alpha) {
    const int32_t p = settings.level_coloring ? y : colour;
    const TPaletteEntry& e = shown_palette_entry(p);
    TCubeMaterial m;
    m.specular = {float(e.bright[0]), float(e.bright[1]), float(e.bright[2]), float(alpha)};
    m.ambient_diffuse = {float(e.base[0]), float(e.base[1]), float(e.base[2]), float(alpha)};
    m.shininess = 20;
    return m;
}

TCubeMaterial cube_material(const TWellCell& c, int32_t y, double alpha) {
    TCubeMaterial m = resting_cube_material(c.colour, y, alpha);
    if (c.vanish_countdown != 0) { // glowing toward white, opaque
        const int32_t p = settings.level_coloring ? y : c.colour;
        const TPaletteEntry& e = shown_palette_entry(p);
        for (int32_t k = 0; k < 3; ++k)
            m.ambient_diffuse[k] = float(std::min(1.0, e.base[k] + 0.01 * c.vanish_ticks));
        m.ambient_diffuse[3] = 1;
        m.shininess = 80;
    }
    return m;
}

void apply_cube_material(const TCubeMaterial& m) {
    const std::optional<TCubeMaterial>& set = renderer.cube_material_set;
    if (!set || m.ambient_diffuse != set->ambient_diffuse) {
        glMaterialfv(GL_FRONT, GL_AMBIENT, m.ambient_diffuse.data());
        glMaterialfv(GL_FRONT, GL_DIFFUSE, m.ambient_diffuse.data());
    }
    if (!set || m.specular != set->specular) glMaterialfv(GL_FRONT, GL_SPECULAR, m.specular.data());
    if (!set || m.shininess != set->shininess) set_shininess(m.shininess);
    // Stored even when nothing was sent, so the next cube is compared with this one.
    renderer.cube_material_set = m;
}
