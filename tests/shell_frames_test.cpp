/*
 * Checks three pieces of frame timing. The pacer turns the time between drawn frames into whole
 * game ticks at 60 a second. The cap says how long to sleep before a frame. The vsync check judges
 * from swap times whether swaps wait for the display. Pacer tests call start_pacing once, then
 * ticks_for_frame with rising nanosecond times, and the part of a tick not yet run is carried in
 * owed_ticks between calls.
 */
#include "shell/frame_cap.h"
#include "shell/frame_pacing.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr TNanoseconds second = 1'000'000'000;
constexpr TNanoseconds millisecond = 1'000'000;

// A pacer whose previous frame was at time 0, then frames every interval.
std::vector<int32_t> ticks_of_frames(TNanoseconds interval, int32_t frames) {
    TFramePacer pacer;
    start_pacing(pacer, 0);
    std::vector<int32_t> ticks;
    // Frame n falls at n * interval, so each entry covers one interval; only the fraction carried
    // between calls makes the totals come out right.
    for (int32_t frame = 1; frame <= frames; ++frame)
        ticks.push_back(ticks_for_frame(pacer, frame * interval));
    return ticks;
}

int32_t total(const std::vector<int32_t>& ticks) {
    int32_t sum = 0;
    for (int32_t t : ticks)
        sum += t;
    return sum;
}

TEST(FramePacing, SixtyTicksASecondAtEveryFrameRate) {
    for (int32_t rate : {30, 60, 120, 144, 1000}) {
        SCOPED_TRACE(rate);
        // rate * 10 frames of second / rate each cover ten seconds, in which 600 ticks fall due.
        const std::vector<int32_t> ticks = ticks_of_frames(second / rate, rate * 10);
        // Whole ticks only: the last fraction of a tick may still be owed.
        EXPECT_GE(total(ticks), 599);
        EXPECT_LE(total(ticks), 600);
    }
}

TEST(FramePacing, ThirtyFramesRunTwoTicksEachAndOneTwentyEveryOther) {
    for (int32_t t : ticks_of_frames(second / 30, 60))
        EXPECT_EQ(t, 2);
    // At 120 frames a second each frame owes half a tick, so frames 0, 2, 4, ... run none and the
    // frame after each of them runs one.
    const std::vector<int32_t> at_120 = ticks_of_frames(second / 120, 60);
    for (size_t frame = 0; frame < at_120.size(); ++frame)
        EXPECT_EQ(at_120[frame], frame % 2 == 1 ? 1 : 0) << frame;
}

TEST(FramePacing, AFrameAfterAStallOfTwoSecondsOrMoreRunsExactlyOneTick) {
    for (TNanoseconds stall : {2 * second, 3 * second, 60 * second}) {
        TFramePacer pacer;
        start_pacing(pacer, 0);
        ticks_for_frame(pacer, second / 60);
        pacer.owed_ticks = 0.9; // a fraction left over does not add to it
        EXPECT_EQ(ticks_for_frame(pacer, second / 60 + stall), 1) << stall;
        EXPECT_EQ(pacer.owed_ticks, 0);
    }
}

TEST(FramePacing, NeverMoreThanEightTicksInOneFrame) {
    // 1.9 s rounds to a rate of 1 a second: 60 owed, cut to 8 with nothing carried over.
    for (TNanoseconds gap : {200 * millisecond, 500 * millisecond, 1900 * millisecond}) {
        TFramePacer pacer;
        start_pacing(pacer, 0);
        pacer.owed_ticks = 0.5;
        // 200 ms owes 12 ticks plus the 0.5 set above, yet only 8 run and owed_ticks goes back to
        // 0. The excess is dropped, not spread over later frames, as the single tick of the next
        // frame shows.
        EXPECT_EQ(ticks_for_frame(pacer, gap), 8) << gap;
        EXPECT_EQ(pacer.owed_ticks, 0);
        EXPECT_EQ(ticks_for_frame(pacer, gap + second / 60), 1);
    }
}

TEST(FramePacing, TheFirstFrameIsMeasuredFromTheWindowsCreation) {
    const TNanoseconds created = 5 * second;
    struct TStartCase {
        TNanoseconds loading;
        int32_t ticks;
    };
    // The first frame is timed from the creation time. 100 ms owes 6 ticks. 400 ms and 1.5 s owe
    // 24 and 90 and are cut to 8. Gaps of 2 s or more take the stall rule of one tick.
    for (const TStartCase& start :
         {TStartCase{100 * millisecond, 6}, TStartCase{400 * millisecond, 8},
          TStartCase{1500 * millisecond, 8}, TStartCase{2 * second, 1}, TStartCase{9 * second, 1}}) {
        TFramePacer pacer;
        start_pacing(pacer, created);
        EXPECT_EQ(ticks_for_frame(pacer, created + start.loading), start.ticks) << start.loading;
    }
}

TEST(FramePacing, TwoFramesWithinOneClockStepOweNothing) {
    TFramePacer pacer;
    start_pacing(pacer, 0);
    EXPECT_EQ(ticks_for_frame(pacer, second / 60), 1);
    EXPECT_EQ(ticks_for_frame(pacer, second / 60), 0);
}

TEST(FrameCap, SleepsUntilTheNextFrameIsDue) {
    TFrameCap cap;
    set_frame_cap(cap, 50); // 20 ms
    EXPECT_EQ(wait_before_frame(cap, 0), 0);
    EXPECT_EQ(wait_before_frame(cap, 5 * millisecond), 15 * millisecond);
    // Frames drawn in 5 ms each keep to 20 ms apart.
    EXPECT_EQ(wait_before_frame(cap, 45 * millisecond), 0);
    // The frame due at 40 ms came at 45, yet the next is still due at 60 ms, not at 65: the
    // schedule keeps its 20 ms grid.
    EXPECT_EQ(wait_before_frame(cap, 50 * millisecond), 10 * millisecond);
}

TEST(FrameCap, ALateFrameStartsANewScheduleInsteadOfABurst) {
    TFrameCap cap;
    set_frame_cap(cap, 50);
    wait_before_frame(cap, 0);
    // Every frame due from 20 ms on has been missed. Instead of waiting 0 for each of them, the
    // cap starts over from 500 ms, so the next frame is due at 520 and a call at 501 waits 19 ms.
    EXPECT_EQ(wait_before_frame(cap, 500 * millisecond), 0);
    EXPECT_EQ(wait_before_frame(cap, 501 * millisecond), 19 * millisecond);
}

TEST(FrameCap, ZeroLiftsTheCap) {
    TFrameCap cap;
    set_frame_cap(cap, 0);
    for (TNanoseconds now : {TNanoseconds{0}, TNanoseconds{1}, TNanoseconds{2}})
        EXPECT_EQ(wait_before_frame(cap, now), 0);
}

TEST(VsyncCheck, SwapsThatDoNotWaitForTheDisplayAreFound) {
    struct TSwapCase {
        TNanoseconds swap_interval;
        bool ignored;
    };
    for (const TSwapCase& swaps : {TSwapCase{1 * millisecond, true}, TSwapCase{16 * millisecond, false},
                                   TSwapCase{33 * millisecond, false}}) {
        TVsyncCheck check;
        // The check is for a 60 Hz display starting at time 0. Swaps 1 ms apart come far faster
        // than it refreshes, while 16 ms and 33 ms match one or two refreshes.
        start_vsync_check(check, 60, 0);
        for (int32_t swap = 1; swap < vsync_check_swaps; ++swap)
            note_swap(check, swap * swaps.swap_interval);
        EXPECT_FALSE(vsync_check_done(check));
        note_swap(check, vsync_check_swaps * swaps.swap_interval);
        EXPECT_TRUE(vsync_check_done(check));
        EXPECT_EQ(vsync_ignored(check), swaps.ignored) << swaps.swap_interval;
    }
}

} // namespace
