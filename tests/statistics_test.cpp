/*
 * Tests the statistics file and what feeds it: the text format, which must read back to exactly
 * the text it writes and refuses bad input by naming the line and the problem; counting a game
 * into its well's group and into all games, keeping only the last scores; played-time text; and
 * the file on disk, which is started, set aside when damaged, left alone when newer and shared by
 * two processes writing at once. It also checks the statistics page's group selection, which games
 * are counted at all, and a game's recorded figures against the events each tick shows. The file
 * tests use a scratch player folder from the fixture.
 */
#include "app/game_kind.h"
#include "app/process_tick.h"
#include "app/session.h"
#include "base/key_codes.h"
#include "base/random.h"
#include "core/game_setup.h"
#include "core/particles.h"
#include "core/play_loop.h"
#include "core_fixtures.h"
#include "frontend/front_state.h"
#include "frontend/statistics_file.h"
#include "frontend/statistics_page.h"
#include "frontend/pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes and turns it into a string.
std::string read_text(const fs::path& path) {
    const std::vector<uint8_t> bytes = read_bytes(path);
    return {bytes.begin(), bytes.end()};
}

void write_text(const fs::path& path, const std::string& text) {
    write_bytes(path, {text.begin(), text.end()});
}

// On failure the parser's problem text goes into the test failure, and the partly filled record is
// still returned.
TStatistics parsed(const std::string& text) {
    TStatistics statistics;
    std::string problem;
    EXPECT_TRUE(parse_statistics(text, statistics, problem)) << problem;
    return statistics;
}

// ALL and WELL lines carry games, ticks, layers, best score and score sum, and WELL lines put
// three well sizes before them and the block set name after them; the well groups sum to ALL: 2 +
// 1 games, 3600 + 1800 ticks, 1400 + 100 scores.
const std::string two_wells = "QUADRELON STATISTICS 1\n"
                              "ALL 3 5400 12 900 1500\n"
                              "LAST 3 500 900 100\n"
                              "WELL 6 6 15 2 3600 10 900 1400 Classic set\n"
                              "LAST 2 500 900\n"
                              "WELL 3 3 7 1 1800 2 100 100 T\n"
                              "LAST 1 100\n";

TEST(StatisticsText, ReadsAndWritesTheSameText) {
    const TStatistics statistics = parsed(two_wells);
    ASSERT_EQ(statistics.groups.size(), 2u);
    EXPECT_EQ(statistics.groups[0].block_set, "Classic set");
    EXPECT_EQ(statistics.groups[0].last_scores, (std::vector<int64_t>{500, 900}));
    EXPECT_EQ(statistics.all.games, 3);
    // 1500 / 3 games = 500.
    EXPECT_EQ(average_score(statistics.all), 500);
    EXPECT_EQ(format_statistics(statistics), two_wells);
    // Empty statistics still write the header, an all-zero ALL line and LAST 0.
    EXPECT_EQ(format_statistics(TStatistics{}), "QUADRELON STATISTICS 1\nALL 0 0 0 0 0\nLAST 0\n");
}

TEST(StatisticsText, RefusesWhatTheGameNeverWritesAndSaysWhere) {
    const std::string head = "QUADRELON STATISTICS 1\nALL 1 60 0 5 5\nLAST 1 5\n";
    const std::pair<std::string, std::string> cases[] = {
        {"", "line 1: not a statistics file"},
        {"QUADRELON STATISTICS 1\n", "line 1: the ALL line is missing"},
        {"QUADRELON STATISTICS 1\nALL 1 60 0 5 5\n", "line 3: the LAST line is missing"},
        {"QUADRELON STATISTICS 1\nALL 1 60 0 5 -5\nLAST 0\n", "line 2: not an ALL line"},
        {"QUADRELON STATISTICS 1\nALL 1 60 0 5 5\nLAST 2 5\n",
         "line 3: a score that is not a number of 0 or more"},
        {"QUADRELON STATISTICS 1\nALL 1 60 0 5 5\nLAST 1 5 6\n",
         "line 3: more scores than the LAST line counts"},
        {"QUADRELON STATISTICS 1\nALL 1 60 0 5 5\nLAST 51" + std::string(51 * 2, ' ') + "\n",
         "line 3: not a LAST line of at most 50 scores"},
        {"QUADRELON STATISTICS 1\nALL 0 60 0 5 5\nLAST 1 5\n", "line 3: more scores than games"},
        {head + "WELL 16 6 15 1 60 0 5 5 T\nLAST 1 5\n", "line 4: a well size out of range"},
        {head + "WELL 6 6 6 1 60 0 5 5 T\nLAST 1 5\n", "line 4: a well size out of range"},
        {head + "WELL 6 6 15 1 60 0 5 5\nLAST 1 5\n", "line 4: no block set name"},
        {head + "WELL 6 6 15 1 60 0 5 99999999999999999999 T\nLAST 1 5\n",
         "line 4: a total that is not a number of 0 or more"},
        {head + "WELL 6 6 15 1 60 0 5 5 T\nLAST 1 5", "line 5: the file is cut short"},
        {"QUADRELON STATISTICS 1\nALL 2 60 0 9 5\nLAST 0\n", "line 2: a best score above the sum of the scores"},
        {"QUADRELON STATISTICS 1\nALL 0 60 0 0 0\nLAST 0\n", "line 2: totals without a game"},
        {"QUADRELON STATISTICS 1\nALL 2 60 0 5 9\nLAST 2 6 3\n", "line 3: a score above the best one"},
        {"QUADRELON STATISTICS 1\nALL 3 60 0 5 9\nLAST 2 5 5\n", "line 3: scores above the sum of the scores"},
        {head + "WELL 6 6 15 2 60 0 5 5 T\nLAST 1 5\n", "line 4: totals above those of all games"},
        {head + "WELL 6 6 15 1 60 0 5 5 T\nLAST 1 5\nWELL 6 6 15 1 60 0 5 5 T\nLAST 1 5\n",
         "line 6: totals above those of all games"},
    };
    for (const auto& [text, problem] : cases) {
        TStatistics statistics;
        std::string got;
        EXPECT_FALSE(parse_statistics(text, statistics, got)) << text;
        EXPECT_EQ(got, problem) << text;
        // A refused text leaves all.games at 0, so failed input gives no partial counts.
        EXPECT_EQ(statistics.all.games, 0);
    }
}

TEST(StatisticsText, WindowsLineEndsRead) {
    std::string crlf;
    // Every \n becomes \r\n; the written text still uses \n alone.
    for (const char c : two_wells)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(format_statistics(parsed(crlf)), two_wells);
}

TEST(StatisticsText, AWellListedTwiceIsOneGroup) {
    const std::string twice = "QUADRELON STATISTICS 1\n"
                              "ALL 3 5400 12 900 1500\n"
                              "LAST 3 500 900 100\n"
                              "WELL 6 6 15 2 3600 10 900 1400 T\n"
                              "LAST 2 500 900\n"
                              "WELL 6 6 15 1 1800 2 100 100 T\n"
                              "LAST 1 100\n";
    // Equal sizes and name join into one group: 2 + 1 games, 3600 + 1800 ticks, best max(900, 100)
    // and scores 500 900 100 in file order.
    const TStatistics statistics = parsed(twice);
    ASSERT_EQ(statistics.groups.size(), 1u);
    EXPECT_EQ(format_statistics(statistics), "QUADRELON STATISTICS 1\n"
                                             "ALL 3 5400 12 900 1500\n"
                                             "LAST 3 500 900 100\n"
                                             "WELL 6 6 15 3 5400 12 900 1500 T\n"
                                             "LAST 3 500 900 100\n");
}

TEST(StatisticsCount, AGameJoinsItsWellAndAllGamesAndTheChartsKeepTheLastFifty) {
    TStatistics statistics = parsed(two_wells);
    // Joins the T 3x3x7 group: 1 + 1 games, 1800 + 600 ticks, 2 + 4 layers, best 2000 and sum 100
    // + 2000 = 2100, so the average is 1050; height 8 makes a new group appended at index 2.
    add_counted_game(statistics, {"T", 3, 3, 7, 2000, 600, 4});
    add_counted_game(statistics, {"T", 3, 3, 8, 7, 60, 0});
    ASSERT_EQ(statistics.groups.size(), 3u);
    const TStatisticsGroup& t = statistics.groups[1];
    EXPECT_EQ(t.games, 2);
    EXPECT_EQ(t.ticks, 2400);
    EXPECT_EQ(t.layers, 6);
    EXPECT_EQ(t.best, 2000);
    EXPECT_EQ(average_score(t), 1050);
    EXPECT_EQ(statistics.groups[2].height, 8);
    EXPECT_EQ(statistics.all.games, 5);
    EXPECT_EQ(statistics.all.last_scores, (std::vector<int64_t>{500, 900, 100, 2000, 7}));
    // Sixty more games give the T group 62 scores; keeping the last kept_scores (50) drops 100,
    // 2000 and 0 to 9, leaving 10 first and 59 last.
    for (int64_t score = 0; score < 60; ++score)
        add_counted_game(statistics, {"T", 3, 3, 7, score, 60, 0});
    EXPECT_EQ(statistics.groups[1].last_scores.size(), kept_scores);
    EXPECT_EQ(statistics.groups[1].last_scores.front(), 10);
    EXPECT_EQ(statistics.groups[1].last_scores.back(), 59);
    // Format, parse and format again must give the same text.
    EXPECT_EQ(format_statistics(parsed(format_statistics(statistics))), format_statistics(statistics));
}

TEST(StatisticsCount, TimeReadsAsMinutesAndSecondsThenHours) {
    // At 60 ticks a second: 59 ticks is still 0:00, 3660 is 1:01, 216000 is one hour and switches
    // to h:mm:ss, and 36062 seconds is 10:01:02.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0:00"},          {59, "0:00"},           {60 * 61, "1:01"},
        {60 * 3599, "59:59"}, {60 * 3600, "1:00:00"}, {60 * 36062, "10:01:02"}};
    for (const auto& [ticks, text] : cases)
        EXPECT_EQ(played_time_text(ticks), text) << ticks;
}

// A scratch game folder as the player's folder, with one block set.
class StatisticsFiles : public ::testing::Test {
  protected:
    TTestWorld world;
    TGameFolder folder;
    // The statistics file lives in the scratch player folder under the plain name statistics.
    fs::path file() const { return folder.folder.path / "statistics"; }
};

TEST_F(StatisticsFiles, TheFirstGameStartsTheFileAndLaterOnesJoinIt) {
    // The first call creates the file and the second adds to it; success shows no box.
    count_game_in_statistics({"T", 3, 3, 7, 120, 600, 2});
    count_game_in_statistics({"T", 3, 3, 7, 80, 300, 1});
    const TStatistics statistics = parsed(read_text(file()));
    EXPECT_EQ(statistics.all.games, 2);
    ASSERT_EQ(statistics.groups.size(), 1u);
    EXPECT_EQ(statistics.groups[0].last_scores, (std::vector<int64_t>{120, 80}));
    EXPECT_TRUE(world.boxes.empty());
}

TEST_F(StatisticsFiles, ADamagedFileIsKeptAsideWithAMessageAndANewOneStarts) {
    const std::string damaged[] = {"QUADRELON STATISTICS 1\nALL x\n", "garbage"};
    const char* aside[] = {"statistics.damaged", "statistics.damaged-2"};
    // The first damaged file is moved to statistics.damaged; that name is then taken, so the
    // second goes to statistics.damaged-2, each with its own box and a fresh file of one game.
    for (size_t k = 0; k < 2; ++k) {
        write_text(file(), damaged[k]);
        count_game_in_statistics({"T", 3, 3, 7, 50, 60, 0});
        EXPECT_EQ(read_text(folder.folder.path / aside[k]), damaged[k]);
        ASSERT_EQ(world.boxes.size(), k + 1);
        EXPECT_NE(world.boxes[k].text.find(aside[k]), std::string::npos) << world.boxes[k].text;
        EXPECT_NE(world.boxes[k].text.find("is damaged"), std::string::npos) << world.boxes[k].text;
        EXPECT_EQ(parsed(read_text(file())).all.games, 1);
    }
}

// A version-2 file is neither rewritten nor set aside; the game goes uncounted with one box.
TEST_F(StatisticsFiles, AFileOfANewerVersionIsLeftAlone) {
    const std::string newer = "QUADRELON STATISTICS 2\nwhatever comes\n";
    write_text(file(), newer);
    count_game_in_statistics({"T", 3, 3, 7, 50, 60, 0});
    EXPECT_EQ(read_text(file()), newer);
    EXPECT_FALSE(fs::exists(folder.folder.path / "statistics.damaged"));
    EXPECT_EQ(world.boxes.size(), 1u);
}

// Two forked children each count 40 games under their own block set while the parent waits; all 80
// must appear, each group's last score 39 shows that each child's games kept their order, and
// _exit keeps the children from running the test framework's exit steps.
TEST_F(StatisticsFiles, TwoCopiesCountingAtOnceLoseNoGame) {
    constexpr int rounds = 40;
    pid_t children[2];
    for (int copy = 0; copy < 2; ++copy) {
        children[copy] = fork();
        ASSERT_GE(children[copy], 0);
        if (children[copy] > 0) continue;
        for (int round = 0; round < rounds; ++round)
            count_game_in_statistics({copy == 0 ? "A" : "B", 3, 3, 7, round, 60, 1});
        _exit(world.boxes.empty() ? 0 : 1);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const TStatistics statistics = parsed(read_text(file()));
    EXPECT_EQ(statistics.all.games, 2 * rounds);
    ASSERT_EQ(statistics.groups.size(), 2u);
    for (const TStatisticsGroup& group : statistics.groups) {
        EXPECT_EQ(group.games, rounds) << group.block_set;
        EXPECT_EQ(group.last_scores.back(), rounds - 1) << group.block_set;
    }
}

TEST_F(StatisticsFiles, ThePageOpensOnTheTitleMenusWellAndLeftAndRightStepRound) {
    write_text(file(), two_wells);
    game.block_set_names = {"Classic set", "T"};
    settings.block_set_index = 1;
    settings.well_width = settings.well_depth = 3;
    settings.well_height = 7;
    // The page opens on the group that matches the chosen block set, index 1 ("T"), and the 3x3x7
    // well; with two groups, left and right step round in either direction.
    open_statistics_page();
    ASSERT_TRUE(page_up() == TPage::statistics);
    EXPECT_EQ(statistics_group_name(*selected_statistics_group()), "T 3 X 3 X 7");
    const std::pair<int, const char*> steps[] = {{scan_right, "Classic set 6 X 6 X 15"},
                                                 {scan_left, "T 3 X 3 X 7"},
                                                 {scan_left, "Classic set 6 X 6 X 15"}};
    for (const auto& [key, name] : steps) {
        // An empty poll before each key makes every step a fresh press, not a held key.
        world.poll({});
        world.poll({key});
        EXPECT_FALSE(statistics_page_step());
        EXPECT_EQ(statistics_group_name(*selected_statistics_group()), name);
    }
    world.poll({});
    front.menu_activate = true; // BACK, or Escape through the menu's back item
    EXPECT_TRUE(statistics_page_step());
    EXPECT_FALSE(page_up() == TPage::statistics);
    EXPECT_EQ(selected_statistics_group(), nullptr);
    // A well without games yet: the page opens on the last one played.
    settings.well_height = 8;
    open_statistics_page();
    EXPECT_EQ(statistics_group_name(*selected_statistics_group()), "T 3 X 3 X 7");
    EXPECT_TRUE(world.boxes.empty());
}

// The tick that opens the game-over screen counts the game; only the player's own games count.
TEST_F(StatisticsFiles, PracticeGamesDemosLessonsAndWatchedReplaysAreNotCounted) {
    for (const bool practice : {false, true}) {
        // The file is removed each round, so its presence reflects this round's game alone.
        fs::remove(file());
        use_default_keys_and_sounds();
        allocate_particle_pool();
        game.block_set_names = {"T"};
        make_test_well(3, 7, 3);
        game.score = 40;
        front.practice_game = practice;
        stop_game(); // a game over in the tick's play step
        game.game_in_progress = true;
        process_tick();
        ASSERT_TRUE(front.game_over_screen);
        EXPECT_EQ(fs::exists(file()), !practice);
    }
    front.practice_game = false;
    // Each switch is undone before the next, so demo, lesson and watched replay each turn counting
    // off on their own.
    EXPECT_TRUE(game_rules().statistics);
    session.demo.running = true;
    EXPECT_FALSE(game_rules().statistics);
    session.demo.running = false;
    session.lesson.running = true;
    EXPECT_FALSE(game_rules().statistics);
    session.lesson.running = false;
    session.player.playing = true;
    EXPECT_FALSE(game_rules().statistics);
}

// A game with bonus events over a small well, random keys: the figures against what each tick
// shows of the game's own events.
TEST_F(StatisticsFiles, AGamesFiguresMatchItsEvents) {
    use_default_keys_and_sounds();
    allocate_particle_pool();
    fix_clock_seed(7);
    // A well of three cells a layer, so that layers fill often, and slabs that fill two and four
    // at once.
    const auto slab = [](int32_t layers) {
        std::vector<TCell> cubes;
        for (int32_t y = 0; y < layers; ++y)
            for (int32_t z = 0; z < 3; ++z)
                cubes.push_back({0, y, z});
        return make_piece(cubes, {0, 0, 1}, false);
    };
    std::vector<TPiece> pieces = {make_piece({{0, 0, 0}}, {0, 0, 0}, false),
                                  make_piece({{0, 0, 0}, {0, 0, 1}}, {0, 0, 0}, false), slab(2), slab(4)};
    // Weights are 4, 4, 1, 1, so small pieces come most often.
    for (size_t k = 0; k < pieces.size(); ++k)
        pieces[k].weight = k < 2 ? 4 : 1;
    folder.add_block_set("small", block_set_bytes(pieces));
    game.block_set_names = {"small"};
    settings.bonuses = 1;
    settings.well_width = 1;
    settings.well_depth = 3;
    settings.well_height = 20;
    settings.starting_level = 10;
    std::mt19937 keys_random{11};
    int64_t games_seen = 0, bombs_and_events = 0;
    std::array<int64_t, 4> clears_by_size{};
    while (games_seen < 6) {
        ASSERT_TRUE(start_new_game());
        TGameFigures seen;
        while (game.game_in_progress) {
            world.keys.release_all();
            for (int32_t slot = key_move_up; slot <= key_turn_modifier; ++slot)
                if (keys_random() % 6 == 0) world.keys.set(settings.keys[slot], true);
            if (keys_random() % 30 == 0) world.keys.set(settings.keys[key_drop], true);
            poll_keyboard();
            // State before the tick, to compare each tick's transitions.
            const int32_t state = game.play_state, layers = game.layers_cleared;
            const int64_t falling = game.falling_pieces;
            const uint8_t next_kind = game.next_piece.kind;
            play_loop();
            ++game.tick_count;
            ++seen.ticks_played;
            // A lock shows as falling_pieces changing; it counts as a bomb when the new current
            // piece's kind is nonzero.
            const bool locked = game.falling_pieces != falling;
            seen.pieces_placed += locked;
            seen.bombs += locked && game.current_piece.kind != 0;
            // Clears are counted only on check_layers ticks, at index min(delta, 4) - 1; for
            // example, 4 new layers go to index 3.
            if (state == ps_check_layers && game.layers_cleared > layers)
                ++seen.clears_by_size[std::min(game.layers_cleared - layers, 4) - 1];
            seen.bonus_events += (state == ps_falling && game.play_state == ps_settling_event) ||
                                 (next_kind == 0 && game.next_piece.kind != 0);
        }
        const TGameFigures& got = game.figures;
        EXPECT_EQ(got.ticks_played, seen.ticks_played);
        EXPECT_EQ(got.pieces_placed, seen.pieces_placed);
        EXPECT_EQ(got.clears_by_size, seen.clears_by_size);
        EXPECT_EQ(got.bombs, seen.bombs);
        EXPECT_EQ(got.bonus_events, seen.bonus_events);
        // Each clear counts at most 4 layers, so the weighted sum cannot exceed layers_cleared.
        EXPECT_LE(got.clears_by_size[0] + 2 * got.clears_by_size[1] + 3 * got.clears_by_size[2] +
                      4 * got.clears_by_size[3],
                  game.layers_cleared);
        bombs_and_events += got.bombs + got.bonus_events;
        for (size_t k = 0; k < 4; ++k)
            clears_by_size[k] += got.clears_by_size[k];
        ++games_seen;
    }
    EXPECT_GT(bombs_and_events, 0) << "the games met no bonus event";
    // Across six games, clears of one, two and four layers must all occur; three-layer clears are
    // not required.
    EXPECT_GT(clears_by_size[0], 0);
    EXPECT_GT(clears_by_size[1], 0);
    EXPECT_GT(clears_by_size[3], 0);
}

} // namespace
