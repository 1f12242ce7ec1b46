// Watching a replay: a seek gives the state that playing to the same tick gives, and the controls
// move through the replay at their speeds.
#include "app/replay_player.h"
#include "app/replay_viewer.h"
#include "app/state_bytes.h"
#include "app/state_hash.h"
#include "base/random.h"
#include "config/settings_file.h"
#include "core/game_setup.h"
#include "frontend/front_state.h"
#include "frontend/replay_marks.h"
#include "input/gamepad.h"
#include "input/scripted_pad.h"
#include "title_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr uint64_t replay_length = 1200;

// A game on the small set with a piece moved, turned and dropped every 100 ticks (the game does not end:
// a game's end seeds the generator from the clock, and a replay stops there). Escape at the ticks
// given pauses and resumes it.
TReplay scripted_replay(std::initializer_list<uint64_t> escapes = {}) {
    TReplay replay;
    replay.start_state = state_bytes();
    replay.state_layout = current_state_layout;
    replay.start_key_polls = keyboard.held_polls;
    TReplayTickWriter writer;
    for (uint64_t t = 0; t < replay_length; ++t) {
        TReplayTick tick;
        const auto press = [&](TKeyAction slot, uint64_t at) {
            tick.player.held[slot] = tick.player.pressed[slot] = t % 100 == at;
            tick.player.held_ticks[slot] = t % 100 == at ? 1 : 0;
        };
        press(t % 200 < 100 ? key_move_left : key_move_right, 5);
        press(key_turn_width_a, 11);
        press(key_drop, 30);
        tick.keys[scan_escape] = std::find(escapes.begin(), escapes.end(), t) != escapes.end();
        writer.add(tick);
    }
    replay.tick_count = writer.count();
    replay.tick_bytes = writer.bytes();
    return replay;
}

struct ReplayViewer : testing::Test {
    ReplayViewer() : folder(scratch.path) {
        fix_clock_seed(7); // the same pieces in every run: this game does not end
        open_title_screen(scratch.path, 5, 5, 12, 2);
        EXPECT_TRUE(start_new_game());
        prepare(scripted_replay());
    }
    ~ReplayViewer() override { close_replay_viewer(); }

    // The hash after each number of ticks, played straight through; then the replay opened.
    void prepare(TReplay script) {
        replay = std::move(script);
        played.clear();
        EXPECT_EQ(start_replay(replay, world.keys), "");
        played.push_back(state_hash());
        TReplayTickReader reader(replay.tick_bytes, replay.tick_count);
        while (feed_replay_tick(reader, world.keys)) {
            process_tick();
            EXPECT_TRUE(game.game_in_progress);
            played.push_back(state_hash());
        }
        stop_replay();
        EXPECT_EQ(played.size(), replay_length + 1);
        EXPECT_TRUE(restore_state_bytes(replay.start_state));
        outside_hash = state_hash();
        EXPECT_EQ(open_replay_viewer(replay), "");
    }

    void reopen() {
        watch(1); // the keys up, or the next case's key would count as held
        close_replay_viewer();
        EXPECT_EQ(open_replay_viewer(replay), "");
    }

    void watch(int32_t ticks, std::initializer_list<int> keys_down = {}) {
        TKeyStates keys{};
        for (int code : keys_down)
            keys[code] = true;
        for (int32_t t = 0; t < ticks; ++t) {
            EXPECT_TRUE(watch_replay_tick(keys));
            keys = {}; // a press, then the keys up
        }
    }

    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
    TReplay replay;
    std::vector<uint64_t> played;
    uint64_t outside_hash = 0;
};

TEST_F(ReplayViewer, SeekingGivesTheStateThatPlayingToTheTickGives) {
    // At snapshots, between them, at both ends; back and forth.
    for (uint64_t tick : {1111ull, 300ull, 0ull, 1199ull, 301ull, 1200ull, 599ull, 450ull, 1000ull, 1ull}) {
        seek_replay(tick);
        EXPECT_EQ(replay_viewer_tick(), tick);
        EXPECT_EQ(state_hash(), played[tick]) << "seek to " << tick;
        // The reader and the keyboard stand where the played game had them: it plays on the same.
        const uint64_t later = std::min<uint64_t>(tick + 77, replay_length);
        watch(static_cast<int32_t>(later - tick));
        EXPECT_EQ(state_hash(), played[later]) << "on from " << tick;
    }
    seek_replay(5000);
    EXPECT_EQ(replay_viewer_tick(), replay_length);
}

// The recorded hashes are checked as the replay is played through: one the game no longer
// matches ends the replay at the last state that matched, and the watcher is told from when.
TEST_F(ReplayViewer, AReplayThatPlaysOtherwiseEndsAtItsLastCheckedStateAndSaysSo) {
    TReplay checked = replay;
    checked.hash_version = current_state_hash_version;
    for (uint64_t t = replay_hash_interval; t <= replay_length; t += replay_hash_interval)
        checked.hashes.push_back(played[t]);
    const struct {
        size_t damaged; // the index of the hash changed; none past the end
        uint64_t length;
        std::string line;
    } cases[] = {
        {checked.hashes.size(), replay_length, ""},
        {9, 540, "THIS REPLAY WAS RECORDED BY A DIFFERENT GAME VERSION AND NO LONGER PLAYS THE SAME FROM 00:09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damaged);
        TReplay file = checked;
        if (c.damaged < file.hashes.size()) file.hashes[c.damaged] ^= 1;
        close_replay_viewer();
        ASSERT_EQ(open_replay_viewer(file), "");
        seek_replay(replay_length);
        EXPECT_EQ(replay_viewer_length(), c.length);
        EXPECT_EQ(replay_viewer_tick(), c.length);
        EXPECT_EQ(state_hash(), played[c.length]);
        EXPECT_EQ(replay_marks.differs_line, c.line);
    }
}

TEST_F(ReplayViewer, ControlsPauseChangeSpeedAndSeek) {
    struct TCase {
        std::initializer_list<int> keys;
        int32_t watch_ticks;
        uint64_t from, to;
    };
    const TCase cases[] = {
        {{}, 10, 0, 10},                     // x1
        {{scan_up}, 10, 0, 20},              // x2: the press counts in its tick
        {{scan_down}, 8, 0, 4},              // x1/2
        {{scan_space}, 10, 100, 100},        // paused
        {{scan_right}, 1, 100, 701},         // +10 s, then one tick at x1
        {{scan_left}, 1, 900, 301},          // -10 s
        {{scan_left}, 1, 200, 1},            // not before the start
        {{scan_end}, 2, 100, replay_length}, // the end, once built: no tick left to run
        {{scan_home}, 1, 1100, 1},
    };
    for (const TCase& c : cases) {
        reopen();
        seek_replay(c.from);
        watch(c.watch_ticks, c.keys);
        EXPECT_EQ(replay_viewer_tick(), c.to) << "from " << c.from << ", first key " << *c.keys.begin();
        EXPECT_EQ(state_hash(), played[c.to]);
    }
    // Eight ticks a tick at the fastest, one in four at the slowest.
    reopen();
    for (int32_t step = 0; step < 4; ++step)
        watch(2, {scan_up});
    seek_replay(0);
    watch(3);
    EXPECT_EQ(replay_viewer_tick(), 24u);
    for (int32_t step = 0; step < 6; ++step)
        watch(2, {scan_down});
    seek_replay(0);
    watch(8);
    EXPECT_EQ(replay_viewer_tick(), 2u);
}

TEST_F(ReplayViewer, TheWatchersViewKeysTurnTheViewNotTheGame) {
    seek_replay(151);
    const TPiece recorded_piece = game.current_piece;
    const int32_t recorded_mode = settings.view_mode;
    seek_replay(100);
    watch(1, {scan_f1}); // the next view
    EXPECT_NE(settings.view_mode, recorded_mode);
    watch(50);
    EXPECT_EQ(replay_viewer_tick(), 151u);
    EXPECT_EQ(game.current_piece.pos_x, recorded_piece.pos_x);
    EXPECT_EQ(game.current_piece.pos_y, recorded_piece.pos_y);
    EXPECT_EQ(game.current_piece.pos_z, recorded_piece.pos_z);
    seek_replay(151); // a seek shows the view as recorded
    EXPECT_EQ(settings.view_mode, recorded_mode);
}

TEST_F(ReplayViewer, StepsFromPieceToPieceAndLeavesToWhatWasShown) {
    const std::vector<uint64_t>& pieces = replay_piece_ticks();
    ASSERT_GE(pieces.size(), 12u); // a drop every 100 ticks
    watch(2, {scan_space});
    seek_replay(pieces[10] + 5);
    watch(2, {scan_page_down});
    EXPECT_EQ(replay_viewer_tick(), pieces[11]);
    watch(2, {scan_page_up});
    EXPECT_EQ(replay_viewer_tick(), pieces[10]);
    watch(2, {scan_page_up});
    EXPECT_EQ(replay_viewer_tick(), pieces[9]);
    EXPECT_EQ(state_hash(), played[pieces[9]]);

    TKeyStates escape{};
    escape[scan_escape] = true;
    EXPECT_FALSE(watch_replay_tick(escape));
    close_replay_viewer();
    EXPECT_FALSE(replay_viewing());
    EXPECT_EQ(state_hash(), outside_hash);
    EXPECT_EQ(keyboard.source, &world.keys);

    // The pads reach no watched game, and come back after it.
    TScriptedPad pad;
    set_pad_source(&pad);
    EXPECT_EQ(open_replay_viewer(replay), "");
    EXPECT_EQ(gamepad.source, nullptr);
    close_replay_viewer();
    EXPECT_EQ(gamepad.source, &pad);
    set_pad_source(nullptr);
}

// Opening plays nothing through: the start shows at once, a near seek runs at once, a far one
// waits for the snapshots with its progress shown, and the piece steps find pieces not yet built.
TEST_F(ReplayViewer, OpensAtOnceAndAFarSeekWaitsForTheSnapshots) {
    const std::vector<uint64_t> pieces = replay_piece_ticks();
    reopen();
    EXPECT_EQ(replay_viewer_tick(), 0u);
    EXPECT_EQ(state_hash(), played[0]);
    watch(1, {scan_end});
    EXPECT_EQ(replay_viewer_tick(), 0u);
    EXPECT_NE(replay_marks.time_line.find("SEEKING IIIIIIIIII----------"), std::string::npos)
        << replay_marks.time_line;
    watch(1);
    EXPECT_EQ(replay_viewer_tick(), replay_length);
    EXPECT_EQ(state_hash(), played[replay_length]);
    EXPECT_EQ(replay_marks.time_line.find("SEEKING"), std::string::npos);

    reopen();
    watch(1, {scan_space});
    watch(2, {scan_page_down});
    EXPECT_EQ(replay_viewer_tick(), pieces[1]);
    watch(2, {scan_page_down});
    EXPECT_EQ(replay_viewer_tick(), pieces[2]);
    EXPECT_EQ(state_hash(), played[pieces[2]]);
}

// The recorded game sat paused from tick 401 to 701: the pause menu shows for a second, the rest
// is skipped, and the time line and the 10-second steps count play time only.
TEST_F(ReplayViewer, ARecordedPauseShowsForAMomentAndCountsNoTime) {
    close_replay_viewer();
    prepare(scripted_replay({400, 700}));
    seek_replay(390);
    watch(40);
    EXPECT_TRUE(game.game_paused);
    watch(60);
    EXPECT_EQ(replay_viewer_tick(), 730u);
    EXPECT_EQ(state_hash(), played[730]);
    EXPECT_FALSE(game.game_paused);
    EXPECT_EQ(replay_marks.time_line.substr(0, 13), "00:07 / 00:15");

    struct TCase {
        int key;
        uint64_t from, to;
    };
    for (const TCase& c : {TCase{scan_right, 100, 1000}, TCase{scan_left, 1100, 200}, TCase{scan_left, 1000, 100}}) {
        seek_replay(c.from);
        watch(1, {c.key, scan_space});
        EXPECT_EQ(replay_viewer_tick(), c.to) << "from " << c.from;
        EXPECT_EQ(state_hash(), played[c.to]);
        watch(1, {scan_space});
    }
}

// T takes over the game shown: it goes on from that very state under the player's keyboard as a
// practice game, and the player's own settings come back when it ends.
TEST_F(ReplayViewer, TTakesOverTheGameShownAsAPracticeGame) {
    close_replay_viewer();
    settings.brightness = (settings.brightness + 3) % 10; // the player's own, not the recorded game's
    const TGameSettings own = settings;
    ASSERT_EQ(open_replay_viewer(replay), "");
    seek_replay(300);
    ASSERT_EQ(state_hash(), played[300]);
    watch(1, {scan_t});
    EXPECT_FALSE(replay_viewing());
    EXPECT_TRUE(front.practice_game);
    EXPECT_TRUE(game.game_in_progress);
    EXPECT_EQ(keyboard.source, &world.keys);
    EXPECT_FALSE(replay_viewing());

    run_tick(world, {scan_escape}); // the pause menu's quit ends the practice game; then back to the title
    ASSERT_TRUE(game.game_paused);
    press(world, scan_down);
    press(world, scan_down);
    press(world, scan_down);
    press(world, scan_enter);
    for (int tick = 0; tick < 30; ++tick)
        run_tick(world);
    EXPECT_FALSE(game.game_in_progress);
    EXPECT_TRUE(front.game_over_screen);
    press(world, scan_enter);
    run_tick(world);
    EXPECT_FALSE(front.practice_game);
    EXPECT_EQ(encode_settings(settings), encode_settings(own));
}

} // namespace
