// What the pages of the title screen's menus share: where an item stands, and the steps of a
// value with wrap-around or within bounds.
#pragma once

#include <cstdint>

struct TItemPlace {
    double x, y, size;
    bool adjustable;
};

const char* no_yes(uint8_t flag);
// A setting that is on or off, the other way.
template <typename T> void flip(T& flag) {
    flag = flag ? 0 : 1;
}
// One step with wrap-around: up past high (or from outside the range) to low, down to high.
// Wide arithmetic, as a hand-edited configuration may hold any value.
int32_t wrap_step(int32_t value, int32_t delta, int32_t low, int32_t high);
int32_t clamp_step(int32_t value, int32_t delta, int32_t low, int32_t high);
