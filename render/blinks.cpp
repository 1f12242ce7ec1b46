#include "render/blinks.h"

#include <cmath>

namespace {

// A pulse rises and falls once in 2 pi divisor ticks: 60 / (2 pi divisor) flashes a second.
struct TPulse {
    double middle, swing, divisor;
};

// The blinks before the name cursor, in their order.
constexpr std::array<TPulse, blink_name_cursor> pulses = {{
    {0.85, 0.15, 5},  // selected item
    {0.5, 0.5, 6},    // new high score
    {0.7, 0.3, 4},    // menu spot
    {0.75, 0.25, 10}, // invitation
    {0.75, 0.25, 8},  // watch mark
    {0.8, 0.2, 9},    // hint
}};

// Calm pulses take twice as long and swing half as far.
double pulse_level(const TPulse& pulse, int32_t tick, bool calm) {
    const double slow = calm ? 2 : 1;
    return pulse.middle + pulse.swing / slow * std::sin(tick / (pulse.divisor * slow));
}

// The spark flickers from tick to tick; calm, it burns steady at its brightest.
double spark_level(int32_t tick, bool calm) {
    if (calm) return 1;
    return 0.8 + 0.1 * (tick % 3) + 0.1 * (tick % 7 == 0 ? 1 : 0);
}

} // namespace

const std::array<const char*, blink_count> blink_names = {
    "selected item", "new high score", "menu spot",   "invitation",
    "watch mark",    "hint",           "name cursor", "fuse spark",
};

bool name_cursor_shown(int32_t tick, bool calm) {
    // On and off every 10 ticks is 3 flashes a second, the very limit: calm, it stays.
    return calm || tick % 20 < 10;
}

double blink_level(TBlink blink, int32_t tick, bool calm) {
    switch (blink) {
    case blink_name_cursor:
        return name_cursor_shown(tick, calm) ? 1 : 0;
    case blink_fuse_spark:
        return spark_level(tick, calm);
    default:
        return pulse_level(pulses[blink], tick, calm);
    }
}
