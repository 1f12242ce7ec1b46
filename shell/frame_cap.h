// Keeping the frame rate down to the display's when the buffer swap does not wait for it, so the
// title screen does not keep a core busy. Plain logic over times passed in.
#pragma once

#include "shell/frame_pacing.h"

struct TFrameCap {
    TNanoseconds interval = 0; // 0: no cap
    TNanoseconds next_frame = 0;
};

// frames_per_second 0 lifts the cap.
void set_frame_cap(TFrameCap& cap, int32_t frames_per_second);
// How long to sleep before the frame that could begin now; schedules the one after it. A frame
// that comes late by more than one interval starts a new schedule instead of a catch-up burst.
TNanoseconds wait_before_frame(TFrameCap& cap, TNanoseconds now);

// Whether a swap with vsync really waits: some drivers accept the swap interval and ignore it.
struct TVsyncCheck {
    TNanoseconds refresh_interval = 0;
    TNanoseconds previous_swap = 0;
    int32_t swaps_seen = 0, short_swaps = 0;
};

constexpr int32_t vsync_check_swaps = 60;

void start_vsync_check(TVsyncCheck& check, int32_t refresh_rate, TNanoseconds now);
// Counts one swap that ended now.
void note_swap(TVsyncCheck& check, TNanoseconds now);
bool vsync_check_done(const TVsyncCheck& check);
// After the check: most swaps came much sooner than the display refreshes.
bool vsync_ignored(const TVsyncCheck& check);
