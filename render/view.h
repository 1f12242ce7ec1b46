// The layout of the window into viewports, the light, and the camera of the screen showing.
#pragma once

#include "render/render_state.h"

#include <cstdint>

// The projection values, the four viewport rectangles and overlay_aspect_scale of a client area.
void compute_layout(int32_t width, int32_t height);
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
