#include "input/keyboard.h"
#include "test_support.h"

#include <gtest/gtest.h>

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

} // namespace
