/*
 * Checks choose_display_mode, which returns the index of the offered mode to switch to, or none.
 * Only offers with the wanted width, height and depth qualify. Among them the wanted refresh wins,
 * else the nearest refresh, with the higher one taken on a tie. A refresh of 0 counts as unknown
 * and loses to any known rate unless it is what was asked for.
 */
#include "shell/mode_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayModeChoice, ExactElseNearestRefreshOfTheSameSizeAndDepth) {
    const TDisplayModeOffer wanted{1920, 1080, 32, 75};
    struct TCase {
        const char* what;
        std::vector<TDisplayModeOffer> offered;
        std::optional<size_t> chosen;
    };
    // In the "as near" cases 70 and 80 are both 5 from 75, and 80 wins in either order, so the
    // choice does not depend on the order of the list.
    const TCase cases[] = {
        {"exact among others", {{1920, 1080, 32, 60}, {1920, 1080, 32, 75}, {1920, 1080, 32, 144}}, 1},
        {"other rate: the nearest", {{1920, 1080, 32, 144}, {1920, 1080, 32, 60}, {1920, 1080, 32, 100}}, 1},
        {"other size and depth never", {{1280, 1024, 32, 75}, {1920, 1080, 16, 75}, {1920, 1080, 32, 50}}, 2},
        {"as near: the higher", {{1920, 1080, 32, 70}, {1920, 1080, 32, 80}}, 1},
        {"as near: the higher, listed first", {{1920, 1080, 32, 80}, {1920, 1080, 32, 70}}, 0},
        {"a known rate over an unknown", {{1920, 1080, 32, 0}, {1920, 1080, 32, 144}}, 1},
        {"only an unknown rate", {{1280, 1024, 32, 75}, {1920, 1080, 32, 0}}, 1},
        {"other depth only", {{1920, 1080, 16, 75}, {1920, 1080, 24, 75}}, std::nullopt},
        {"other size only", {{1920, 1200, 32, 75}, {1080, 1920, 32, 75}}, std::nullopt},
        {"no modes", {}, std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(choose_display_mode(c.offered, wanted), c.chosen) << c.what;
}

// A setting of refresh 0 asks for the display's unknown rate: that mode exactly, else the lowest.
TEST(DisplayModeChoice, RefreshZeroIsExactOnlyForAnUnknownRate) {
    const TDisplayModeOffer wanted{1024, 768, 32, 0};
    EXPECT_EQ(choose_display_mode({{1024, 768, 32, 60}, {1024, 768, 32, 0}}, wanted), 1u);
    EXPECT_EQ(choose_display_mode({{1024, 768, 32, 75}, {1024, 768, 32, 60}}, wanted), 1u);
}

} // namespace
