#include "shell/frame_pacing.h"

#include "base/rounding.h"

#include <algorithm>

namespace {

constexpr double nanoseconds_per_second = 1e9;

int64_t measured_frame_rate(TNanoseconds elapsed) {
    // Two frames within one clock step count as the shortest measurable gap.
    return round_even(nanoseconds_per_second / static_cast<double>(std::max<TNanoseconds>(elapsed, 1)));
}

} // namespace

void start_pacing(TFramePacer& pacer, TNanoseconds now) {
    pacer = {now, 0};
}

int32_t ticks_for_frame(TFramePacer& pacer, TNanoseconds now) {
    const int64_t rate = measured_frame_rate(now - pacer.previous_frame);
    pacer.previous_frame = now;
    if (rate == 0)
        pacer.owed_ticks = 1; // a stall is not made up in a burst
    else
        pacer.owed_ticks = std::min<double>(pacer.owed_ticks + double(ticks_per_second) / double(rate),
                                            most_ticks_per_frame);
    const int32_t ticks = static_cast<int32_t>(pacer.owed_ticks);
    pacer.owed_ticks -= ticks;
    return ticks;
}
