/*
 * Keeps a fixed pool of particles in game.particles and fills slots in it for vanishing cells and
 * explosions. Each tick, step_particles moves, spins, grows and ages every live particle until its
 * life runs out, which frees its slot. allocate_particle_pool must run first, since both emitters
 * return at once on an empty pool. take_slot walks forward from a TParticleRun's cursor, so a run
 * of emissions does not rescan slots it has already filled; with no free slot it overwrites one
 * picked by random_int.
 */
#include "core/particles.h"

#include "base/random.h"
#include "base/texture_names.h"
#include "config/settings.h"
#include "core/game_state.h"

#include <cmath>

namespace {

// The first free slot, or a random live one when the pool is full.
TParticle& take_slot(TParticleRun& run) {
    // The cursor stays on the free slot it returns, so once the caller marks that slot in_use, the
    // next search starts there and moves past it.
    for (; run.next_slot < game.particles.size(); ++run.next_slot)
        if (!game.particles[run.next_slot].in_use) return game.particles[run.next_slot];
    // When the pool is full, a live particle is taken over and the caller overwrites all of its
    // fields.
    return game.particles[random_int(particle_pool_size)];
}

TColour palette_base(int32_t index) {
    const std::vector<TPaletteEntry>& palette = game.level_look.palette;
    // With no palette yet every particle is white; an index outside the palette is clamped, so
    // layer 12 in a 10-entry palette takes entry 9.
    if (palette.empty()) return {1, 1, 1};
    if (index < 0) index = 0;
    if (index >= static_cast<int32_t>(palette.size())) index = static_cast<int32_t>(palette.size()) - 1;
    return palette[index].base;
}

} // namespace

void allocate_particle_pool() {
    // Resets every slot to a default TParticle with in_use false.
    game.particles.assign(particle_pool_size, TParticle{});
}

void free_all_particles() {
    // Only the flag is cleared; the other fields are overwritten when a slot is taken again.
    for (TParticle& particle : game.particles)
        particle.in_use = false;
}

void emit_vanish_particle(int32_t colour, int32_t layer_y, double shown_x, double shown_y, double shown_z) {
    // A fresh run, so the free-slot search starts at the first slot.
    TParticleRun run;
    emit_vanish_particle(run, colour, layer_y, shown_x, shown_y, shown_z);
}

void emit_vanish_particle(TParticleRun& run, int32_t colour, int32_t layer_y, double shown_x, double shown_y,
                          double shown_z) {
    if (game.particles.empty()) return;
    TParticle& particle = take_slot(run);
    particle.in_use = true;
    // Size from 0.3 to 0.5, and a position scattered up to one unit either way around the shown
    // cell on each axis.
    particle.size = 2 * (0.15 + 0.1 * random_real());
    particle.px = shown_x + 2 * (random_real() - 0.5);
    particle.py = shown_y + 2 * (random_real() - 0.5);
    particle.pz = shown_z + 2 * (random_real() - 0.5);
    // Rejection sampling: each axis is drawn in ±0.035 and the draw repeats until the speed is
    // below 0.03, so directions spread evenly inside a sphere rather than a cube.
    do {
        particle.vx = 0.035 * (2 * random_real() - 1);
        particle.vy = 0.035 * (2 * random_real() - 1);
        particle.vz = 0.035 * (2 * random_real() - 1);
    } while (std::sqrt(particle.vx * particle.vx + particle.vy * particle.vy + particle.vz * particle.vz) >=
             0.03);
    particle.angle = 360 * random_real();
    particle.life = 1.0;
    particle.texture = Texture::light;
    // With level colouring the layer's height picks the palette entry; otherwise the cell's own
    // colour index does.
    const TColour colour_of = palette_base(settings.level_coloring ? layer_y : colour);
    particle.red = colour_of[0];
    particle.green = colour_of[1];
    particle.blue = colour_of[2];
}

void emit_blast_particle(double x, double y, double z, double size_factor, double red, double green,
                         double blue) {
    if (game.particles.empty()) return;
    TParticleRun run;
    TParticle& particle = take_slot(run);
    particle.in_use = true;
    // Blast particles start bigger (size_factor times 1 to 1.5) and faster (±0.05 per axis, with
    // no speed cap), with a life of 0.8 to 1, so they fade a few ticks sooner.
    particle.size = size_factor * (1 + 0.5 * random_real());
    particle.px = x + 2 * (random_real() - 0.5);
    particle.py = y + 2 * (random_real() - 0.5);
    particle.pz = z + 2 * (random_real() - 0.5);
    particle.vx = 0.05 * (2 * random_real() - 1);
    particle.vy = 0.05 * (2 * random_real() - 1);
    particle.vz = 0.05 * (2 * random_real() - 1);
    particle.life = 1 - 0.2 * random_real();
    particle.angle = 360 * random_real();
    particle.texture = Texture::fire;
    particle.red = red;
    particle.green = green;
    particle.blue = blue;
}

void step_particles() {
    for (TParticle& particle : game.particles) {
        if (!particle.in_use) continue;
        particle.px += particle.vx;
        particle.py += particle.vy;
        particle.pz += particle.vz;
        particle.angle += 1;
        particle.size += 0.003;
        particle.life -= 0.025;
        // Life drops 0.025 a tick, so a vanish particle starting at 1.0 lives about 40 ticks.
        if (particle.life <= 0) particle.in_use = false;
    }
}
