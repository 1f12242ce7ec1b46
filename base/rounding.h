// Rounding of the game: to the nearest whole number, halves to the even one.
#pragma once

#include <cmath>
#include <cstdint>

inline int64_t round_even(double value) {
    return static_cast<int64_t>(std::nearbyint(value)); // the default mode rounds halves to even
}
