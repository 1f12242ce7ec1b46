// The passes of one frame in their order.
#pragma once

void draw_scene();
// Viewport, projection and model-view of the small turning well, on a cleared depth buffer.
void set_small_well_view();
