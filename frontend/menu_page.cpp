/*
 * The shared helpers of the menu pages: the no/yes text of a flag, and two ways to step a number
 * within a range, one wrapping round and one stopping at the ends.
 */
#include "frontend/menu_page.h"

#include "config/settings.h"

#include <algorithm>

// Any nonzero flag reads as the second text; only zero reads as the first.
const char* no_yes(uint8_t flag) {
    return no_yes_texts[flag != 0 ? 1 : 0];
}

int32_t wrap_step(int32_t value, int32_t delta, int32_t low, int32_t high) {
    // Summing in 64 bits keeps INT32_MAX plus 1 from overflowing. Example: value 2, delta +1,
    // range 0..2 gives 3, which is out of range, so the result is low, 0.
    const int64_t stepped = int64_t{value} + delta;
    if (stepped >= low && stepped <= high) return static_cast<int32_t>(stepped);
    return delta > 0 ? low : high;
}

int32_t clamp_step(int32_t value, int32_t delta, int32_t low, int32_t high) {
    // The same wide sum, then pinned to the range. Example: 24 + 5 in 0..25 gives 25.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + delta, low, high));
}
