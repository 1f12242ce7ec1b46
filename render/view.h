// The layout of the window into viewports, the light, and the camera of the screen showing.
#pragma once

#include "render/render_state.h"

#include <cstdint>

// The projection values, the viewport rectangles and overlay_aspect_scale of a client area.
// A 4:3 window shows the 800 x 600 arrangement scaled; another shape keeps the HUD column at the
// frame's scale at the left and gives the extra width or height to the main view.
void compute_layout(int32_t width, int32_t height);
// Width over height, an empty side counted as one pixel.
double aspect_of(const TViewRect& rect);

// How much a projection's extents grow along x and y (one of them 1) so its picture keeps, in a
// rectangle of another shape, the proportions it has in a 4:3 window.
struct TGrowth {
    double x = 1, y = 1;
};
TGrowth growth_to_keep_proportions(const TViewRect& rect);
// The aspect a perspective needs in the rectangle to show what design_value showed in a 4:3 window.
double kept_aspect(double design_value, const TViewRect& rect);
// Global ambient light from the brightness setting, every frame.
void set_global_ambient();
// Viewport and camera: the view mode's camera in a game, the look-at camera otherwise.
void apply_camera();
// Light 0, fixed relative to the well.
void set_light0();
// billboard_right and billboard_up from the projection matrix.
void read_billboard_axes();
// gluLookAt with camera_current, on the current matrix.
void look_at_current_camera();
// glViewport to a rectangle.
void set_viewport(const TViewRect& rect);
