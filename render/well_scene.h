// The well: translucent walls and floor with the content's silhouettes, the settled cubes, the
// shadow patches, the layer bar and the backdrop sphere.
#pragma once

#include <cstdint>

// Walls, cubes, the falling piece and, if asked, the shadows and the backdrop sphere.
void draw_well_scene(bool shadows, bool backdrop);
void draw_well_walls();
// The cubes of the layers above the settled ones, one by one.
void draw_well_cubes();
void draw_shadows();
// Material of one wall or floor square: darker where count cells lie in line, faded above the top.
void set_wall_material(int32_t fade, int32_t count);
// One square per layer in x 0..1, y 0..H.
void draw_layer_bar();
// alone: the title screen, where nothing is drawn behind the texts and the logo but the sphere.
void draw_backdrop(bool alone);
