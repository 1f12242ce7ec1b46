/*
 * Tests the fixed-size particle pool: emitting vanish and blast particles, their colours from the
 * level palette, reusing slots when the pool is full, runs of emissions, stepping and freeing. The
 * fixture allocates the pool and gives the eight palette entries distinct bases, with red i/10 for
 * entry i, so a particle's red value shows which entry coloured it. Texture 11 marks a vanish
 * particle throughout.
 */
#include "core/game_state.h"
#include "core/particles.h"
#include "frontend/front_state.h"
#include "test_support.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class Particles : public ::testing::Test {
  protected:
    TTestWorld world;
    void SetUp() override {
        allocate_particle_pool();
        game.level_look.palette.assign(8, TPaletteEntry{});
        for (int32_t i = 0; i < 8; ++i)
            game.level_look.palette[i].base = {i / 10.0, 0.5, 1 - i / 10.0};
    }
};

int32_t live_count() {
    int32_t count = 0;
    for (const TParticle& particle : game.particles)
        count += particle.in_use ? 1 : 0;
    return count;
}

TEST_F(Particles, VanishParticleStartsNearTheCellWithSlowVelocityAndBlockColour) {
    for (int32_t i = 0; i < 200; ++i)
        emit_vanish_particle(3, 6, 2, 5, 1);
    ASSERT_EQ(live_count(), 200);
    for (int32_t i = 0; i < 200; ++i) {
        const TParticle& particle = game.particles[i];
        EXPECT_LT(std::hypot(particle.vx, particle.vy, particle.vz), 0.03);
        EXPECT_LE(std::abs(particle.px - 2), 1.0);
        EXPECT_LE(std::abs(particle.py - 5), 1.0);
        EXPECT_GE(particle.size, 0.3);
        EXPECT_LT(particle.size, 0.5);
        EXPECT_EQ(particle.texture, 11);
        EXPECT_DOUBLE_EQ(particle.life, 1.0);
        EXPECT_DOUBLE_EQ(particle.red, 0.3);
    }
}

TEST_F(Particles, LevelColouringTakesTheColourOfTheLayer) {
    settings.level_coloring = 1;
    emit_vanish_particle(3, 6, 0, 0, 0);
    // With level colouring on, red 0.6 comes from entry 6, the second argument, not entry 3 as
    // before.
    EXPECT_DOUBLE_EQ(game.particles[0].red, 0.6);
}

// Once every slot is live, a new particle replaces one of them, so exactly one vanish particle is
// found and the pool keeps its size.
TEST_F(Particles, FullPoolOverwritesALiveSlotAndNeverGrows) {
    for (int32_t i = 0; i < particle_pool_size; ++i)
        emit_blast_particle(0, 0, 0, 1, 1, 0.5, 0.05);
    ASSERT_EQ(live_count(), particle_pool_size);
    emit_vanish_particle(0, 0, 100, 100, 100);
    EXPECT_EQ(game.particles.size(), static_cast<size_t>(particle_pool_size));
    EXPECT_EQ(live_count(), particle_pool_size);
    int32_t vanish = 0;
    for (const TParticle& particle : game.particles)
        vanish += particle.texture == 11 ? 1 : 0;
    EXPECT_EQ(vanish, 1);
}

TEST_F(Particles, ARunOfEmissionsTakesTheFreeSlotsInOrderThenOverwrites) {
    for (int32_t i = 0; i < particle_pool_size; ++i)
        emit_blast_particle(0, 0, 0, 1, 1, 0.5, 0.05);
    game.particles[3].in_use = false;
    game.particles[7].in_use = false;
    TParticleRun run;
    // Both emissions share one run, so they fill the freed slots 3 and 7 in that order.
    emit_vanish_particle(run, 0, 0, 0, 0, 0);
    emit_vanish_particle(run, 0, 0, 0, 0, 0);
    EXPECT_EQ(game.particles[3].texture, 11);
    EXPECT_EQ(game.particles[7].texture, 11);
    // No free slot is left, so this emission overwrites a live slot, which may be one of the two
    // just filled; that is why two or three vanish particles are accepted.
    emit_vanish_particle(run, 0, 0, 0, 0, 0);
    int32_t vanish = 0;
    for (const TParticle& particle : game.particles)
        vanish += particle.texture == 11 ? 1 : 0;
    EXPECT_GE(vanish, 2);
    EXPECT_LE(vanish, 3);
    EXPECT_EQ(live_count(), particle_pool_size);
}

TEST_F(Particles, StepMovesGrowsFadesAndFreesAfterFortyTicks) {
    emit_vanish_particle(0, 0, 0, 0, 0);
    const TParticle start = game.particles[0];
    step_particles();
    const TParticle& particle = game.particles[0];
    EXPECT_DOUBLE_EQ(particle.px, start.px + start.vx);
    EXPECT_DOUBLE_EQ(particle.angle, start.angle + 1);
    EXPECT_DOUBLE_EQ(particle.size, start.size + 0.003);
    // Life drops by 1/40 a tick.
    EXPECT_DOUBLE_EQ(particle.life, 0.975);
    for (int32_t tick = 2; tick < 40; ++tick)
        step_particles();
    // Still alive after 39 steps; after 41 steps it is freed.
    EXPECT_TRUE(game.particles[0].in_use);
    step_particles();
    step_particles();
    EXPECT_FALSE(game.particles[0].in_use);
}

TEST_F(Particles, FreeAllParticlesEmptiesThePool) {
    for (int32_t i = 0; i < 10; ++i)
        emit_blast_particle(0, 0, 0, 1, 1, 0.5, 0.05);
    free_all_particles();
    EXPECT_EQ(live_count(), 0);
}

} // namespace
