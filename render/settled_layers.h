// The settled layers: the bottom run of layers whose every cube rests opaque and still in its
// cell. Each is drawn from one display list per colour, kept between frames and rebuilt only when
// the layer changes, instead of one list call per cube: a full well has thousands of cubes, and
// the calls, not the triangles, were most of its frame.
#pragma once

// Once a frame, before the passes: counts the settled layers and rebuilds the lists of those that
// changed. The cubes of the other layers are drawn one by one, as they move, fade or glow.
void refresh_settled_layers();
// The settled layers, the top one first: in every view the upper layers lie nearer the eye, so the
// depth test spares the pixels of the ones below. Opaque, so any order gives the same picture.
void draw_settled_layers();
// Deletes the lists (in the current GL context).
void delete_settled_layers();
