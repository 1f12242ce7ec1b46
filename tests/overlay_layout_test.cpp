/*
 * Checks the overlay's pure layout helpers against tables of inputs and expected outputs: the
 * message animations and backing band, which count ticks down from 150, the pause spot's hit test,
 * the name cursor's blink, and the summary, figure, footer and hint texts. Widths are checked
 * against an 800-unit screen where a character of size s takes 2*s units.
 */
#include "frontend/mouse.h"
#include "render/blinks.h"
#include "render/overlay_layout.h"
#include "render/text_layout.h"

#include <gtest/gtest.h>

#include <string>

// The message fades and shrinks in over the first 20 ticks: at 135, 15 of those 20 have passed, so
// alpha is 0.75 and the size is 8 - 1.5 = 6.5. It grows and fades out over the last 40 ticks: at
// 20, alpha is 20/40 = 0.5 and the size is 6 + 3 * 0.5 = 7.5.
TEST(OverlayLayout, UpperMessageZoomsInStaysAndZoomsOut) {
    struct TCase {
        int32_t ticks;
        double alpha, size;
    };
    const TCase cases[] = {
        {150, 0.0, 8.0}, {135, 0.75, 6.5}, {130, 1.0, 6.0}, {129, 1.0, 6.0},
        {100, 1.0, 6.0}, {40, 1.0, 6.0},   {20, 0.5, 7.5},  {0, 0.0, 9.0},
    };
    for (const TCase& c : cases) {
        const TMessageLook look = message_zoom(c.ticks);
        EXPECT_DOUBLE_EQ(look.alpha, c.alpha) << c.ticks;
        EXPECT_DOUBLE_EQ(look.size, c.size) << c.ticks;
    }
}

// The size drops by 0.2 a tick from 10 at 150 to 6 at 130. At 50 the message is half faded.
TEST(OverlayLayout, LowerMessageShrinksThenFades) {
    struct TCase {
        int32_t ticks;
        double alpha, size;
    };
    const TCase cases[] = {
        {150, 1.0, 10.0}, {140, 1.0, 8.0}, {130, 1.0, 6.0}, {100, 1.0, 6.0}, {50, 0.5, 6.0}};
    for (const TCase& c : cases) {
        const TMessageLook look = message_low_look(c.ticks);
        EXPECT_DOUBLE_EQ(look.alpha, c.alpha) << c.ticks;
        EXPECT_DOUBLE_EQ(look.size, c.size) << c.ticks;
    }
}

TEST(OverlayLayout, MessageBandDarkensOverTheFirstTwentyFiveTicks) {
    // The band reaches its full alpha over 25 ticks: at 140, 10 of 25 ticks give 0.4 * 10/25 =
    // 0.16, and with a full alpha of 0.5 they give 0.2.
    const std::pair<int32_t, double> cases[] = {{150, 0.0}, {140, 0.16}, {125, 0.4}, {124, 0.4}, {1, 0.4}};
    for (const auto& [ticks, alpha] : cases)
        EXPECT_NEAR(message_band_alpha(ticks, 0.4), alpha, 1e-12) << ticks;
    EXPECT_NEAR(message_band_alpha(140, 0.5), 0.2, 1e-12);
}

TEST(OverlayLayout, MenuSpotCoversItsEdgesOnly) {
    struct TCase {
        int32_t x, y;
        bool on;
    };
    // The spot spans x 5 to 60 and y 10 to 20, both edges included.
    const TCase cases[] = {{60, 20, true}, {61, 20, false}, {5, 10, true}, {4, 10, false},
                           {30, 9, false}, {30, 21, false}, {30, 15, true}};
    for (const TCase& c : cases)
        EXPECT_EQ(pointer_on_pause_spot(c.x, c.y), c.on) << c.x << ", " << c.y;
}

TEST(OverlayLayout, NameCursorBlinksEveryTenTicks) {
    // The cursor shows while tick / 10 is even: 1234 / 10 = 123 is odd, so it is blank.
    const std::pair<int32_t, const char*> cases[] = {{0, "ADA_"},  {9, "ADA_"},  {10, "ADA "},
                                                     {19, "ADA "}, {20, "ADA_"}, {1234, "ADA "}};
    for (const auto& [tick, line] : cases)
        EXPECT_EQ(name_entry_line("ADA", name_cursor_shown(tick, false)), line) << tick;
}

TEST(OverlayLayout, GameSummaryFitsBetweenTheGameOverTexts) {
    EXPECT_EQ(game_summary_line(12345, 7, 89), "SCORE: 12345   LEVEL: 7   LINES: 89");
    // The largest score still fits the screen at size 6 (12 units a character).
    EXPECT_LE(game_summary_line(INT64_MAX, 999, 99999).size() * 12, 800u);
}

TEST(OverlayLayout, GameFiguresReadAsTheyCameAndFitTheScreen) {
    TGameFigures figures;
    // 7500 ticks show as 2:05, i.e. 125 seconds at 60 ticks a second.
    figures.ticks_played = 60 * 125;
    figures.pieces_placed = 77;
    figures.clears_by_size = {9, 3, 1, 2};
    figures.bombs = 2;
    figures.bonus_events = 5;
    const std::array<std::string, 3> lines = game_figure_lines(figures);
    // 77 pieces over 125/60 minutes is 36.96, which shows as 36.9, so the figure is cut rather
    // than rounded.
    EXPECT_EQ(lines[0], "TIME: 2:05   PIECES: 77   PIECES A MINUTE: 36.9");
    EXPECT_EQ(lines[1], "LAYERS AT ONCE  1: 9   2: 3   3: 1   4+: 2");
    EXPECT_EQ(lines[2], "BOMBS: 2   BONUS EVENTS: 5");
    figures = {};
    // With no ticks played the rate still reads 0.0.
    EXPECT_EQ(game_figure_lines(figures)[0], "TIME: 0:00   PIECES: 0   PIECES A MINUTE: 0.0");
    figures.ticks_played = int64_t{1} << 40;
    figures.pieces_placed = figures.bombs = figures.bonus_events = 1 << 30;
    figures.clears_by_size = {1 << 30, 1 << 30, 1 << 30, 1 << 30};
    for (const std::string& line : game_figure_lines(figures))
        EXPECT_LE(line.size() * 2 * figure_text_size, 800u) << line;
}

TEST(OverlayLayout, FooterIsOneLineOfCapitalsThatFitsTheScreenAtSizeFive) {
    const std::string footer = footer_text;
    EXPECT_NE(footer.find("2026"), std::string::npos);
    const size_t open = footer.find('(');
    ASSERT_NE(open, std::string::npos);
    EXPECT_EQ(footer.back(), ')');
    EXPECT_GT(footer.size() - open, 5u); // a web address between the parentheses
    for (const char c : footer) {
        EXPECT_FALSE(c >= 'a' && c <= 'z') << footer;
        EXPECT_TRUE(c == ' ' || glyph_of(static_cast<uint8_t>(c)) != no_glyph) << "no glyph for " << c;
    }
    const double size = 5;
    // Text placed at centre 400 has cells that reach one size unit to either side of each
    // character's x.
    EXPECT_GE(text_start_x(1, 400, size, footer.size()) - size, 0); // the first cell's left edge
    EXPECT_LE(400 + size * (footer.size() - 1) + size, 800);        // the last cell's right edge
}

// The 4:3 frame is the narrowest screen: the hint keeps a character's width from the screen's
// edge and from the footer on its line, and every character has a glyph.
TEST(OverlayLayout, ControlsHintFitsLeftOfTheFooter) {
    const double size = 5;
    const std::string hint = controls_hint_text, footer = footer_text;
    // The first cell's left edge lies one size unit left of the hint's start x.
    const double hint_left = controls_hint_x - size;
    const double hint_right = hint_left + 2 * size * static_cast<double>(hint.size());
    const double footer_left = text_start_x(1, 400, size, footer.size()) - size;
    EXPECT_GE(hint_left, 0);
    // Keeps at least one full character width (10 units at size 5) between the hint and the
    // footer.
    EXPECT_GE(footer_left - hint_right, 2 * size);
    for (const char c : hint)
        EXPECT_TRUE(c == ' ' || glyph_of(static_cast<uint8_t>(c)) != no_glyph) << "no glyph for " << c;
}

TEST(OverlayLayout, RaceLeadAlwaysCarriesItsSign) {
    const struct {
        int64_t lead;
        const char* text;
    } cases[] = {{120, "+120"}, {-45, "-45"}, {0, "+0"}, {-9'999'999, "-9999999"}};
    for (const auto& c : cases)
        EXPECT_EQ(race_lead_text(c.lead), c.text);
}
