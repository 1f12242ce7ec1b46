// The 300-slot particle pool: glowing sprites of vanishing cells and explosions.
#pragma once

#include <cstdint>

void allocate_particle_pool(); // once at start-up
void free_all_particles();
void emit_vanish_particle(int32_t colour, int32_t layer_y, double shown_x, double shown_y, double shown_z);
void emit_blast_particle(double x, double y, double z, double size_factor, double red, double green, double blue);
void step_particles();
