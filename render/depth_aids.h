// The depth aids of Quadrelon.ini: the x-ray (faint layers above the falling piece, marks on the
// buried holes) and the layer fill bars beside the layer bar. Nothing of them is drawn while off.
#pragma once

#include <cstdint>

// The first layer the well pass draws faint: above the falling piece's lowest cube while the x-ray
// is on, none (the well's height) otherwise.
int32_t first_faint_layer();
// How opaque a faint layer's cubes are.
constexpr double faint_layer_alpha = 0.3;
// Glowing marks on every buried hole, seen through the cubes, while the x-ray is on; and on the
// lesson's gap whatever the x-ray.
void draw_hole_marks(float line_width);
// One bar per layer in x 0..1, y 0..H: its filled cells out of W x D, a layer one cell short
// highlighted.
void draw_layer_fill();
