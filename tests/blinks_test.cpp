// Calm motion: nothing on screen flashes more than three times in any second (WCAG 2.3.1).
#include "render/blinks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int32_t ticks_per_second = 60;

// A flash is a pair of opposing changes: count the turns of the brightness between rising and
// falling, a level stretch keeping the direction it had.
int32_t most_flashes_in_a_second(TBlink blink, bool calm) {
    std::vector<int32_t> turn_ticks;
    int32_t direction = 0;
    for (int32_t tick = 1; tick < 20 * ticks_per_second; ++tick) {
        const double change = blink_level(blink, tick, calm) - blink_level(blink, tick - 1, calm);
        const int32_t now = change > 0 ? 1 : change < 0 ? -1 : 0;
        if (now != 0 && now != direction) {
            turn_ticks.push_back(tick);
            direction = now;
        }
    }
    int32_t most = 0;
    for (size_t first = 0; first < turn_ticks.size(); ++first) {
        size_t last = first;
        while (last < turn_ticks.size() && turn_ticks[last] < turn_ticks[first] + ticks_per_second)
            ++last;
        most = std::max(most, static_cast<int32_t>(last - first) / 2);
    }
    return most;
}

} // namespace

TEST(Blinks, CalmMotionFlashesAtMostThreeTimesInAnySecond) {
    for (int32_t blink = 0; blink < blink_count; ++blink)
        EXPECT_LE(most_flashes_in_a_second(static_cast<TBlink>(blink), true), 3) << blink_names[blink];
}

TEST(Blinks, TheCountCatchesTheFastOnes) {
    // Without calm motion the fuse spark flickers from tick to tick and the cursor is at the limit.
    EXPECT_GT(most_flashes_in_a_second(blink_fuse_spark, false), 3);
    EXPECT_EQ(most_flashes_in_a_second(blink_name_cursor, false), 3);
}

TEST(Blinks, CalmCursorAndSparkStaySteady) {
    for (int32_t tick : {0, 9, 10, 19, 1234}) {
        EXPECT_TRUE(name_cursor_shown(tick, true)) << tick;
        EXPECT_EQ(blink_level(blink_fuse_spark, tick, true), 1) << tick;
    }
}

TEST(Blinks, PulsesKeepTheirLookWithoutCalmMotion) {
    for (int32_t tick : {0, 7, 100, 9999}) {
        EXPECT_DOUBLE_EQ(blink_level(blink_selected_item, tick, false), 0.85 + 0.15 * std::sin(tick / 5.0));
        EXPECT_DOUBLE_EQ(blink_level(blink_menu_spot, tick, false), 0.7 + 0.3 * std::sin(tick / 4.0));
    }
}
