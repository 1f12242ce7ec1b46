/*
 * Checks the lines build_scroll_page makes for the best players page from the default high scores,
 * with the second block set chosen so its name heads the table. The tests pin the line count, the
 * exact text and colours of chosen lines, and that each character is one the font draws. They also
 * cover how a name is padded beside its score, where the offset wraps, and that a rebuild without
 * reset keeps the position.
 */
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "frontend/scroll_page.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

struct ScrollPage : testing::Test {
    // Each test starts with PENTA chosen and the default scores sorted; the expected lines rely on
    // both.
    void SetUp() override {
        game.block_set_names = {"CLASSIC", "PENTA"};
        settings.block_set_index = 1;
        front.high_scores = default_high_scores();
        sort_high_scores();
    }
    TTestWorld world;
};

std::string spaces(size_t n) {
    return std::string(n, ' ');
}

TEST_F(ScrollPage, DefaultTableGivesTheExactLines) {
    build_scroll_page(true);
    const auto& lines = front.scroll_lines;
    ASSERT_EQ(lines.size(), 78u);
    EXPECT_EQ(front.scroll_end, 1001);
    EXPECT_EQ(front.scroll_offset, -300);

    EXPECT_EQ(lines[0].text, "-------- BEST PLAYERS --------");
    EXPECT_EQ(lines[3].text, "PENTA");
    EXPECT_EQ(lines[5].text, " NAME                    SCORE");
    EXPECT_EQ(lines[6].text, " 1." + spaces(21) + " 0000009  ");
    EXPECT_EQ(lines[7].text, "   LEVEL:01  LINES:0001 6X6X15");
    EXPECT_EQ(lines[24].text, "10." + spaces(21) + " 0000000  ");
    EXPECT_EQ(lines[36].text, "QUADRELON");
    EXPECT_EQ(lines[76].text, "(C) 2026. ALL BLOCKS RESERVED.");
    EXPECT_EQ(lines[77].text, "PALE ORCHARD");

    // Places 1, 3 ... green, places 2, 4 ... red, fading with the place.
    EXPECT_DOUBLE_EQ(lines[6].red, 0.5);
    EXPECT_DOUBLE_EQ(lines[6].green, 1.0);
    EXPECT_DOUBLE_EQ(lines[9].red, 1.0);
    EXPECT_DOUBLE_EQ(lines[9].green, 0.46);
    EXPECT_DOUBLE_EQ(lines[25].blue, 0.5 - 0.04 * 9);
}

TEST_F(ScrollPage, EveryTextFitsTheFont) {
    build_scroll_page(true);
    const std::string font = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.:,?!-/@+=()[]\\';`_ ";
    for (const TScrollLine& line : front.scroll_lines)
        for (char c : line.text)
            EXPECT_NE(font.find(c), std::string::npos) << line.text;
}

TEST(ScrollPageLines, NameFieldPadding) {
    // The name field is 21 wide: PLAYER gets 15 spaces, 20 letters get one pad space plus the
    // separator, and 25 letters overrun the field and keep only the separator. Ranks take two
    // places, so place 10 starts its line with no space.
    THighScoreEntry entry;
    entry.entry_score = 1234;
    entry.entry_name = "PLAYER";
    EXPECT_EQ(high_score_name_line(0, entry), " 1.PLAYER" + spaces(15) + " 0001234  ");
    entry.entry_name = std::string(20, 'N');
    EXPECT_EQ(high_score_name_line(4, entry), " 5." + entry.entry_name + "  0001234  ");
    entry.entry_name = std::string(25, 'N');
    EXPECT_EQ(high_score_name_line(9, entry), "10." + entry.entry_name + " 0001234  ");
}

TEST_F(ScrollPage, ScrollWrapsInTheTickItPassesTheEnd) {
    // Each advance moves the offset by 0.6. 1000.5 becomes 1001.1, past the end of 1001, and wraps
    // straight to -300, while 1000.2 becomes 1000.8 and stays.
    build_scroll_page(true);
    front.scroll_offset = 1000.5;
    advance_scroll_page();
    EXPECT_DOUBLE_EQ(front.scroll_offset, -300);
    front.scroll_offset = 1000.2;
    advance_scroll_page();
    EXPECT_DOUBLE_EQ(front.scroll_offset, 1000.8);
}

TEST_F(ScrollPage, RebuildWithoutResetKeepsThePosition) {
    build_scroll_page(true);
    front.scroll_offset = 123.4;
    front.high_scores[0].entry_name = "NEW";
    build_scroll_page(false);
    EXPECT_DOUBLE_EQ(front.scroll_offset, 123.4);
    EXPECT_EQ(front.scroll_lines[6].text, " 1.NEW" + spaces(18) + " 0000009  ");
}

} // namespace
