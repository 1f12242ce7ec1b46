#include "input/keyboard.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A keyboard that can be told to fail its next reads.
class TFlakyKeys : public TScriptedKeys {
  public:
    bool read(TKeyStates& keys) override {
        if (failures_left > 0) {
            --failures_left;
            keys[30] = true; // whatever a failed read leaves behind must not count
            return false;
        }
        return TScriptedKeys::read(keys);
    }
    int failures_left = 0;
};

TEST(Keyboard, PressedIsAnEdgeSeenInOneTickAndHeldLastsWhileDown) {
    TTestWorld world;
    struct TStep {
        std::initializer_list<int> down;
        bool pressed, held;
    };
    const TStep steps[] = {
        {{}, false, false},      {{30}, true, true}, {{30}, false, true},
        {{30, 31}, false, true}, {{}, false, false}, {{30}, true, true},
    };
    int tick = 0;
    for (const TStep& step : steps) {
        world.poll(step.down);
        EXPECT_EQ(key_pressed(30), step.pressed) << "tick " << tick;
        EXPECT_EQ(key_held(30), step.held) << "tick " << tick;
        ++tick;
    }
}

TEST(Keyboard, EveryCodeFrom1To255CanBeQueriedAlone) {
    TTestWorld world;
    for (int code = 1; code <= 255; ++code) {
        world.poll({code});
        ASSERT_TRUE(key_pressed(code)) << code;
        ASSERT_TRUE(key_held(code)) << code;
        ASSERT_FALSE(key_held(code == 255 ? 1 : code + 1)) << code;
    }
}

TEST(Keyboard, CodesOutside1To255AreNeverDown) {
    TTestWorld world;
    world.keys.down.fill(true);
    poll_keyboard();
    for (int code : {0, -1, 256, 1000, INT32_MIN, INT32_MAX}) {
        EXPECT_FALSE(key_held(code)) << code;
        EXPECT_FALSE(key_pressed(code)) << code;
    }
}

TEST(Keyboard, ASecondUpdateInTheSameTickEndsThePress) {
    TTestWorld world;
    world.poll({28});
    ASSERT_TRUE(key_pressed(28));
    poll_keyboard();
    EXPECT_FALSE(key_pressed(28));
    EXPECT_TRUE(key_held(28));
}

TEST(Keyboard, AReadThatFailsTwiceKeepsTheLastSnapshot) {
    TTestWorld world;
    TFlakyKeys flaky;
    set_key_source(&flaky);
    flaky.set(42, true);
    poll_keyboard();
    ASSERT_TRUE(key_pressed(42));

    flaky.set(42, false);
    flaky.set(1, true);
    flaky.failures_left = 2;
    EXPECT_LT(poll_keyboard(), 0);
    EXPECT_TRUE(key_held(42)); // keys that were down stay down
    EXPECT_FALSE(key_pressed(42));
    EXPECT_FALSE(key_held(1)); // no new presses
    EXPECT_FALSE(key_held(30));
}

TEST(Keyboard, AReadThatFailsOnceIsTriedAgain) {
    TTestWorld world;
    TFlakyKeys flaky;
    set_key_source(&flaky);
    flaky.set(1, true);
    flaky.failures_left = 1;
    EXPECT_EQ(poll_keyboard(), 0);
    EXPECT_TRUE(key_pressed(1));
    EXPECT_FALSE(key_held(30));
}

TEST(Keyboard, HeldTicksCountFromThePressAndRestartAfterARelease) {
    TTestWorld world;
    std::vector<int32_t> counts;
    for (bool down : {false, true, true, true, false, true}) {
        world.keys.set(30, down);
        poll_keyboard();
        counts.push_back(key_held_ticks(30));
    }
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 1, 2, 3, 0, 1}));
}

// Ticks after the press (the press is tick 0) in which a held key repeats, within its first 60.
std::vector<int32_t> repeat_ticks(int32_t delay_ms, int32_t per_second) {
    TTestWorld world;
    std::vector<int32_t> ticks;
    for (int32_t tick = 0; tick < 60; ++tick) {
        world.poll({200});
        if (key_repeated(200, delay_ms, per_second)) ticks.push_back(tick);
    }
    return ticks;
}

TEST(Keyboard, HeldKeyRepeatsAfterTheDelayAtTheRateInWholeTicks) {
    struct TCase {
        int32_t delay_ms, per_second;
        std::vector<int32_t> ticks;
    };
    const TCase cases[] = {
        {400, 10, {24, 30, 36, 42, 48, 54}}, // the defaults: 0.4 s = 24 ticks, then every 6
        {110, 5, {7, 19, 31, 43, 55}},       // 6.6 ticks: the 7th, then every 12
        {400, 7, {24, 33, 42, 50, 59}},      // 8 4/7 ticks apart: gaps of 9, 9, 8, 9 keep the average
        {0, 10, {6, 12, 18, 24, 30, 36, 42, 48, 54}}, // no delay: at the rate from the press on
        {1000, 60, {}},                               // a second has not passed within the 60 ticks
        {400, 0, {}},                                 // rate 0: no repeat
    };
    for (const TCase& c : cases)
        EXPECT_EQ(repeat_ticks(c.delay_ms, c.per_second), c.ticks)
            << c.delay_ms << " ms, " << c.per_second << "/s";
}

TEST(Keyboard, ARepeatNeedsTheKeyHeldSinceItsPress) {
    TTestWorld world;
    for (int32_t tick = 0; tick < 24; ++tick)
        world.poll({200});
    world.poll({});
    world.poll({200}); // pressed anew: the delay starts again
    EXPECT_FALSE(key_repeated(200, 400, 10));
    EXPECT_TRUE(key_pressed(200));
}

} // namespace
