#include "input/key_taps.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// One poll: the presses noted since the last poll, whether the key is held at the poll, and what
// the ticks must see.
struct TPoll {
    int presses;
    bool held;
    bool shown;
};

struct TCase {
    const char* name;
    std::initializer_list<TPoll> polls;
};

TEST(KeyTaps, EveryPressIsSeenOnceWithAGapBetweenPresses) {
    const TCase cases[] = {
        {"held across polls", {{1, true, true}, {0, true, true}, {0, false, false}}},
        {"down and up between two polls", {{1, false, true}, {0, false, false}}},
        {"three quick taps",
         {{3, false, true},
          {0, false, false},
          {0, false, true},
          {0, false, false},
          {0, false, true},
          {0, false, false}}},
        {"released and pressed again while shown", {{1, true, true}, {1, true, false}, {0, true, true}}},
        {"no press, not held", {{0, false, false}}},
    };
    constexpr uint8_t code = 208;
    for (const TCase& c : cases) {
        TKeyTaps taps;
        int poll_index = 0;
        for (const TPoll& poll : c.polls) {
            for (int i = 0; i < poll.presses; ++i)
                note_key_press(taps, code);
            TKeyStates keys{};
            keys[code] = poll.held;
            apply_key_taps(taps, keys);
            EXPECT_EQ(keys[code], poll.shown) << c.name << ", poll " << poll_index;
            EXPECT_FALSE(keys[code + 1]) << c.name;
            ++poll_index;
        }
    }
}

TEST(KeyTaps, AFloodOfPressesIsBoundedAndClearingForgetsThem) {
    TKeyTaps taps;
    for (int i = 0; i < 1000; ++i)
        note_key_press(taps, 57);
    int shown = 0;
    for (int poll = 0; poll < 100; ++poll) {
        TKeyStates keys{};
        apply_key_taps(taps, keys);
        shown += keys[57];
    }
    EXPECT_EQ(shown, 16);

    note_key_press(taps, 57);
    clear_key_taps(taps);
    TKeyStates keys{};
    apply_key_taps(taps, keys);
    EXPECT_FALSE(keys[57]);
}

} // namespace
