// The PUZZLES page as a player meets it: P on the title, a pack, a puzzle played through the real
// tick to its goal, its stars kept, TRY AGAIN, and Escape back out level by level.
#include "app/game_kind.h"
#include "app/session.h"
#include "base/game_folders.h"
#include "core/puzzle_run.h"
#include "frontend/pages.h"
#include "frontend/puzzle_progress.h"
#include "frontend/puzzles_page.h"
#include "title_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The title fixture's SMALL set: 1 a single cube. A cube dropped where it enters fills the gap.
constexpr const char* pack_text = "pack Test Pack\n"
                                  "puzzle Middle Gap\nwell 3 3 8\nset SMALL\npieces 1 1 1\ngoal layers 1\n"
                                  "stars 1 2\nlayer 0\n###\n#.#\n###\n";

// The player folder becomes the scratch folder, so the progress file is written there. The pack
// goes into Puzzles as 01-test.txt.
struct PuzzlesPage : testing::Test {
    PuzzlesPage() : folder(scratch.path) {
        game_folders = {};
        game_folders.player = scratch.path.string();
        open_title_screen(scratch.path, 5, 5, 12, 2);
        fs::create_directory(scratch.path / "Puzzles");
        const std::string text = pack_text;
        write_bytes(scratch.path / "Puzzles" / "01-test.txt", std::vector<uint8_t>(text.begin(), text.end()));
    }
    // Clears the session and the folders, which are global, so no later test inherits them.
    ~PuzzlesPage() override {
        reset_session();
        game_folders = {};
    }

    // Space is held on even ticks and released on odd ones, with a cap of 2000 ticks.
    void drop_until_the_end() {
        for (int32_t tick = 0; tick < 2000 && game.game_in_progress; ++tick)
            run_tick(world, tick % 2 == 0 ? std::initializer_list<int>{scan_space} : std::initializer_list<int>{});
    }

    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
};

TEST_F(PuzzlesPage, APuzzleSolvedThroughTheTickKeepsItsStarsAndCanBeTriedAgain) {
    press(world, scan_p);
    ASSERT_EQ(page_up(), TPage::puzzles);
    // One puzzle at three stars at most gives 0 of 3 while nothing is solved.
    ASSERT_EQ(front.menu_item_count, 2); // the pack, BACK
    EXPECT_EQ(front.menu_items[0].text, "TEST PACK  0 OF 3 STARS");
    press(world, scan_enter);
    // The puzzle is shown numbered and in capitals; "-" marks it unsolved.
    EXPECT_EQ(front.menu_items[0].text, "1. MIDDLE GAP  -");
    press(world, scan_enter);
    ASSERT_TRUE(game.game_in_progress);
    EXPECT_EQ(game_kind(), TGameKind::puzzle);
    EXPECT_EQ(game.well_size_x, 3);

    drop_until_the_end();
    ASSERT_TRUE(front.game_over_screen);
    EXPECT_EQ(puzzle_run.outcome, puzzle_solved);
    EXPECT_FALSE(front.on_high_score_table);
    EXPECT_FALSE(fs::exists(scratch.path / "statistics")); // no game of the player's scores
    EXPECT_FALSE(fs::exists(scratch.path / "replays"));
    TPuzzleProgress progress;
    ASSERT_TRUE(read_puzzle_progress_file(progress));
    const TPuzzleRecord* record = find_puzzle_record(progress, "Test Pack", "Middle Gap");
    ASSERT_NE(record, nullptr);
    // One piece meets the three-star count of 1, so 3 stars are kept along with 1 piece.
    EXPECT_EQ(record->stars, 3);
    EXPECT_EQ(record->fewest_pieces, 1);
    // The game-over menu puts TRY AGAIN first.
    ASSERT_EQ(front.menu_items[0].text, "TRY AGAIN");

    front.menu_selection = 0;
    press(world, scan_enter);
    ASSERT_TRUE(game.game_in_progress);
    // The same puzzle starts over with a fresh record.
    EXPECT_EQ(puzzle_run.outcome, puzzle_running);
    EXPECT_FALSE(front.game_over_screen);

    press(world, scan_escape); // a puzzle is left for its pack, not paused
    EXPECT_FALSE(game.game_in_progress);
    EXPECT_FALSE(game.game_paused);
    ASSERT_EQ(page_up(), TPage::puzzles);
    // Leaving the puzzle clears its record.
    EXPECT_EQ(puzzle_run.outcome, puzzle_none);
    EXPECT_EQ(front.menu_items[0].text, "1. MIDDLE GAP  3 STARS");
    press(world, scan_escape);
    // The pack's count now holds the 3 stars just earned.
    EXPECT_EQ(front.menu_items[0].text, "TEST PACK  3 OF 3 STARS");
    press(world, scan_escape);
    EXPECT_EQ(page_up(), TPage::title_menu);
}

TEST_F(PuzzlesPage, APackThatCannotBeReadIsListedWithWhy) {
    const std::string bad = "pack Broken\npuzzle X\nwell 99 3 8\n";
    write_bytes(scratch.path / "Puzzles" / "02-broken.txt", std::vector<uint8_t>(bad.begin(), bad.end()));
    press(world, scan_p);
    ASSERT_EQ(front.menu_item_count, 3);
    // A pack that cannot be read is listed by its file name in capitals, without ".txt".
    EXPECT_EQ(front.menu_items[1].text, "02-BROKEN  - CANNOT BE READ");
    front.menu_selection = 1;
    press(world, scan_enter);
    // Entering it stays on the page and shows a note carrying the reader's error.
    EXPECT_EQ(page_up(), TPage::puzzles);
    EXPECT_NE(puzzles_page.note.find("line 3"), std::string::npos) << puzzles_page.note;
}

} // namespace
