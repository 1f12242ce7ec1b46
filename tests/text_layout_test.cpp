/*
 * Tests text layout. glyph_of maps each byte to one of 64 sheet cells or to no_glyph, and
 * text_start_x places the first cell for an alignment. for_each_glyph_place reports each drawn
 * glyph with its position, and scroll_line_alpha fades lines near the edges of a scroll area.
 */
#include "render/text_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct TPlace {
    int32_t glyph;
    double x, y;
};

// Collects the callback's glyph places in call order, so tests can compare whole layouts.
std::vector<TPlace> places(const std::string& text, int32_t align, double x, double y, double size) {
    std::vector<TPlace> result;
    for_each_glyph_place(text, align, x, y, size, [&](int32_t glyph, double gx, double gy) {
        result.push_back({glyph, gx, gy});
    });
    return result;
}

} // namespace

TEST(TextLayout, BytesMapToTheGlyphsOfTheSheet) {
    const std::pair<int, int32_t> cases[] = {
        {'0', 0},        {'9', 9},        {'A', 10},       {'a', 10},      {'Z', 35},     {'z', 35},
        {'.', 36},       {':', 37},       {',', 38},       {'?', 39},      {'!', 40},     {165, 41},
        {185, 41},       {198, 42},       {234, 43},       {163, 44},      {179, 44},     {241, 45},
        {211, 46},       {140, 47},       {156, 47},       {143, 48},      {191, 49},     {'-', 50},
        {'/', 51},       {'@', 52},       {'+', 53},       {'=', 54},      {'(', 55},     {')', 56},
        {'[', 57},       {']', 58},       {'\\', 59},      {'\'', 60},     {';', 61},     {'`', 62},
        {'_', 63},       {' ', no_glyph}, {13, no_glyph},  {10, no_glyph}, {0, no_glyph}, {'#', no_glyph},
        {'{', no_glyph}, {255, no_glyph}, {164, no_glyph},
    };
    // Letters ignore case, and only the listed high bytes map to glyphs. Space, line breaks and
    // unlisted bytes give no_glyph.
    for (const auto& [byte, glyph] : cases)
        EXPECT_EQ(glyph_of(static_cast<uint8_t>(byte)), glyph) << "byte " << byte;
}

TEST(TextLayout, EveryGlyphOfTheSheetIsReachable) {
    std::set<int32_t> shown;
    for (int32_t byte = 0; byte < 256; ++byte)
        if (glyph_of(static_cast<uint8_t>(byte)) != no_glyph)
            shown.insert(glyph_of(static_cast<uint8_t>(byte)));
    // With the smallest at 0 and the largest at 63, a count of 64 means every cell is reached by
    // some byte.
    EXPECT_EQ(shown.size(), 64u);
    EXPECT_EQ(*shown.begin(), 0);
    EXPECT_EQ(*shown.rbegin(), 63);
}

TEST(TextLayout, AlignmentMovesTheFirstCellByTheWholeText) {
    struct TCase {
        int32_t align;
        double x, size;
        size_t bytes;
        double first_x;
    };
    // Cells are 2 × size apart, and x marks the first cell (align 0), the middle (1) or the last
    // (2). With size 10 and 5 bytes that gives 400 − 10 × 4 = 360 centred and 400 − 20 × 4 = 320
    // right-aligned.
    const TCase cases[] = {
        {0, 15, 7, 8, 15},   {1, 400, 10, 5, 360}, {2, 400, 10, 5, 320},
        {1, 400, 5, 1, 400}, {2, 100, 6, 3, 76},
    };
    for (const TCase& c : cases)
        EXPECT_DOUBLE_EQ(text_start_x(c.align, c.x, c.size, c.bytes), c.first_x) << c.align << " " << c.bytes;
}

TEST(TextLayout, CharactersSitTwoSizesApartFromTheAnchor) {
    const std::vector<TPlace> left = places("ABCDEFGH", 0, 15, 15, 7);
    ASSERT_EQ(left.size(), 8u);
    for (size_t i = 0; i < left.size(); ++i) {
        EXPECT_DOUBLE_EQ(left[i].x, 15 + 14.0 * i);
        EXPECT_DOUBLE_EQ(left[i].y, 15);
    }
    const std::vector<TPlace> centred = places("HELLO", 1, 400, 200, 10);
    ASSERT_EQ(centred.size(), 5u);
    EXPECT_DOUBLE_EQ(centred.front().x, 360);
    // Five cells 20 apart from 360 end at 440, mirroring the start around 400.
    EXPECT_DOUBLE_EQ(centred.back().x, 440);
}

TEST(TextLayout, SpacesLeaveGapsAndLineBreaksFollowTheirBytes) {
    struct TCase {
        const char* text;
        std::vector<TPlace> expected; // size 5 from (100, 50)
    };
    // In "AB\r\nC" the C lands at x 100, y 40, as after a lone carriage return. Each extra
    // carriage return drops another 10.
    const TCase cases[] = {
        {"A B", {{10, 100, 50}, {11, 120, 50}}},
        {"A\rB", {{10, 100, 50}, {11, 100, 40}}}, // next line, 2 size lower, at the start
        {"A\nB", {{10, 100, 50}, {11, 110, 50}}}, // a line feed does nothing
        {"AB\r\nC", {{10, 100, 50}, {11, 110, 50}, {12, 100, 40}}},
        {"A\r\rB", {{10, 100, 50}, {11, 100, 30}}},
    };
    for (const TCase& c : cases) {
        const std::vector<TPlace> got = places(c.text, 0, 100, 50, 5);
        ASSERT_EQ(got.size(), c.expected.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].glyph, c.expected[i].glyph) << c.text << " #" << i;
            EXPECT_DOUBLE_EQ(got[i].x, c.expected[i].x) << c.text << " #" << i;
            EXPECT_DOUBLE_EQ(got[i].y, c.expected[i].y) << c.text << " #" << i;
        }
    }
}

TEST(TextLayout, ACentredTextWithABreakAlignsByAllItsBytes) {
    // Four bytes count, so the first line starts 3 sizes left of x and so does the second.
    const std::vector<TPlace> got = places("AB\rC", 1, 400, 100, 10);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_DOUBLE_EQ(got[0].x, 370);
    EXPECT_DOUBLE_EQ(got[2].x, 370);
    EXPECT_DOUBLE_EQ(got[2].y, 80);
}

TEST(TextLayout, ScrollLinesFadeOverSixtyUnitsAtBothEdges) {
    const std::pair<double, double> cases[] = {
        {40, 0.0}, {70, 0.5}, {100, 1.0}, {200, 1.0}, {280, 1.0}, {310, 0.5}, {340, 0.0},
    };
    // The fade is linear over 60 units from each edge. y 70 is 30 above the bottom at 40, giving
    // 0.5, and y 310 is 30 below the top at 340.
    for (const auto& [y, alpha] : cases)
        EXPECT_NEAR(scroll_line_alpha(y, 340, 40), alpha, 1e-12) << "y " << y;
}
