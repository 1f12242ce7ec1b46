// The 300-slot particle pool: glowing sprites of vanishing cells and explosions.
#pragma once

#include <cstddef>
#include <cstdint>

void allocate_particle_pool(); // once at start-up
void free_all_particles();
// Emissions in a row with nothing freed in between: each search for a free slot starts where the
// last one ended instead of at the first slot.
struct TParticleRun {
    size_t next_slot = 0;
};

void emit_vanish_particle(TParticleRun& run, int32_t colour, int32_t layer_y, double shown_x, double shown_y,
                          double shown_z);
void emit_vanish_particle(int32_t colour, int32_t layer_y, double shown_x, double shown_y, double shown_z);
void emit_blast_particle(double x, double y, double z, double size_factor, double red, double green,
                         double blue);
void step_particles();
