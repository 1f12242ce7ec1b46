// The replays page: R on the title menu opens it, newest first; a row opens its replay, a file that
// cannot be shown says why, and Escape leads from the watching back to the page, then to the title.
#include "app/replay_folder.h"
#include "app/replay_viewer.h"
#include "app/replays_page.h"
#include "app/state_bytes.h"
#include "app/state_hash.h"
#include "base/game_folders.h"
#include "core/game_setup.h"
#include "frontend/replay_marks.h"
#include "title_fixture.h"
#include "frontend/pages.h"

#include <gtest/gtest.h>

namespace {

struct ReplaysPage : testing::Test {
    ReplaysPage() : folder(scratch.path) {
        setenv("TZ", "UTC", 1);
        game_folders = {};
        game_folders.player = scratch.path.string();
        open_title_screen(scratch.path, 5, 5, 12, 2);
        EXPECT_TRUE(start_new_game());
        TReplay replay;
        replay.start_state = state_bytes();
        replay.state_layout = current_state_layout;
        replay.hash_version = current_state_hash_version;
        replay.block_set = "SMALL";
        const std::vector<uint8_t> set = read_bytes(scratch.path / "Klocki" / "SMALL.zkloc");
        replay.block_set_crc = replay_crc32(set);
        replay.well_width = replay.well_depth = 5;
        replay.well_height = 12;
        replay.finished = true;
        TReplayTickWriter ticks;
        for (int32_t t = 0; t < replay_hash_interval; ++t) // no hash is due
            ticks.add({});
        replay.tick_count = ticks.count();
        replay.tick_bytes = ticks.bytes();
        std::string error;
        for (int64_t game = 0; game < 3; ++game) {
            replay.started_at = 1'797'129'611 + 3600 * game; // 2026-12-13 02:40:11 UTC, then hourly
            replay.score = 10 + game;
            EXPECT_NE(save_replay(replay, false, error), "") << error;
        }
        return_to_title();
    }
    ~ReplaysPage() override {
        close_replay_viewer();
        game_folders = {};
    }

    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
};

TEST_F(ReplaysPage, ListsNewestFirstWatchesAndLeavesBackToTheTitle) {
    const std::vector<TMenuItem> title_items = front.menu_items;
    run_tick(world, {scan_r});
    ASSERT_TRUE(page_up() == TPage::replays);
    ASSERT_EQ(front.menu_items.size(), 4u); // three rows and BACK
    EXPECT_EQ(front.menu_items[0].text,
              "2026-12-13 04:40  SMALL       5X5X12        0  0000012    0:01       -  GAME OVER");
    EXPECT_EQ(front.menu_items[2].text,
              "2026-12-13 02:40  SMALL       5X5X12        0  0000010    0:01       -  GAME OVER");
    EXPECT_EQ(replay_marks.page_note,
              "DATE              SET         WELL      LEVEL  SCORE    LENGTH  LAYERS  END");
    EXPECT_EQ(front.menu_items[3].text, "BACK");
    // Centred like the other pages' BACK.
    EXPECT_DOUBLE_EQ((front.menu_items[3].box_left + front.menu_items[3].box_right) / 2, 400);

    front.menu_selection = 1;
    press(world, scan_enter);
    open_chosen_replay();
    ASSERT_TRUE(replay_viewing());
    EXPECT_TRUE(game.game_in_progress);
    EXPECT_EQ(replay_viewer_length(), 60u);
    world.keys.set(scan_escape, true);
    process_watching_tick();
    EXPECT_FALSE(replay_viewing());
    EXPECT_TRUE(page_up() == TPage::replays);
    EXPECT_EQ(front.menu_items.size(), 4u);

    // The Escape that left the watching is no press on the page: the next one leaves it.
    run_tick(world, {scan_escape});
    EXPECT_TRUE(page_up() == TPage::replays);
    run_tick(world);
    press(world, scan_escape);
    EXPECT_FALSE(page_up() == TPage::replays);
    ASSERT_EQ(front.menu_items.size(), title_items.size());
    EXPECT_EQ(front.menu_items[0].text, title_items[0].text);
}

// The files claim scores of 10 to 12 and a finished game; played, each is a game of no score
// still running when the window closed.
TEST_F(ReplaysPage, AReplayWatchedToItsEndShowsThePlayedFiguresNotItsHeaders) {
    run_tick(world, {scan_r});
    const std::string header_row = front.menu_items[1].text;
    EXPECT_EQ(header_row, "2026-12-13 03:40  SMALL       5X5X12        0  0000011    0:01       -  GAME OVER");
    front.menu_selection = 1;
    press(world, scan_enter);
    open_chosen_replay();
    ASSERT_TRUE(replay_viewing());
    process_watching_tick(); // builds it through
    world.keys.set(scan_escape, true);
    process_watching_tick();
    ASSERT_TRUE(page_up() == TPage::replays);
    const std::string played_row =
        "2026-12-13 03:40  SMALL       5X5X12        1  0000000    0:01       -  CUT";
    EXPECT_EQ(front.menu_items[1].text, played_row);
    EXPECT_EQ(front.menu_items[0].text,
              "2026-12-13 04:40  SMALL       5X5X12        0  0000012    0:01       -  GAME OVER")
        << "the others are not played yet";
    world.keys.set(scan_escape, false);
    run_tick(world);
    press(world, scan_escape);
    run_tick(world, {scan_r});
    ASSERT_TRUE(page_up() == TPage::replays);
    EXPECT_EQ(front.menu_items[1].text, played_row) << "listed again";
}

// The length as minutes and seconds, the layers when the file says, and how the game ended.
TEST(ReplayRow, ShowsLengthLayersAndEnding) {
    setenv("TZ", "UTC", 1);
    struct TCase {
        uint64_t ticks;
        int64_t layers;
        TReplayEnding ending;
        bool finished;
        const char* tail;
    };
    const TCase cases[] = {
        {100, -1, TReplayEnding::game_over, true, "    0:01       -  GAME OVER"},
        {111882, 142, TReplayEnding::quit, true, "   31:04     142  QUIT"},
        {36000, 7, TReplayEnding::cut, false, "   10:00       7  CUT"},
        {600, 0, TReplayEnding::game_over, false, "    0:10       0  CUT"}, // a file that says only it was cut
        {6000000, 12345, TReplayEnding::game_over, true, "  1666:40   12345  GAME OVER"},
    };
    for (const TCase& c : cases) {
        TReplay replay;
        replay.started_at = 1'797'129'611;
        replay.block_set = "BASIC";
        replay.well_width = replay.well_depth = 15;
        replay.well_height = 20;
        replay.score = 4321;
        replay.tick_count = c.ticks;
        replay.layers = c.layers;
        replay.ending = c.ending;
        replay.finished = c.finished;
        EXPECT_EQ(replay_row_text(replay), std::string("2026-12-13 02:40  BASIC       15X15X20      0  0004321") + c.tail);
    }
}

TEST_F(ReplaysPage, AFileThatCannotBeShownSaysWhy) {
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path / "replays"))
        write_bytes(entry.path(), {'Q', 'R', 'P', 'L', 1, 0});
    run_tick(world, {scan_r});
    press(world, scan_enter);
    open_chosen_replay();
    EXPECT_FALSE(replay_viewing());
    EXPECT_TRUE(replay_marks.page_note.starts_with("CANNOT SHOW IT: truncated or corrupt"))
        << replay_marks.page_note;
}

TEST_F(ReplaysPage, OpensOnlyFromTheTitleMenu) {
    front.options_shown = true;
    build_title_menu(true);
    run_tick(world, {scan_r});
    EXPECT_FALSE(page_up() == TPage::replays);
}

} // namespace
