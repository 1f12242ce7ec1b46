/*
 * Checks smaller pieces of the game window: the command-line options it accepts, the scaling of
 * mouse positions from window points to drawing-surface pixels, the naming and failure reporting
 * of screenshots, and the wrapping of message box text. The screenshot tests run with a scratch
 * folder as the current folder. They also change the global game and message_lines state and the
 * message box handler, which the failure test puts back at its end.
 */
#include "base/message_box.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "shell/mouse_feed.h"
#include "shell/screenshot.h"
#include "shell/sdl_message_box.h"
#include "shell/shell_options.h"
#include "test_support.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(ShellOptions, ReadsTheFrameRateAndVsync) {
    struct TCase {
        std::vector<std::string> arguments;
        std::optional<int32_t> max_fps;
        bool vsync;
    };
    // Options not given keep their defaults: no frame cap, and vsync on. A value is accepted
    // either as the next argument or after an equals sign.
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
    EXPECT_EQ(parse_shell_arguments({"--replay", "a b.qrp"}).options.replay_path, "a b.qrp");
}

TEST(ShellOptions, RefusesWhatItCannotUse) {
    // A missing or unparsable value, a frame cap outside 0..1000, and any option or bare argument
    // the window does not take each leave error non-empty.
    const std::vector<std::vector<std::string>> refused = {
        {"--max-fps"},      {"--max-fps", "-1"}, {"--max-fps", "1001"}, {"--max-fps", "60fps"},
        {"--vsync", "yes"}, {"--fullscreen"},    {"game.kfg"},          {"--replay"},
    };
    for (const std::vector<std::string>& arguments : refused)
        EXPECT_NE(parse_shell_arguments(arguments).error, "") << arguments[0];
}

TEST(MouseFeed, PointsBecomePixelsOfTheDrawingSurface) {
    // The position is scaled by pixels over points: 400 * 1600 / 800 gives 800, and 799 * 2 gives
    // 1598.
    EXPECT_EQ(points_to_pixels(400, 800, 800), 400);
    EXPECT_EQ(points_to_pixels(400, 800, 1600), 800); // a window at twice the density
    EXPECT_EQ(points_to_pixels(799, 800, 1600), 1598);
    EXPECT_EQ(points_to_pixels(10, 0, 0), 10); // minimised: no size to scale by
}

struct Screenshots : testing::Test {
    // TZ is set to UTC so the time in screenshot names does not depend on the machine. The scratch
    // folder becomes the current folder, so the relative screenshots/ folder is made inside it.
    Screenshots() {
        setenv("TZ", "UTC", 1);
        tzset();
        std::filesystem::current_path(dir.path);
    }
    ~Screenshots() override { std::filesystem::current_path(start); }
    // Members are set before the constructor body runs, so start holds the folder the test began
    // in and the destructor can return there.
    std::filesystem::path start = std::filesystem::current_path();
    TScratchDir dir;
};

TEST_F(Screenshots, NamedAfterTheTimeAndNeverOverwritten) {
    const std::time_t when = 1'700'000'000; // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(screenshot_path(when), "screenshots/quadrelon-20231114-221320.png");
    std::filesystem::create_directory("screenshots");
    std::ofstream("screenshots/quadrelon-20231114-221320.png") << "x";
    // When a file of that name exists, -2 is appended, then -3, so no earlier shot is overwritten.
    EXPECT_EQ(screenshot_path(when), "screenshots/quadrelon-20231114-221320-2.png");
    std::ofstream("screenshots/quadrelon-20231114-221320-2.png") << "x";
    EXPECT_EQ(screenshot_path(when), "screenshots/quadrelon-20231114-221320-3.png");
}

// A folder that cannot be made: the line on the screen at once, the box naming the file and the
// reason once no game is being played (it would hold the game up).
TEST_F(Screenshots, AShotThatCannotBeSavedIsToldWithoutHoldingUpTheGame) {
    std::vector<std::string> boxes;
    set_message_box_handler([&boxes](const std::string& caption, const std::string& text, TBoxIcon) {
        boxes.push_back(caption + ": " + text);
    });
    // A plain file named screenshots keeps the folder from being made, so the save fails with the
    // reason the expected text names.
    std::ofstream("screenshots") << "a file where the folder should be";
    game.game_in_progress = true;
    game.game_paused = false;
    save_screenshot(64, 48);
    EXPECT_EQ(message_lines.message_low_text, "SCREENSHOT NOT SAVED");
    tell_screenshot_failure();
    // While a game runs unpaused, the failure is not put up in a box. Pausing lets the box
    // through, and a later call adds none.
    EXPECT_TRUE(boxes.empty());
    game.game_paused = true;
    tell_screenshot_failure();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, boxes[0].find("quadrelon-")), "Screenshot: screenshots/");
    EXPECT_NE(boxes[0].find(".png could not be written (Not a directory). The screenshot is not saved; make its "
                            "folder writable or free some disk space."),
              std::string::npos)
        << boxes[0];
    tell_screenshot_failure();
    EXPECT_EQ(boxes.size(), 1u) << "told once";
    // game is shared by every test in the program, so it is reset for those that follow.
    game = {};
    set_message_box_handler(nullptr);
}

} // namespace

TEST(BoxText, LongLinesBreakAtSpacesOnly) {
    std::string words;
    for (int word = 0; word < 40; ++word)
        words += "word" + std::to_string(word) + " ";
    const std::string long_word(120, 'x');
    for (const std::string& text :
         {std::string("Short\nand short"), "Text\n" + words, "Text\r\n" + long_word + " " + words}) {
        SCOPED_TRACE(text);
        // Wrapping only turns spaces into newlines, so the result must keep the length and every
        // other byte of the text. A word longer than box_line_width stands alone on its line.
        const std::string box = wrap_box_text(text);
        ASSERT_EQ(box.size(), text.size());
        for (size_t at = 0; at < text.size(); ++at)
            EXPECT_TRUE(box[at] == text[at] || (text[at] == ' ' && box[at] == '\n')) << at;
        std::istringstream lines(box);
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(line == long_word || line.size() <= box_line_width) << line;
    }
    EXPECT_EQ(wrap_box_text("Short\nand short"), "Short\nand short");
}
