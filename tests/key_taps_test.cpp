/*
 * Tests the key tap buffer between keyboard polls: note_key_press records each press as it
 * happens, and apply_key_taps, called once a poll, adds the pending presses to the held-key states
 * the ticks see. A key pressed and released between two polls still shows in one poll, presses are
 * shown in their order, and a second press of a key shows only after a poll without it.
 * clear_key_taps drops whatever is pending.
 */
#include "input/key_taps.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr uint8_t down = 208, enter = 28;

// One poll: the presses noted since the last poll, the keys held at the poll, and the keys the
// ticks must see.
struct TPoll {
    std::vector<uint8_t> presses, held, shown;
};

struct TCase {
    const char* name;
    std::vector<TPoll> polls;
};

// In "two quick taps, then enter" the first down shows in poll 0, poll 1 is the gap, the second
// down shows in poll 2 and enter in poll 3; the last case shows a held down does not delay enter.
TEST(KeyTaps, EveryPressIsSeenOnceInOrderWithAGapBetweenPressesOfOneKey) {
    const TCase cases[] = {
        {"held across polls", {{{down}, {down}, {down}}, {{}, {down}, {down}}, {{}, {}, {}}}},
        {"down and up between two polls", {{{down}, {}, {down}}, {{}, {}, {}}}},
        {"two quick taps, then enter",
         {{{down, down, enter}, {}, {down}},
          {{}, {}, {}},
          {{}, {}, {down}},
          {{}, {}, {enter}},
          {{}, {}, {}}}},
        {"a held key does not hold up the next press",
         {{{down}, {down}, {down}}, {{enter}, {down}, {down, enter}}, {{}, {down}, {down}}}},
    };
    for (const TCase& c : cases) {
        TKeyTaps taps;
        for (size_t poll = 0; poll < c.polls.size(); ++poll) {
            for (uint8_t code : c.polls[poll].presses)
                note_key_press(taps, code);
            TKeyStates keys{}, expected{};
            for (uint8_t code : c.polls[poll].held)
                keys[code] = true;
            for (uint8_t code : c.polls[poll].shown)
                expected[code] = true;
            apply_key_taps(taps, keys);
            EXPECT_EQ(keys, expected) << c.name << ", poll " << poll;
        }
    }
}

// A thousand presses of one key show up only 64 times over a thousand polls, so the buffer is
// bounded; a press noted and then cleared must not show at all.
TEST(KeyTaps, AFloodOfPressesIsBoundedAndClearingForgetsThem) {
    TKeyTaps taps;
    for (int i = 0; i < 1000; ++i)
        note_key_press(taps, 57);
    int shown = 0;
    for (int poll = 0; poll < 1000; ++poll) {
        TKeyStates keys{};
        apply_key_taps(taps, keys);
        shown += keys[57];
    }
    EXPECT_EQ(shown, 64);

    note_key_press(taps, 57);
    clear_key_taps(taps);
    TKeyStates keys{};
    apply_key_taps(taps, keys);
    EXPECT_FALSE(keys[57]);
}

} // namespace
