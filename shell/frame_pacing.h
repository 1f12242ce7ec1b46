// How many processing ticks each frame owes: 60 a second of real time whatever the frame rate,
// measured frame by frame. Plain logic over times passed in, so tests can set the clock.
#pragma once

#include <cstdint>

using TNanoseconds = int64_t;

constexpr int32_t ticks_per_second = 60;
constexpr int32_t most_ticks_per_frame = 8;

struct TFramePacer {
    TNanoseconds previous_frame = 0;
    double owed_ticks = 0;
};

// The first frame is measured from here (the creation of the main window).
void start_pacing(TFramePacer& pacer, TNanoseconds now);
// The ticks to run in the frame that begins now: the rate since the previous frame as a whole
// number, 60 / rate more owed (exactly 1 when the rate rounds to 0, i.e. 2 s or more), at most 8;
// the whole part is returned and its fraction kept.
int32_t ticks_for_frame(TFramePacer& pacer, TNanoseconds now);
