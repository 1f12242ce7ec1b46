// Keeping the whole well inside the main view: plain arithmetic on the projection matrix, so the
// rule can be checked without a GL context.
#pragma once

#include <array>

using TMatrix4 = std::array<double, 16>; // column-major, as GL keeps it

// How far the corners of a w x h x d well (and the row above it) reach from the middle of the
// picture under the projection, in half sizes of the picture: above 1 a corner lies outside. Corners behind
// the eye are left out, as no zoom brings them in.
double well_reach(const TMatrix4& projection, double w, double h, double d);
