/*
 * Draws each in-use particle of game.particles as a glowing textured square that faces the camera.
 * draw_particles saves every GL attribute, turns off lighting and depth writes, sets additive
 * blending, and passes each particle to draw_billboard with the renderer's billboard axes and its
 * size times front.view_scale. draw_billboard turns the texture about its middle on the texture
 * matrix and clamps its wrap for the one square. It then sets the wrap back to repeat and the
 * texture matrix to identity.
 */
#include "render/particles.h"

#include "assets/textures.h"
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "render/material.h"
#include "render/render_state.h"

#include <GL/gl.h>

namespace {

void corner(float u, float v, double x, double y, double z) {
    glTexCoord2f(u, v);
    glVertex3f(float(x), float(y), float(z));
}

void set_wrap(GLint mode) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

} // namespace

void draw_particles() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT, GL_FILL);
    glEnable(GL_BLEND);
    // Depth writes stay off, so a square drawn earlier does not block one behind it drawn later;
    // their light simply adds up.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    set_shininess(1);
    for (const TParticle& particle : game.particles) {
        if (!particle.in_use) continue;
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        bind_texture(particle.texture);
        // Life is the alpha, so under the additive blend a particle's light dims as its life
        // falls.
        glColor4f(float(particle.red), float(particle.green), float(particle.blue), float(particle.life));
        glPushMatrix();
        draw_billboard(particle.px, particle.py, particle.pz, particle.size * front.view_scale,
                       renderer.billboard_right, renderer.billboard_up, particle.angle);
        glPopMatrix();
    }
    unbind_texture();
    glPopAttrib();
}

void draw_billboard(double x, double y, double z, double s, const std::array<float, 3>& right,
                    const std::array<float, 3>& up, double angle) {
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    // Shifting to (0.5, 0.5) and back makes the turn spin the picture about its centre, not its
    // corner.
    glTranslatef(0.5f, 0.5f, 0);
    glRotatef(float(angle), 0, 0, 1);
    glTranslatef(-0.5f, -0.5f, 0);
    glMatrixMode(GL_MODELVIEW);
    // Clamping keeps a turned picture's corners from repeating texels from the opposite edge.
    set_wrap(GL_CLAMP);
    const double rx = s * right[0], ry = s * right[1], rz = s * right[2];
    const double ux = s * up[0], uy = s * up[1], uz = s * up[2];
    glBegin(GL_QUADS);
    // Corners run counter-clockwise as seen from the front, so back-face culling keeps the square.
    corner(0, 0, x - rx - ux, y - ry - uy, z - rz - uz);
    corner(1, 0, x + rx - ux, y + ry - uy, z + rz - uz);
    corner(1, 1, x + rx + ux, y + ry + uy, z + rz + uz);
    corner(0, 1, x - rx + ux, y - ry + uy, z - rz + uz);
    glEnd();
    set_wrap(GL_REPEAT);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}
