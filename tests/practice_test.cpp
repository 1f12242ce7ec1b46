// Taking over a replay: the practice game goes on from the replay's state exactly, never touches
// the high-score file, is saved as a practice replay that plays back, and undoes its pieces.
#include "app/practice.h"
#include "bot/bot.h"
#include "frontend/bot_marks.h"
#include "app/replay_player.h"
#include "app/replay_viewer.h"
#include "app/state_bytes.h"
#include "app/state_hash.h"
#include "base/game_folders.h"
#include "base/random.h"
#include "core/game_setup.h"
#include "core/pieces.h"
#include "frontend/controls_page.h"
#include "frontend/pause_menu.h"
#include "title_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Drops a piece every 30 ticks, moving every other one aside first: a 5 x 5 x 12 well fills up
// in a few hundred ticks.
int keys_of_tick(int32_t tick) {
    if (tick % 30 == 10 && tick % 60 != 10) return scan_left;
    if (tick % 30 == 20) return scan_space;
    return 0;
}

void run_scripted_tick(TTestWorld& world, int32_t tick) {
    world.keys.release_all();
    if (const int key = keys_of_tick(tick)) world.keys.set(key, true);
    process_tick();
}

struct Practice : testing::Test {
    Practice() : folder(scratch.path) {
        game_folders = {};
        game_folders.player = scratch.path.string();
        open_title_screen(scratch.path, 5, 5, 12, 2);
    }
    ~Practice() override { game_folders = {}; }

    // A whole game played with the keys above; the state hash after each tick after the first,
    // whose end the replay starts from.
    std::vector<uint64_t> play_original() {
        EXPECT_TRUE(start_new_game());
        run_scripted_tick(world, 0);
        std::vector<uint64_t> hashes;
        for (int32_t tick = 1; game.game_in_progress && tick < 5000; ++tick) {
            run_scripted_tick(world, tick);
            hashes.push_back(state_hash());
        }
        EXPECT_FALSE(game.game_in_progress);
        return hashes;
    }

    std::vector<fs::path> replay_files() {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(scratch.path / "replays"))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Reads the replay and plays its first ticks, checking each against the hashes given.
    // The name entry ignores keys at first; then Enter leads back to the title.
    void leave_game_over() {
        for (int32_t tick = 0; tick < 60; ++tick)
            run_tick(world);
        press(world, scan_enter);
    }

    void watch(const fs::path& file, TReplay& replay, int32_t ticks, const std::vector<uint64_t>& hashes) {
        ASSERT_EQ(read_replay_file(file.string(), replay), "");
        ASSERT_EQ(start_replay(replay, world.keys), "");
        reader.emplace(replay.tick_bytes, replay.tick_count);
        for (int32_t tick = 0; tick < ticks; ++tick) {
            ASSERT_TRUE(feed_replay_tick(*reader, world.keys));
            process_tick();
            ASSERT_EQ(state_hash(), hashes[tick]) << "tick " << tick;
        }
    }

    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
    std::optional<TReplayTickReader> reader;
};

TEST_F(Practice, TakenOverGameGoesOnAsTheOriginalUnscoredAndSavedAsPractice) {
    const std::vector<uint64_t> original = play_original();
    ASSERT_GT(game.score, 0);
    const fs::path recorded = replay_files().at(0);
    leave_game_over(); // the table on disk has the game
    const fs::path table = scratch.path / "Klocki" / "SMALL.rek";
    const std::vector<uint8_t> table_bytes = read_bytes(table);
    const fs::file_time_type table_time = fs::last_write_time(table);

    const int32_t taken_at = 150;
    TReplay replay;
    watch(recorded, replay, taken_at, original);
    ASSERT_TRUE(take_over_replay());
    EXPECT_FALSE(replay_playing());
    EXPECT_TRUE(front.practice_game);
    EXPECT_FALSE(take_over_replay()); // nothing to take over any more
    // The same keys as the original's: the same game, tick for tick, to its end.
    int32_t tick = taken_at;
    for (; game.game_in_progress; ++tick) {
        run_scripted_tick(world, tick + 1);
        if (game.game_in_progress) {
            // The practice mark aside.
            front.practice_game = false;
            ASSERT_EQ(state_hash(), original[tick]) << "tick " << tick;
            front.practice_game = true;
        }
    }
    EXPECT_EQ(tick, static_cast<int32_t>(original.size()));
    const int64_t final_score = game.score;
    EXPECT_TRUE(front.game_over_screen);
    EXPECT_FALSE(front.on_high_score_table);
    leave_game_over();
    EXPECT_FALSE(front.game_over_screen || front.practice_game);
    EXPECT_EQ(read_bytes(table), table_bytes);
    EXPECT_EQ(fs::last_write_time(table), table_time);

    const std::vector<fs::path> files = replay_files();
    ASSERT_EQ(files.size(), 2u);
    const fs::path practice = files[0] == recorded ? files[1] : files[0];
    EXPECT_NE(practice.filename().string().find("_practice"), std::string::npos);
    TReplay saved;
    ASSERT_EQ(read_replay_file(practice.string(), saved), "");
    EXPECT_EQ(saved.taken_from, recorded.filename().string());
    EXPECT_EQ(saved.taken_at_tick, static_cast<uint64_t>(taken_at));
    EXPECT_EQ(saved.score, final_score);
    EXPECT_GT(saved.score, 0);
}

// The state of the end of the tick each piece appeared in, by piece; U brings back the last
// placed piece's, again and again; a practice replay with undos plays back hash for hash.
TEST_F(Practice, UndoBringsBackTheStateOfEachPiecesFirstTick) {
    const std::vector<uint64_t> original = play_original();
    const fs::path recorded = replay_files().at(0);
    leave_game_over();
    TReplay replay;
    watch(recorded, replay, 100, original);
    ASSERT_TRUE(take_over_replay());

    std::vector<uint64_t> piece_hashes;
    std::vector<uint64_t> practice_hashes;
    auto tick_with = [&](std::initializer_list<int> keys) {
        const int64_t pieces = game.falling_pieces;
        run_tick(world, keys);
        practice_hashes.push_back(state_hash());
        if (game.falling_pieces != pieces) piece_hashes.push_back(state_hash());
    };
    for (int32_t drop = 0; drop < 3; ++drop) {
        for (int32_t wait = 0; wait < 40; ++wait)
            tick_with({});
        tick_with({scan_space});
    }
    for (int32_t wait = 0; wait < 40; ++wait)
        tick_with({});
    const size_t pieces = piece_hashes.size();
    ASSERT_GE(pieces, 3u);
    ASSERT_TRUE(game.game_in_progress);
    // The first undo takes back the piece placed last, the second the one before it.
    tick_with({undo_piece_key});
    EXPECT_EQ(state_hash(), piece_hashes[pieces - 2]);
    tick_with({});
    tick_with({undo_piece_key});
    EXPECT_EQ(state_hash(), piece_hashes[pieces - 3]);
    for (int32_t wait = 0; wait < 20; ++wait)
        tick_with({});
    tick_with({scan_space});
    // Past the viewer's first snapshot after the start, then an undo that goes back before it.
    for (int32_t wait = 0; wait < 330; ++wait)
        tick_with({});
    ASSERT_TRUE(game.game_in_progress);
    tick_with({undo_piece_key});
    for (int32_t wait = 0; wait < 10; ++wait)
        tick_with({});

    // Quit from the pause menu: the practice replay is saved and plays back with its undos.
    press(world, scan_escape);
    for (int32_t step = 0; step < 3; ++step)
        press(world, scan_down);
    ASSERT_EQ(front.menu_selection, 3);
    const int64_t score = game.score;
    press(world, scan_enter);
    ASSERT_FALSE(game.game_in_progress);
    fs::path practice;
    for (const fs::path& file : replay_files())
        if (file.filename().string().find("_practice") != std::string::npos) practice = file;
    ASSERT_FALSE(practice.empty());
    TReplay saved;
    watch(practice, saved, static_cast<int32_t>(practice_hashes.size()), practice_hashes);
    EXPECT_EQ(saved.score, score);
    EXPECT_TRUE(front.practice_game);
    stop_replay();

    // Watched, a seek past that undo runs it from a snapshot that keeps the states undo goes to.
    ASSERT_EQ(open_replay_viewer(saved), "");
    for (const size_t tick : {practice_hashes.size() - 5, practice_hashes.size(), size_t{350}}) {
        seek_replay(tick);
        EXPECT_EQ(state_hash(), practice_hashes[tick - 1]) << "tick " << tick;
    }
    close_replay_viewer();
}

// Taken over while the recorded game sat in its pause menu, or undone back to a piece whose
// first tick opened it, the practice game plays on.
TEST_F(Practice, NeitherTakingOverNorAnUndoLandsInThePauseMenu) {
    const std::vector<uint64_t> original = play_original();
    const fs::path recorded = replay_files().at(0);
    leave_game_over();
    TReplay replay;
    watch(recorded, replay, 100, original);
    game.game_paused = true;
    build_pause_menu(true);
    open_controls_page();
    ASSERT_TRUE(take_over_replay());
    EXPECT_FALSE(game.game_paused);
    EXPECT_FALSE(front.controls_shown);
    const int64_t pieces = game.falling_pieces;
    for (int32_t wait = 0; wait < 300; ++wait)
        run_tick(world);
    EXPECT_GT(game.falling_pieces, pieces);

    press(world, scan_escape);
    ASSERT_TRUE(game.game_paused);
    const auto paused = std::make_shared<const std::vector<uint8_t>>(state_bytes());
    press(world, scan_escape);
    ASSERT_FALSE(game.game_paused);
    restore_practice_piece_starts({paused, paused});
    press(world, undo_piece_key);
    EXPECT_TRUE(game.game_in_progress);
    EXPECT_FALSE(game.game_paused);
}

// Files of the first format: no practice mark in their start state, a normal game then.
TEST(PracticeFormat, ReplaysOfTheFirstFormatStillRestore) {
    const fs::path file = fs::path(QUADRELON_SOURCE_DIR) / "fuzz/corpus/replay/game-over.qrp";
    const TReplayRead read = decode_replay(read_bytes(file));
    ASSERT_EQ(read.problem, "");
    EXPECT_EQ(read.replay.format_version, 1);
    EXPECT_EQ(read.replay.taken_from, "");
    front.practice_game = true;
    EXPECT_FALSE(restore_state_bytes(read.replay.start_state));
    EXPECT_TRUE(restore_state_bytes(read.replay.start_state, state_layout_before_practice));
    EXPECT_FALSE(front.practice_game);
    EXPECT_EQ(restore_state_bytes(state_bytes()), true);
}

} // namespace

namespace {

constexpr int scan_h = 35;

void run_until_a_piece_falls(TTestWorld& world) {
    for (int32_t tick = 0; tick < 600 && (game.play_state != ps_falling || game.current_piece.dropping); ++tick)
        run_tick(world);
}

TEST_F(Practice, HShowsWhereTheBotWouldLockThePieceUntilItMovesOrTurns) {
    fix_clock_seed(1); // the same pieces every run
    const std::vector<uint64_t> original = play_original();
    const fs::path recorded = replay_files().at(0);
    leave_game_over();
    TReplay replay;
    watch(recorded, replay, 150, original);
    ASSERT_TRUE(take_over_replay());
    run_until_a_piece_falls(world);

    run_tick(world, {scan_h});
    const TBotPlan plan = plan_piece(game);
    ASSERT_FALSE(plan.cells.empty());
    std::vector<std::array<int32_t, 3>> planned(plan.cells.begin(), plan.cells.end());
    EXPECT_EQ(bot_marks.hint_cells, planned);
    for (int32_t tick = 0; tick < 20; ++tick)
        run_tick(world); // falling keeps it
    EXPECT_EQ(bot_marks.hint_cells, planned);
    const int32_t x = game.current_piece.pos_x;
    run_tick(world, {x > 0 ? scan_left : scan_right});
    run_tick(world);
    ASSERT_NE(game.current_piece.pos_x, x);
    EXPECT_TRUE(bot_marks.hint_cells.empty()) << "moved";

    run_tick(world, {scan_h});
    ASSERT_FALSE(bot_marks.hint_cells.empty());
    ASSERT_GT(shape_of(game.current_piece).size(), 1u); // the square, which a turn about the width changes
    run_tick(world, {scan_w});
    run_tick(world);
    EXPECT_TRUE(bot_marks.hint_cells.empty()) << "turned";
}

TEST_F(Practice, HShowsNothingInAScoredGame) {
    press(world, scan_enter);
    run_until_a_piece_falls(world);
    ASSERT_TRUE(game.game_in_progress && game.play_state == ps_falling);
    run_tick(world, {scan_h});
    EXPECT_TRUE(bot_marks.hint_cells.empty());
}

} // namespace
