// One number for the whole state of the game and the front end, and of the random generator: two
// runs are in the same state exactly when their hashes agree (but for a collision). Used to show
// that a run depends only on its seed and its input, whatever the build and the frames drawn.
#pragma once

#include <cstdint>

uint64_t state_hash();
