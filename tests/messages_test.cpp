/*
 * Checks number formatting and how status messages replace each other. format_number pads with
 * zeros up to a width. A later message in the same tick replaces an earlier one, while the low
 * line keeps its own text and countdown.
 */
#include "core/messages.h"
#include "frontend/front_state.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Messages, NumbersArePaddedWithZerosToTheWidth) {
    struct TCase {
        int32_t width;
        int64_t value;
        const char* text;
    };
    // Width 0 gives the plain number, and the smallest int64 is printed with all its digits.
    const TCase cases[] = {
        {2, 5, "05"},
        {2, 123, "123"},
        {7, 1234, "0001234"},
        {0, 0, "0"},
        {3, -5, "0-5"}, // zeros go in front of the whole text, sign included
        {0, std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(format_number(c.width, c.value), c.text) << c.width << " " << c.value;
}

TEST(Messages, TheSecondMessageInATickWinsForTheWholeCountdown) {
    TTestWorld world;
    show_message("NEW GAME STARTED");
    show_message("LEVEL 02");
    show_message_low("150 PTS!");
    EXPECT_EQ(message_lines.message_text, "LEVEL 02");
    // The winning message gets the full countdown of 150 ticks.
    EXPECT_EQ(message_lines.message_ticks, 150);
    EXPECT_EQ(message_lines.message_low_text, "150 PTS!");
    EXPECT_EQ(message_lines.message_low_ticks, 150);
}
