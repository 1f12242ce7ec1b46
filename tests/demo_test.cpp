// The demo of the idle title: it starts after the idle delay counted in ticks, the bot plays it
// through the player input record, and one key brings back the title exactly as it was, with
// nothing recorded, scored or saved.
#include "app/demo.h"
#include "app/game_kind.h"
#include "app/lesson_page.h"
#include "app/session.h"
#include "app/state_bytes.h"
#include "base/game_folders.h"
#include "base/random.h"
#include "config/ini_settings.h"
#include "core/pieces.h"
#include "frontend/bot_marks.h"
#include "frontend/how_to_play.h"
#include "frontend/statistics_page.h"
#include "title_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr int32_t ticks_a_second = 60;

struct Demo : testing::Test {
    Demo() : folder(scratch.path) {
        game_folders = {};
        game_folders.player = scratch.path.string();
        open_title();
    }
    ~Demo() override { game_folders = {}; }

    // The title with the options page open and its third item chosen.
    void open_title() {
        reset_session();
        fix_clock_seed(1); // the title's own draws repeat, so two runs can be compared
        open_title_screen(scratch.path, 5, 5, 12, 2);
        for (int32_t item = 0; item < 9; ++item)
            press(world, scan_down);
        press(world, scan_enter); // OPTIONS
        press(world, scan_down);
        press(world, scan_down);
    }

    void idle(int32_t ticks) {
        for (int32_t tick = 0; tick < ticks; ++tick)
            run_tick(world);
    }

    // Everything the player keeps: the replays folder, the high scores and both settings files.
    std::vector<std::string> kept_files() const {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(scratch.path))
            if (entry.is_regular_file())
                files.push_back(entry.path().string() + " " + std::to_string(entry.file_size()));
        std::sort(files.begin(), files.end());
        return files;
    }

    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
};

TEST_F(Demo, StartsWhenTheTitleHasBeenIdleForTheDelay) {
    const struct {
        const char* ini;
        int32_t seconds;
    } cases[] = {{"", 30}, {"demo_after_seconds = 5\n", 5}};
    for (const auto& c : cases) {
        write_bytes(scratch.path / ini_file_name, std::vector<uint8_t>(c.ini, c.ini + std::strlen(c.ini)));
        open_title();
        load_ini_settings(session.ini_file);
        // The tick that let go of the last key was the first idle one.
        idle(c.seconds * ticks_a_second - 2);
        EXPECT_FALSE(demo_running() || game.game_in_progress) << c.seconds;
        idle(1);
        EXPECT_TRUE(demo_running() && game.game_in_progress && game_kind() == TGameKind::demo) << c.seconds;
    }
}

TEST_F(Demo, NeverStartsWithADelayOfZeroNorWhileAKeyIsHeld) {
    ini_settings.demo_after_seconds = 0;
    idle(100 * ticks_a_second);
    EXPECT_FALSE(demo_running());
    ini_settings.demo_after_seconds = 1;
    world.keys.set(scan_left_shift, true);
    for (int32_t tick = 0; tick < 5 * ticks_a_second; ++tick)
        process_tick();
    EXPECT_FALSE(demo_running());
    world.keys.release_all();
    idle(ticks_a_second + 1);
    EXPECT_TRUE(demo_running());
}

TEST_F(Demo, NeverStartsOverAPageThePlayerReads) {
    const struct {
        const char* page;
        void (*open)();
    } pages[] = {
        {"how to play", open_how_to_play},
        {"lesson", [] { open_lesson_page(""); }},
        {"statistics", open_statistics_page},
    };
    for (const auto& p : pages) {
        reset_session();
        open_title_screen(scratch.path, 5, 5, 12, 2);
        p.open();
        idle(31 * ticks_a_second);
        EXPECT_FALSE(demo_running()) << p.page;
    }
}

TEST_F(Demo, TheBotPlaysItWithThePlayersWell) {
    settings.well_width = 4;
    idle(30 * ticks_a_second);
    ASSERT_TRUE(demo_running());
    EXPECT_EQ(game.well_size_x, 4);
    const int64_t first = game.falling_pieces;
    idle(20 * ticks_a_second);
    // Left alone, a piece falls a layer a second: the bot moves and drops the pieces itself.
    EXPECT_GE(game.falling_pieces - first, 10);
    EXPECT_GT(game.layers_cleared, 0);
    EXPECT_TRUE(demo_running());
}

// The same title left as long without a demo is the state a key brings back; the key does
// nothing on it, and no file changed.
TEST_F(Demo, OneKeyBringsBackTheTitleAsItWasAndChangesNoFile) {
    const int32_t idle_ticks = 30 * ticks_a_second - 1;
    ini_settings.demo_after_seconds = 0;
    idle(idle_ticks);
    const std::vector<uint8_t> title = state_bytes();
    const std::vector<std::string> files = kept_files();

    open_title();
    idle(idle_ticks);
    ASSERT_TRUE(demo_running());
    idle(20 * ticks_a_second);
    ASSERT_TRUE(demo_running() && game.game_in_progress);
    run_tick(world, {scan_enter});
    EXPECT_FALSE(demo_running() || game_kind() == TGameKind::demo);
    EXPECT_EQ(state_bytes(), title);
    const int32_t selection = front.menu_selection;
    run_tick(world, {scan_enter});
    idle(2);
    EXPECT_FALSE(game.game_in_progress);
    EXPECT_TRUE(front.options_shown);
    EXPECT_EQ(front.menu_selection, selection);
    EXPECT_EQ(kept_files(), files);
    EXPECT_FALSE(fs::exists(scratch.path / "replays"));
}

TEST_F(Demo, AClickOrClosingTheWindowEndsIt) {
    idle(30 * ticks_a_second);
    ASSERT_TRUE(demo_running());
    front.mouse_left_clicked = true;
    idle(1);
    EXPECT_FALSE(demo_running() || game.game_in_progress);
    EXPECT_TRUE(front.options_shown);

    idle(30 * ticks_a_second);
    ASSERT_TRUE(demo_running());
    close_session(); // the window closes during a demo: the title's settings are saved, no game
    EXPECT_FALSE(demo_running() || game.game_in_progress);
    EXPECT_FALSE(fs::exists(scratch.path / "replays"));
}

} // namespace
