// Sparks and fire: glowing camera-facing squares that add their light to the picture.
#pragma once

#include <array>

// Every particle in use; leaves the GL state as it found it.
void draw_particles();
// One textured square of half size s around (x, y, z), spanned by the unnormalised camera axes
// right and up, its picture turned by angle degrees.
void draw_billboard(double x, double y, double z, double s, const std::array<float, 3>& right,
                    const std::array<float, 3>& up, double angle);
