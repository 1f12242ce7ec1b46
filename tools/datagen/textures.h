// The surface pictures of the game, each painted from code.
#pragma once

#include "tools/datagen/picture.h"

// Cube tiles by look 0 .. 8 (grey, bevelled; the palette colour tints them).
TPicture paint_cube_tile(int32_t look);
TPicture paint_wall_grid();
TPicture paint_backdrop();
TPicture paint_grime();
TPicture paint_logo_tile();
TPicture paint_fire();
TPicture paint_light();
// big: the big bomb's red and hazard stripes instead of the iron and brass.
TPicture paint_bomb(bool big);
