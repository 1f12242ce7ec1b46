/*
 * Draws every random number from the single global rng, advancing its state with a splitmix64
 * step. Seeding from the clock either mixes two clocks or, once fix_clock_seed is called, derives
 * each seeding from the fixed base and a count.
 */
#include "base/random.h"

#include <chrono>

TRandom rng;

namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t next_u64() { return splitmix64(rng.state); }

} // namespace

void seed_random(uint64_t seed) { rng.state = seed; }

void seed_random_from_clock() {
    if (rng.clock_fixed) {
        // Each seeding takes base plus the count so far, so later seedings differ from one another
        // yet repeat from run to run.
        uint64_t base = rng.clock_seed_base + rng.clock_seedings++;
        seed_random(splitmix64(base));
        return;
    }
    seed_random(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

void fix_clock_seed(uint64_t seed) {
    rng.clock_fixed = true;
    rng.clock_seed_base = seed;
    rng.clock_seedings = 0;
}

int32_t random_int(int32_t n) {
    // For the top 32 bits at 2^31, half the range, and n 6, the result is 3.
    if (n <= 0) return 0;
    // Multiply-shift of the top 32 bits: near-uniform for the small n the game uses.
    return static_cast<int32_t>(((next_u64() >> 32) * static_cast<uint64_t>(n)) >> 32);
}

// The top 53 bits scaled by 2^-53 give a double in [0, 1), never 1.
double random_real() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }
