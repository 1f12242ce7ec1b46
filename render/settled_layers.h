// The settled layers: layers whose every cube stands opaque in its cell, or falls with the whole
// layer after a clear. Each is drawn from display lists by colour, kept between frames and
// rebuilt only when the layer changes, instead of one list call per cube: a full well has
// thousands of cubes.
#pragma once

#include <cstdint>

// Once a frame, before the passes: finds the settled layers, hands the lists of layers that moved
// down on to their new places and rebuilds the lists of those that changed. The cubes of the
// other layers are drawn one by one, as they move, fade or glow.
void refresh_settled_layers();
// The settled layers, the top one first: every view looks down on the well or level with it, so
// an upper layer never lies behind a lower one and the depth test spares the pixels it hides.
// Opaque, so any order gives the same picture. The triangles buried in the stack are drawn only in
// a view that can see them.
void draw_settled_layers();
// True when layer y's cubes are drawn from its lists this frame.
bool layer_drawn_from_lists(int32_t y);
// Deletes the lists (in the current GL context).
void delete_settled_layers();
