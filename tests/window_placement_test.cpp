// A window place remembered in Quadrelon.ini that no display can show is brought onto one.
#include "shell/window_placement.h"

#include <gtest/gtest.h>

namespace {

// A request with neither axis centred, on display 0 unless another index is given.
TWindowAsked at(int32_t x, int32_t y, int32_t width, int32_t height, int32_t display = 0) {
    return {{x, y, width, height}, false, false, display};
}

// Expected places keep the window on the nearest display and inside it: 2304 = 1024 + 1920 - 640
// and 600 = 1080 - 480 on the second display, and 288 = 768 - 480 on the first.
TEST(WindowPlacement, APlaceNoDisplayShowsComesOntoTheNearestCappedToIt) {
    // Two displays side by side: 1024 x 768, then 1920 x 1080 to its right.
    const std::vector<TScreenRect> displays = {{0, 0, 1024, 768}, {1024, 0, 1920, 1080}};
    struct TCase {
        const char* name;
        TWindowAsked asked;
        TWindowAsked expected;
        bool noted;
    };
    // A centred request larger than every display is cut to display 0's size, 1024 x 768, and
    // stays centred.
    TWindowAsked centred_huge = at(0, 0, 16384, 16384);
    centred_huge.centered_x = centred_huge.centered_y = true;
    TWindowAsked centred_capped = centred_huge;
    centred_capped.rect.width = 1024;
    centred_capped.rect.height = 768;
    // Cases whose place stays unchanged must carry no note; every moved or shrunk window must
    // carry one.
    const TCase cases[] = {
        {"on the first display", at(100, 50, 640, 480), at(100, 50, 640, 480), false},
        {"across both displays", at(800, 50, 640, 480), at(800, 50, 640, 480), false},
        {"half off the bottom, still grabbable", at(100, 700, 640, 480), at(100, 700, 640, 480), false},
        {"on the second display", at(2000, 100, 800, 600, 1), at(2000, 100, 800, 600, 1), false},
        {"far right and down", at(16384, 16384, 640, 480), at(2304, 600, 640, 480, 1), true},
        {"a sliver of the second display shown", at(1000, 1050, 640, 480), at(1024, 600, 640, 480, 1), true},
        {"below the first display only", at(100, 2000, 640, 480), at(100, 288, 640, 480), true},
        {"too large, placed", at(16384, 16384, 16384, 16384), at(1024, 0, 1920, 1080, 1), true},
        {"too large, centred", centred_huge, centred_capped, true},
        {"too large on a shown place", at(10, 10, 3000, 500), at(0, 10, 1024, 500), true},
    };
    for (const TCase& c : cases) {
        const TWindowFit fit = fit_window_to_displays(c.asked, displays);
        const TScreenRect& got = fit.place.rect;
        const TScreenRect& want = c.expected.rect;
        EXPECT_EQ(fit.place.display, c.expected.display) << c.name;
        EXPECT_EQ(fit.place.centered_x, c.expected.centered_x) << c.name;
        // A centred axis has no coordinate of its own to compare, so only its size is checked.
        if (!c.expected.centered_x) {
            EXPECT_EQ(got.x, want.x) << c.name;
        }
        if (!c.expected.centered_y) {
            EXPECT_EQ(got.y, want.y) << c.name;
        }
        EXPECT_EQ(got.width, want.width) << c.name;
        EXPECT_EQ(got.height, want.height) << c.name;
        EXPECT_EQ(!fit.note.empty(), c.noted) << c.name << ": " << fit.note;
        // The note must fit on one line.
        EXPECT_EQ(fit.note.find('\n'), std::string::npos) << c.name;
    }
}

TEST(WindowPlacement, TheNoteSaysWhatWasAskedAndWhereTheWindowOpens) {
    // The window moves to the far corner of the only display: 384 = 1024 - 640 and 288 = 768 -
    // 480.
    const TWindowFit fit = fit_window_to_displays(at(16384, 16384, 640, 480), {{0, 0, 1024, 768}});
    EXPECT_EQ(fit.note, "no display shows the window of 640 x 480 at 16384,16384 in Quadrelon.ini; it opens "
                        "640 x 480 at 384,288 on display 0");
}

TEST(WindowPlacement, AnUnknownDisplayChangesNothing) {
    // Display 3 does not exist among one display, so the request passes through unchanged and
    // without a note.
    const TWindowAsked asked = at(16384, 16384, 640, 480, 3);
    const TWindowFit fit = fit_window_to_displays(asked, {{0, 0, 1024, 768}});
    EXPECT_EQ(fit.place.rect.x, 16384);
    EXPECT_EQ(fit.note, "");
}

// A first window: the largest 4:3 size inside 80 % of the display, whatever the display's shape.
TEST(WindowPlacement, AFirstWindowIsTheLargest4By3SizeIn80PercentOfTheDisplay) {
    // Expected sizes are whole multiples of 4 x 3 within 80 %: 1024 x 768 allows 819.2 x 614.4,
    // giving 204 steps, so 816 x 612. The 200 x 100 display still gets 320 x 240, and the
    // display's offset does not change the size.
    struct TCase {
        TScreenRect display;
        int32_t width, height;
    } cases[] = {
        {{0, 0, 1920, 1080}, 1152, 864}, {{0, 0, 2560, 1440}, 1536, 1152}, {{0, 0, 3840, 2160}, 2304, 1728},
        {{0, 0, 1024, 768}, 816, 612},   {{0, 0, 1280, 1024}, 1024, 768},  {{0, 0, 1080, 1920}, 864, 648},
        {{0, 0, 2560, 1080}, 1152, 864}, {{1920, 0, 1000, 750}, 800, 600}, {{0, 0, 200, 100}, 320, 240},
    };
    for (const TCase& c : cases) {
        const TScreenRect size = first_window_size(c.display);
        EXPECT_EQ(size.width, c.width) << c.display.width << "x" << c.display.height;
        EXPECT_EQ(size.height, c.height) << c.display.width << "x" << c.display.height;
    }
}

} // namespace
