// The material of a cube in the well, set only where it differs from the cube drawn before.
#pragma once

#include "core/game_state.h"
#include "render/render_state.h"

#include <cstdint>

// A resting cube of this colour in layer y: its palette entry, or its layer's with level colouring.
TCubeMaterial resting_cube_material(int32_t colour, int32_t y, double alpha);
// The same for a cell, glowing toward white while it vanishes.
TCubeMaterial cube_material(const TWellCell& c, int32_t y, double alpha);
// Sets what differs from renderer.cube_material_set; reset that before the first cube of a pass.
void apply_cube_material(const TCubeMaterial& m);
