// The session: the one close keeps what the player did, the one reset leaves nothing of a run.
#include "app/game_kind.h"
#include "app/session.h"
#include "app/state_bytes.h"
#include "app/state_hash.h"
#include "app/window_tick.h"
#include "base/game_folders.h"
#include "config/ini_settings.h"
#include "config/settings_file.h"
#include "frontend/bot_marks.h"
#include "frontend/lesson_marks.h"
#include "frontend/replay_marks.h"
#include "title_fixture.h"
#include "frontend/pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

// The window's ticks with exactly these keys down.
void window_ticks(TTestWorld& world, std::initializer_list<int> keys_down, int32_t ticks = 1) {
    world.keys.release_all();
    for (int code : keys_down)
        world.keys.set(code, true);
    for (int32_t tick = 0; tick < ticks; ++tick)
        window_tick();
}

void window_press(TTestWorld& world, int key) {
    window_ticks(world, {key});
    window_ticks(world, {});
}

struct Session : testing::Test {
    Session() : folder(scratch.path) {
        game_folders = {};
        game_folders.player = scratch.path.string();
        open_title_screen(scratch.path, 5, 5, 12, 2);
    }
    ~Session() override { game_folders = {}; }

    // A game of drops played to its name entry.
    void play_to_name_entry() {
        window_press(world, scan_enter);
        for (int32_t tick = 0; game.game_in_progress && tick < 5000; ++tick)
            if (tick % 30 == 20)
                window_ticks(world, {scan_space});
            else
                window_ticks(world, {});
        ASSERT_TRUE(front.game_over_screen);
        window_ticks(world, {}, 60); // the entry ignores keys at first
    }

    // The game recorded above chosen on the replays page, watched a while and taken over with T:
    // a practice game plays on with the recorded settings, which differ from the player's own.
    void practise_the_recorded_game() {
        window_press(world, scan_r);
        ASSERT_TRUE(page_up() == TPage::replays);
        window_press(world, scan_enter);
        ASSERT_TRUE(replay_viewing());
        window_ticks(world, {}, 200);
        window_press(world, scan_t);
        ASSERT_TRUE(front.practice_game && game.game_in_progress);
        ASSERT_EQ(settings.brightness, 1);
        window_ticks(world, {}, 40);
        window_press(world, scan_space); // a piece placed: one undo state more
        window_ticks(world, {}, 40);
        ASSERT_GE(session.practice.piece_starts.size(), 2u);
    }

    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
};

TEST_F(Session, ClosingSavesAPendingNameEntryAndTheSettings) {
    play_to_name_entry();
    close_session();
    EXPECT_FALSE(front.game_over_screen);
    const THighScoreTable saved = decode_high_scores(read_bytes(scratch.path / "Klocki" / "SMALL.rek"));
    EXPECT_EQ(saved[0].entry_score, game.score);
    EXPECT_EQ(saved[0].entry_name, settings.player_name);
    EXPECT_TRUE(fs::exists(scratch.path / settings_file_name));
    EXPECT_TRUE(fs::exists(scratch.path / ini_file_name));
}

TEST_F(Session, ClosingAPracticeGameGivesBackThePlayersOwnSettingsAndSavesItCut) {
    play_to_name_entry();
    window_press(world, scan_enter);
    settings.brightness = 3; // changed by the player after the recorded game
    practise_the_recorded_game();
    close_session();
    EXPECT_EQ(settings.brightness, 3);
    settings = {};
    ASSERT_TRUE(load_settings());
    EXPECT_EQ(settings.brightness, 3);
    bool practice_cut = false;
    for (const auto& entry : fs::directory_iterator(scratch.path / "replays"))
        practice_cut |= entry.path().filename().string().ends_with("_practice_unfinished.qrp");
    EXPECT_TRUE(practice_cut);
}

// After watching, practice and the replays page, the state is that of a fresh start again.
TEST_F(Session, ResetLeavesTheStateOfAFreshStart) {
    reset_session();
    const std::vector<uint8_t> fresh = state_bytes();
    const uint64_t fresh_hash = state_hash();
    const std::string fresh_ini = ini_text({}, ini_settings);
    open_title_screen(scratch.path, 5, 5, 12, 2);
    const std::string ini = "xray = yes\n";
    write_bytes(scratch.path / ini_file_name, std::vector<uint8_t>(ini.begin(), ini.end()));
    load_ini_settings(session.ini_file);
    play_to_name_entry();
    window_press(world, scan_enter);
    settings.brightness = 3;
    practise_the_recorded_game();
    window_press(world, scan_escape); // the pause menu, over the practice game

    reset_session();
    EXPECT_EQ(state_bytes(), fresh);
    EXPECT_EQ(state_hash(), fresh_hash);
    EXPECT_EQ(ini_text({}, ini_settings), fresh_ini);
    EXPECT_FALSE(page_up() == TPage::replays || replay_viewing());
    EXPECT_EQ(keyboard.source, &world.keys); // where keys come from stays connected
    EXPECT_EQ(keyboard.held_polls, (std::array<int32_t, 256>{}));

    EXPECT_FALSE(session.recorder.recording || session.recorder.was_in_progress);
    EXPECT_EQ(session.recorder.ticks.count(), 0u);
    EXPECT_FALSE(session.player.playing);
    EXPECT_EQ(session.player.place.file_name, "");
    EXPECT_EQ(session.viewer, nullptr);
    EXPECT_TRUE(session.outside.state.empty());
    EXPECT_TRUE(session.practice.piece_starts.empty());
    EXPECT_FALSE(session.practice.player_settings.has_value());
    EXPECT_TRUE(session.replays_page.replays.empty());
    EXPECT_TRUE(session.ini_file.lines.empty());
}

} // namespace

// A lesson's step and the idle title's demo, each left running: the reset leaves nothing of them.
TEST_F(Session, ResetLeavesNothingOfALessonOrADemo) {
    reset_session();
    const std::vector<uint8_t> fresh = state_bytes();
    struct TCase {
        const char* name;
        void (*start)(TTestWorld&);
        bool (*running)();
    };
    const TCase cases[] = {
        {"lesson",
         [](TTestWorld& w) {
             // The lesson's wells use the Basic and Flat sets: a cube each will do.
             for (const char* name : {"Basic", "Flat"})
                 write_bytes(fs::path("Klocki") / (std::string(name) + ".zkloc"),
                             block_set_bytes({{1, 1, 1, 0, 0, 0, 1, {1}}}));
             game.block_set_names = {"SMALL", "Basic", "Flat"};
             window_press(w, scan_l);
             window_press(w, scan_enter);
             window_ticks(w, {}, 30);
         },
         [] { return session.lesson.running; }},
        {"demo",
         [](TTestWorld& w) {
             ini_settings.demo_after_seconds = 1;
             window_ticks(w, {}, 90);
         },
         [] { return demo_running(); }},
    };
    for (const TCase& c : cases) {
        open_title_screen(scratch.path, 5, 5, 12, 2);
        c.start(world);
        ASSERT_TRUE(c.running()) << c.name;
        reset_session();
        EXPECT_EQ(state_bytes(), fresh) << c.name;
        EXPECT_FALSE(c.running()) << c.name;
        EXPECT_EQ(page_up(), TPage::title_menu) << c.name;
        EXPECT_EQ(game_kind(), TGameKind::none) << c.name;
        EXPECT_TRUE(lesson_marks.prompt.empty() && lesson_marks.gap.empty()) << c.name;
        EXPECT_TRUE(bot_marks.hint_cells.empty()) << c.name;
    }
}

// Every process-wide record the logic's layers define is one the reset walks, or one it leaves
// connected on purpose: a record added without its reset fails here.
TEST(ProcessRecords, EveryRecordOfTheLogicIsResetOrConnected) {
    const fs::path source_root = fs::path(QUADRELON_TEST_DATA).parent_path().parent_path();
    const std::regex definition(R"(^T\w+ (\w+)( = [^;]*)?;\s*$)");
    std::set<std::string> defined;
    for (const char* layer : {"base", "config", "input", "sound", "core", "bot", "replay", "frontend", "app"})
        for (const auto& entry : fs::directory_iterator(source_root / layer)) {
            if (entry.path().extension() != ".cpp") continue;
            std::ifstream in(entry.path());
            std::smatch found;
            for (std::string line; std::getline(in, line);)
                if (std::regex_match(line, found, definition)) defined.insert(found[1]);
        }
    std::set<std::string> known;
    for (const TProcessRecord& record : process_records())
        known.insert(record.name);
    for (const char* name : connected_records())
        known.insert(name);
    ASSERT_TRUE(defined.count("game") && defined.count("session")); // the scan finds records at all
    EXPECT_EQ(defined, known);
}
