// Racing the best game: the lead shown at every play time of a game against a replay of the corpus,
// which game is the best one, and a game that plays the same with the race on or off.
#include "app/race.h"
#include "bot/bot.h"
#include "app/replay_folder.h"
#include "app/replay_player.h"
#include "app/replay_viewer.h"
#include "app/session.h"
#include "app/state_bytes.h"
#include "app/state_hash.h"
#include "base/game_folders.h"
#include "config/ini_settings.h"
#include "frontend/race_marks.h"
#include "title_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;

const fs::path corpus = fs::path(__FILE__).parent_path() / "replays";

struct Race : testing::Test {
    Race() : folder(QUADRELON_GAME_DIR) {
        game_folders = {};
        game_folders.player = scratch.path.string();
        fs::create_directory(scratch.path / "replays");
    }
    ~Race() override {
        reset_session();
        game_folders = {};
    }

    // The player's game: the best game's start (its well, block set and pieces) played with a drop
    // every drop_every ticks, or none. The whole state's crc after each tick when asked, until the
    // game ends.
    std::vector<uint32_t> play(const TReplay& best, bool race, int32_t drop_every, bool crcs,
                               const std::function<void()>& each_tick) {
        reset_session();
        ini_settings.race_best = race;
        EXPECT_TRUE(restore_state_bytes(best.start_state, best.state_layout));
        std::vector<uint32_t> states;
        for (int32_t tick = 0; tick < 20000 && game.game_in_progress; ++tick) {
            world.keys.release_all();
            world.keys.set(settings.keys[key_drop], drop_every > 0 && tick % drop_every == 0);
            process_tick();
            if (crcs) states.push_back(replay_crc32(state_bytes()));
            each_tick();
        }
        EXPECT_FALSE(game.game_in_progress);
        return states;
    }

    // A replay of the corpus in the replays folder, under the name the game gives it.
    void keep_in_replays(const fs::path& file, const TReplay& replay) {
        fs::copy_file(file, scratch.path / "replays" / replay_file_name(replay, false));
    }

    // A best game that clears layers: from the start of a game of the corpus the bot plays for a while,
    // then every piece is dropped at once until the well fills up. The recorder keeps it in the
    // replays folder.
    TReplay record_bot_game(const TReplay& start, int32_t bot_ticks) {
        reset_session();
        EXPECT_TRUE(restore_state_bytes(start.start_state, start.state_layout));
        TBot bot;
        for (int32_t tick = 0; tick < bot_ticks + 40000 && game.game_in_progress; ++tick) {
            TBotKeys keys{};
            if (tick < bot_ticks)
                keys = bot_keys(bot, game);
            else
                keys[key_drop] = tick % 2 == 0;
            world.keys.release_all();
            for (int32_t slot = 0; slot < key_action_count; ++slot)
                world.keys.set(settings.keys[slot], keys[slot]);
            process_tick();
        }
        EXPECT_FALSE(game.game_in_progress);
        std::vector<fs::path> saved;
        for (const auto& entry : fs::directory_iterator(scratch.path / "replays"))
            saved.push_back(entry.path());
        EXPECT_EQ(saved.size(), 1u);
        TReplay replay;
        EXPECT_EQ(read_replay_file(saved.at(0).string(), replay), "");
        return replay;
    }

    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
};

TEST_F(Race, TheLeadAtEveryPlayTimeIsAgainstTheBestGameThen) {
    TReplay start;
    ASSERT_EQ(read_replay_file((corpus / "layout5-normal-game.qrp").string(), start), "");
    const TReplay best = record_bot_game(start, 3000);
    // The best game's score and layers after each play time, played straight through.
    std::map<int64_t, std::pair<int64_t, int64_t>> straight;
    ASSERT_EQ(start_replay(best, world.keys), "");
    TReplayTickReader reader(best.tick_bytes, best.tick_count);
    while (feed_replay_tick(reader, world.keys)) {
        process_tick();
        straight[game.figures.ticks_played] = {game.score, game.layers_cleared};
    }
    stop_replay();
    ASSERT_GT(straight.rbegin()->second.second, 0) << "a best game that clears layers";

    int64_t shown_ticks = 0;
    play(best, true, 0, false, [&] {
        if (!game.game_in_progress) return;
        ASSERT_TRUE(race_marks.shown) << "at play time " << game.figures.ticks_played;
        ++shown_ticks;
        // Past the best game's end its last figures stand.
        const auto then = std::prev(straight.upper_bound(game.figures.ticks_played));
        EXPECT_EQ(race_marks.lead, game.score - then->second.first) << "at play time " << game.figures.ticks_played;
        EXPECT_EQ(race_marks.best_layers, then->second.second) << "at play time " << game.figures.ticks_played;
    });
    EXPECT_GT(shown_ticks, straight.rbegin()->first) << "the game lasts past the best game's end";
    ASSERT_LT(game.score, best.score);
    EXPECT_EQ(race_marks.result_line, std::to_string(best.score - game.score) + " SHORT OF YOUR BEST");
    EXPECT_FALSE(race_marks.shown);
}

TEST_F(Race, AGamePlaysTheSameWithTheRaceOnOrOff) {
    const fs::path file = corpus / "long-game-bonuses-bombs.qrp";
    TReplay best;
    ASSERT_EQ(read_replay_file(file.string(), best), "");
    keep_in_replays(file, best);
    bool ever_shown = false;
    const std::vector<uint32_t> off = play(best, false, 40, true, [&] { ever_shown |= race_marks.shown; });
    EXPECT_FALSE(ever_shown) << "nothing of the race with the option off";
    for (const auto& entry : fs::directory_iterator(scratch.path / "replays")) // the game just played
        if (entry.path().filename() != replay_file_name(best, false)) fs::remove(entry.path());
    const std::vector<uint32_t> on = play(best, true, 40, true, [&] { ever_shown |= race_marks.shown; });
    EXPECT_TRUE(ever_shown);
    ASSERT_TRUE(session.race);
    EXPECT_EQ(fs::path(session.race->best_path).filename(), replay_file_name(best, false));
    EXPECT_EQ(on, off);
}

TEST_F(Race, OnlyAGamePlayedForAScoreRaces) {
    const fs::path file = corpus / "long-game-bonuses-bombs.qrp";
    TReplay best;
    ASSERT_EQ(read_replay_file(file.string(), best), "");
    keep_in_replays(file, best);
    for (const bool practice : {false, true}) {
        SCOPED_TRACE(practice ? "practice" : "a normal game");
        reset_session();
        ini_settings.race_best = 1;
        ASSERT_TRUE(restore_state_bytes(best.start_state, best.state_layout));
        front.practice_game = practice;
        bool shown = false;
        for (int32_t tick = 0; tick < 300; ++tick) {
            process_tick();
            shown |= race_marks.shown;
        }
        EXPECT_EQ(shown, !practice);
    }
    reset_session();
    ini_settings.race_best = 1;
    ASSERT_EQ(open_replay_viewer(best), "");
    for (int32_t tick = 0; tick < 300; ++tick) {
        ASSERT_TRUE(watch_replay_tick({}));
        EXPECT_FALSE(race_marks.shown) << "watching, at tick " << tick;
    }
    close_replay_viewer();
}

TEST_F(Race, TheBestGameIsTheHighestScoreOfTheSameSetAndWellPlayedWhole) {
    TReplay game;
    game.block_set = "Basic";
    game.block_set_crc = 1234;
    game.well_width = 5;
    game.well_depth = 6;
    game.well_height = 12;
    TReplay same = game;
    same.state_layout = current_state_layout;
    same.hash_version = current_state_hash_version;
    same.finished = true;
    const struct {
        const char* what;
        std::function<void(TReplay&)> change;
        bool races;
    } cases[] = {
        {"the same set and well, played whole", [](TReplay&) {}, true},
        {"another set", [](TReplay& r) { r.block_set = "Flat"; }, false},
        {"the set changed since", [](TReplay& r) { r.block_set_crc = 4321; }, false},
        {"another width", [](TReplay& r) { r.well_width = 6; }, false},
        {"another depth", [](TReplay& r) { r.well_depth = 5; }, false},
        {"another height", [](TReplay& r) { r.well_height = 13; }, false},
        {"a practice game", [](TReplay& r) { r.taken_from = "2026-12-13_02-40-11_Basic_5x6x12_000046.qrp"; }, false},
        {"cut by closing the window", [](TReplay& r) { r.finished = false; }, false},
    };
    // Each case in the folder under the name the game gives it, the ones not raced against with
    // the highest scores.
    std::string error;
    int64_t started_at = 1'797'129'611;
    const auto save = [&](TReplay replay, int64_t score) {
        replay.score = score;
        replay.started_at = started_at++;
        const std::string path = save_replay(replay, false, error);
        EXPECT_NE(path, "") << error;
        return path;
    };
    std::string raced;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TReplay replay = same;
        c.change(replay);
        EXPECT_EQ(races_against(replay, game), c.races);
        const std::string path = save(replay, c.races ? 500 : 900);
        if (c.races) raced = path;
    }
    TReplay lying = same;
    lying.taken_from = "x.qrp"; // a practice game under a name that does not say so
    fs::rename(save(lying, 950), scratch.path / "replays" / "2026-12-13_02-40-11_Basic_5x6x12_000950.qrp");
    write_bytes(scratch.path / "replays" / "2026-12-13_02-40-12_Basic_5x6x12_009999.qrp", {'Q', 'R', 'P', 'L', 9});
    save(same, 499);
    EXPECT_EQ(best_game_path(game), raced);
    const std::string higher = save(same, 501);
    EXPECT_EQ(best_game_path(game), higher);
    fs::remove_all(scratch.path / "replays");
    EXPECT_EQ(best_game_path(game), "") << "no replays folder";
}

} // namespace
