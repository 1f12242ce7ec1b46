// The one random generator of the process. Everything random draws from it, so a run started
// from a given seed is reproducible.
#pragma once

#include <cstdint>

struct TRandom {
    uint64_t state = 0x853c49e6748fea9bULL;
    // When set, every seeding "from the clock" takes the next seed derived from clock_seed_base
    // instead, so headless runs repeat exactly.
    bool clock_fixed = false;
    uint64_t clock_seed_base = 0;
    uint64_t clock_seedings = 0;
};

extern TRandom rng;

void seed_random(uint64_t seed);
void seed_random_from_clock();
// Derive every later clock seeding from this seed instead of the clock.
void fix_clock_seed(uint64_t seed);

int32_t random_int(int32_t n); // 0 .. n - 1; 0 when n <= 0
double random_real();          // [0, 1)
