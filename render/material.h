// Front-face material colours as the passes set them: four floats, or a colour triple with an alpha.
#pragma once

#include "core/game_state.h"

#include <GL/gl.h>

inline void set_material(GLenum which, float r, float g, float b, float a) {
    const GLfloat colour[4] = {r, g, b, a};
    glMaterialfv(GL_FRONT, which, colour);
}

inline void set_material(GLenum which, const TColour& c, double a) {
    set_material(which, float(c[0]), float(c[1]), float(c[2]), float(a));
}

inline void set_ambient_diffuse(float r, float g, float b, float a) {
    set_material(GL_AMBIENT, r, g, b, a);
    set_material(GL_DIFFUSE, r, g, b, a);
}

inline void set_ambient_diffuse(const TColour& c, double a) {
    set_ambient_diffuse(float(c[0]), float(c[1]), float(c[2]), float(a));
}

inline void set_shininess(float shininess) {
    glMaterialf(GL_FRONT, GL_SHININESS, shininess);
}
