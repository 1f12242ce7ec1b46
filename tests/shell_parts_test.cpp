#include "shell/mouse_feed.h"
#include "shell/screenshot.h"
#include "shell/shell_options.h"
#include "test_support.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(ShellOptions, ReadsTheFrameRateAndVsync) {
    struct TCase {
        std::vector<std::string> arguments;
        std::optional<int32_t> max_fps;
        bool vsync;
    };
    const TCase cases[] = {
        {{}, std::nullopt, true},
        {{"--max-fps", "0"}, 0, true},
        {{"--max-fps=144", "--vsync", "off"}, 144, false},
        {{"--vsync=on", "--max-fps", "1000"}, 1000, true},
    };
    for (const TCase& c : cases) {
        const TShellArguments parsed = parse_shell_arguments(c.arguments);
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.max_fps, c.max_fps);
        EXPECT_EQ(parsed.options.vsync, c.vsync);
    }
    EXPECT_TRUE(parse_shell_arguments({"--help"}).options.help);
}

TEST(ShellOptions, RefusesWhatItCannotUse) {
    const std::vector<std::vector<std::string>> refused = {
        {"--max-fps"},      {"--max-fps", "-1"}, {"--max-fps", "1001"}, {"--max-fps", "60fps"},
        {"--vsync", "yes"}, {"--fullscreen"},    {"game.kfg"},
    };
    for (const std::vector<std::string>& arguments : refused)
        EXPECT_NE(parse_shell_arguments(arguments).error, "") << arguments[0];
}

TEST(MouseFeed, PointsBecomePixelsOfTheDrawingSurface) {
    EXPECT_EQ(points_to_pixels(400, 800, 800), 400);
    EXPECT_EQ(points_to_pixels(400, 800, 1600), 800); // a window at twice the density
    EXPECT_EQ(points_to_pixels(799, 800, 1600), 1598);
    EXPECT_EQ(points_to_pixels(10, 0, 0), 10); // minimised: no size to scale by
}

struct Screenshots : testing::Test {
    Screenshots() {
        setenv("TZ", "UTC", 1);
        tzset();
        std::filesystem::current_path(dir.path);
    }
    ~Screenshots() override { std::filesystem::current_path(start); }
    std::filesystem::path start = std::filesystem::current_path();
    TScratchDir dir;
};

TEST_F(Screenshots, NamedAfterTheTimeAndNeverOverwritten) {
    const std::time_t when = 1'700'000'000; // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(screenshot_path(when), "screenshots/quadrelon-20231114-221320.png");
    std::filesystem::create_directory("screenshots");
    std::ofstream("screenshots/quadrelon-20231114-221320.png") << "x";
    EXPECT_EQ(screenshot_path(when), "screenshots/quadrelon-20231114-221320-2.png");
    std::ofstream("screenshots/quadrelon-20231114-221320-2.png") << "x";
    EXPECT_EQ(screenshot_path(when), "screenshots/quadrelon-20231114-221320-3.png");
}

} // namespace
