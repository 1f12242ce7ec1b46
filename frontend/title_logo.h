// The floating title logo: every letter glides toward a target pose and colour, and random
// movement, turning and colouring scenes drive the targets.
#pragma once

#include <cstdint>

// Sizes the four letter arrays to count letters (the groups of the logo model), once at start-up.
void size_logo_letters(int32_t count);
// Scatters the letters and fades them in from black; part of the return to the title screen.
void reset_logo();
// One tick of the animation.
void step_logo();
