/*
 * Computes the sleep before each frame under a cap, and detects drivers that ignore vsync, from
 * times the caller passes in.
 */
#include "shell/frame_cap.h"

#include <algorithm>

namespace {

constexpr TNanoseconds nanoseconds_per_second = 1'000'000'000;

} // namespace

void set_frame_cap(TFrameCap& cap, int32_t frames_per_second) {
    // Integer division: 60 fps gives 16'666'666 ns. Zero or a negative rate gives 0, which means
    // no cap.
    cap.interval = frames_per_second > 0 ? nanoseconds_per_second / frames_per_second : 0;
}

TNanoseconds wait_before_frame(TFrameCap& cap, TNanoseconds now) {
    if (cap.interval == 0) return 0;
    const TNanoseconds due = cap.next_frame;
    const TNanoseconds start = std::max(now, due);
    // With interval 10 and due 100: at now 90 the wait is 10 and the next frame is due at 110. At
    // now 125 the frame is 15 late, which is over 10, so the next is due at 135 rather than at
    // 110.
    cap.next_frame = (now - due > cap.interval ? now : due) + cap.interval;
    return start - now;
}

void start_vsync_check(TVsyncCheck& check, int32_t refresh_rate, TNanoseconds now) {
    check = {};
    // Clamping to at least 1 avoids a division by zero for an unknown rate of 0.
    check.refresh_interval = nanoseconds_per_second / std::max(refresh_rate, 1);
    check.previous_swap = now;
}

void note_swap(TVsyncCheck& check, TNanoseconds now) {
    if (vsync_check_done(check)) return;
    // A swap that waits for the display takes most of a refresh; half of one leaves room for jitter.
    if (now - check.previous_swap < check.refresh_interval / 2) ++check.short_swaps;
    check.previous_swap = now;
    ++check.swaps_seen;
}

bool vsync_check_done(const TVsyncCheck& check) {
    return check.swaps_seen >= vsync_check_swaps;
}

bool vsync_ignored(const TVsyncCheck& check) {
    // Needs a strict majority: 31 short swaps out of 60 means ignored, 30 does not.
    return vsync_check_done(check) && check.short_swaps * 2 > check.swaps_seen;
}
