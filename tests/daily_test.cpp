// The daily challenge: dates and their setups and seeds, the results file and its streaks, and the
// games a date starts.
#include "app/daily.h"
#include "app/game_kind.h"
#include "app/practice.h"
#include "base/calendar.h"
#include "base/game_folders.h"
#include "core/game_state.h"
#include "frontend/daily_challenge.h"
#include "frontend/daily_results.h"
#include "title_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

namespace fs = std::filesystem;

// Reads the day straight out of the parsed optional, so it is only for texts the tests treat as
// valid dates.
int32_t day_of(const char* text) {
    return *parse_date(text);
}

// Each accepted text must format back to exactly itself, so only one written form per day gets
// through. Padding-free months, other separators, a sign, trailing space, years outside 2000–2999
// and 29 February of a non-leap year such as 2100 are all refused.
TEST(DailyDates, OnlyRealDatesOfTheAcceptedYearsInTheirOneForm) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"2026-12-14", true},  {"2000-01-01", true},  {"2999-12-31", true},  {"2028-02-29", true},
        {"2000-02-29", true},  {"2027-02-29", false}, {"2100-02-29", false}, {"2026-04-31", false},
        {"2026-13-01", false}, {"2026-00-10", false}, {"2026-12-00", false}, {"1999-12-31", false},
        {"3000-01-01", false}, {"2026-1-05", false},  {"2026/01/05", false}, {"2026-01-05 ", false},
        {"+026-01-05", false}, {"", false},
    };
    for (const auto& c : cases) {
        const std::optional<int32_t> day = parse_date(c.text);
        EXPECT_EQ(day.has_value(), c.accepted) << c.text;
        if (day) {
            EXPECT_EQ(date_text(*day), c.text);
        }
    }
    // Day numbers count from 1970-01-01, which is day 0.
    EXPECT_EQ(day_number(1970, 1, 1), 0);
    EXPECT_EQ(day_of("2026-12-14") - day_of("2025-12-14"), 365);
    // 2028 is a leap year, so 28 February to 1 March spans 29 February and gives 2.
    EXPECT_EQ(day_of("2028-03-01") - day_of("2028-02-28"), 2);
}

// The same arithmetic on every machine: a changed function would give every player another game.
TEST(DailySetups, EachDateHasItsSetupAndSeedAndNeighboursDiffer) {
    // One date's seed and setup are pinned to exact values, so any change to the date arithmetic
    // fails here first.
    EXPECT_EQ(daily_seed(day_of("2026-12-14")), 0x49ea1a5711f8d670ULL);
    EXPECT_STREQ(daily_setup(day_of("2026-12-14")).block_set, "Classic");
    std::set<const TDailySetup*> seen;
    // Setups are compared by address, so neighbouring days must get different table entries. Since
    // twelve days fill the set, all setups showing up requires daily_setup_count to be at most
    // twelve.
    for (int32_t day = day_of("2026-12-14"); day < day_of("2026-12-14") + 12; ++day) {
        EXPECT_NE(&daily_setup(day), &daily_setup(day + 1));
        EXPECT_NE(daily_seed(day), daily_seed(day + 1));
        seen.insert(&daily_setup(day));
    }
    EXPECT_EQ(seen.size(), daily_setup_count);
    // Within the menus' limits, the filling below the top four layers.
    for (const TDailySetup& setup : daily_setups) {
        EXPECT_TRUE(setup.well_width >= 1 && setup.well_width <= 15 && setup.well_depth >= 1 &&
                    setup.well_depth <= 15);
        EXPECT_TRUE(setup.well_height >= 7 && setup.well_height <= 20);
        EXPECT_TRUE(setup.starting_level >= 1 && setup.starting_level <= 20);
        // The filling leaves the top four layers empty: a well of height 7 allows a filling of at
        // most 3.
        EXPECT_LE(setup.well_filling, setup.well_height - 4);
    }
}

// Scores rise by ten per listed date, starting at 110 because the addition happens before use:
// {"2027-01-01", "2027-01-03"} gives 110 and 120, each with 3 and 600.
TDailyResults results_of(std::initializer_list<const char*> dates) {
    TDailyResults results;
    int64_t score = 100;
    for (const char* date : dates)
        put_daily_day(results, {day_of(date), score += 10, 3, 600});
    return results;
}

// The current streak ends at today or, while today is unplayed, at yesterday. In the fifth case
// the longest run is 1–3 January (3) and the current one is 9–10 January (2). A date after today
// is not counted.
TEST(DailyResults, StreaksCountDaysInARowUpToTodayOrYesterday) {
    const struct {
        std::initializer_list<const char*> dates;
        const char* today;
        int32_t current, longest;
    } cases[] = {
        {{}, "2027-01-10", 0, 0},
        {{"2027-01-10"}, "2027-01-10", 1, 1},
        {{"2027-01-08", "2027-01-09"}, "2027-01-10", 2, 2}, // today still open
        {{"2027-01-07", "2027-01-08"}, "2027-01-10", 0, 2}, // a missing day ends it
        {{"2027-01-01", "2027-01-02", "2027-01-03", "2027-01-09", "2027-01-10"}, "2027-01-10", 2, 3},
        {{"2027-01-09", "2027-01-10", "2027-01-12"}, "2027-01-10", 2, 2}, // a date after today
        {{"2026-12-31", "2027-01-01"}, "2027-01-01", 2, 2},               // across a year
    };
    for (const auto& c : cases) {
        const TDailyStreaks streaks = daily_streaks(results_of(c.dates), day_of(c.today));
        EXPECT_EQ(streaks.current, c.current) << c.today << " " << c.dates.size();
        EXPECT_EQ(streaks.longest, c.longest) << c.today << " " << c.dates.size();
    }
}

// Days k = 0, 3, 6, 9 and 12 score 500, so the first five are 1, 4, 7, 10 and 13 January, earlier
// first. The others score 100 + k, with 2 January rewritten to 50. That leaves 113, 111, 110, 108
// and 107, so best[5] is 113 and the last is 107. The rewrite replaces an entry, keeping fourteen
// days.
TEST(DailyResults, TheBestTenDaysHighestFirstEarlierFirstAmongEquals) {
    TDailyResults results;
    for (int32_t k = 0; k < 14; ++k)
        put_daily_day(results, {day_of("2027-01-01") + k, k % 3 == 0 ? 500 : 100 + k, k, 60});
    put_daily_day(results, {day_of("2027-01-02"), 50, 0, 0}); // the date's later write replaces it
    const std::vector<TDailyDay> best = best_daily_days(results);
    ASSERT_EQ(best.size(), best_days_shown);
    EXPECT_EQ(date_text(best[0].day), "2027-01-01");
    EXPECT_EQ(date_text(best[4].day), "2027-01-13");
    EXPECT_EQ(best[5].score, 113);
    EXPECT_EQ(best.back().score, 107);
    EXPECT_EQ(results.days.size(), 14u);
    EXPECT_EQ(daily_day_of(results, day_of("2027-01-02"))->score, 50);
}

// Each line holds a date followed by three figures in the order they were put.
TEST(DailyResults, TheTextReadsBackAndWhatTheGameNeverWritesIsNamed) {
    const TDailyResults results = results_of({"2027-01-01", "2027-01-03"});
    const std::string text = format_daily_results(results);
    EXPECT_EQ(text, "QUADRELON DAILY 1\n2027-01-01 110 3 600\n2027-01-03 120 3 600\n");
    TDailyResults read;
    std::string problem;
    ASSERT_TRUE(parse_daily_results(text, read, problem)) << problem;
    EXPECT_EQ(read.days, results.days);

    // Besides damaged dates, a text cut before its final newline, a negative or overflowing
    // figure, too few or too many fields, and a repeated or earlier date are all refused.
    const struct {
        std::string text;
        const char* problem;
    } damaged[] = {
        {"", "line 1: the file is empty"},
        {"QUADRELON DAILY 1\n2027-01-01 1 2 3", "line 3: the file is cut short"},
        {"QUADRELON STATISTICS 1\n", "line 1: not the first line"},
        {"QUADRELON DAILY 1\n2027-02-30 1 2 3\n", "line 2: not a date"},
        {"QUADRELON DAILY 1\n2027-01-01 -1 2 3\n", "line 2: a figure"},
        {"QUADRELON DAILY 1\n2027-01-01 99999999999999999999 2 3\n", "line 2: a figure"},
        {"QUADRELON DAILY 1\n2027-01-01 1 2\n", "line 2: a figure"},
        {"QUADRELON DAILY 1\n2027-01-01 1 2 3 4\n", "line 2: more than"},
        {"QUADRELON DAILY 1\n2027-01-02 1 2 3\n2027-01-01 1 2 3\n", "line 3: a date out of order"},
        {"QUADRELON DAILY 1\n2027-01-02 1 2 3\n2027-01-02 1 2 3\n", "line 3: a date out of order"},
    };
    for (const auto& c : damaged) {
        EXPECT_FALSE(parse_daily_results(c.text, read, problem)) << c.text;
        // rfind at position 0 tests that the problem starts with the expected text, which carries
        // the line number.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.text << " -> " << problem;
        // read held two days from the good parse above, so a failed parse must leave it emptied.
        EXPECT_TRUE(read.days.empty());
    }
}

// The player's folder with block sets under the setups' names and a title screen.
struct DailyGames : testing::Test {
    // All four block sets hold the same small pieces, so whichever set a date's setup names can
    // load.
    DailyGames() : folder(scratch.path) {
        game_folders = {};
        game_folders.player = scratch.path.string();
        open_title_screen(scratch.path, 5, 5, 12, 2);
        game.block_set_names.clear();
        for (const char* name : {"Basic", "Classic", "Extended", "Flat"}) {
            write_bytes(scratch.path / "Klocki" / (std::string(name) + ".zkloc"),
                        block_set_bytes(small_pieces()));
            game.block_set_names.push_back(name);
        }
        settings.block_set_index = 0;
    }
    // Clears the player folder so later tests do not write into a scratch folder that is gone.
    ~DailyGames() override { game_folders = {}; }

    std::string file_text() {
        const std::vector<uint8_t> bytes = read_bytes(scratch.path / "daily");
        return {bytes.begin(), bytes.end()};
    }

    TTestWorld world;
    TScratchDir scratch;
    // Built from scratch.path, so it must stay declared after scratch: members are constructed in
    // declaration order and destroyed in reverse.
    TCurrentFolder folder;
};

// The first start of the date is the real attempt and writes a zero result at once. Going back to
// the title and running one tick restores the player's own well height of 12.
TEST_F(DailyGames, ALaterGameOfTheDateIsPracticeThatUndoesAndThePlayersChoicesComeBack) {
    const int32_t day = day_of("2027-01-05");
    ASSERT_EQ(start_daily_challenge(day), "");
    EXPECT_EQ(game_kind(), TGameKind::daily);
    EXPECT_EQ(game.well_size_y, daily_setup(day).well_height);
    EXPECT_EQ(file_text(), "QUADRELON DAILY 1\n2027-01-05 0 0 0\n"); // the attempt is used from its start
    return_to_title();
    run_tick(world);
    EXPECT_EQ(settings.well_height, 12);

    // A second start of the same date is practice, which keeps the date but not the attempt.
    ASSERT_EQ(start_daily_challenge(day), "");
    EXPECT_EQ(game_kind(), TGameKind::practice);
    EXPECT_EQ(daily_game.day, day);
    run_tick(world);
    const int64_t first_piece = game.falling_pieces;
    // Space is pressed on odd ticks and released on even ones, for up to 400 ticks, until a new
    // piece starts falling.
    for (int32_t tick = 0; tick < 400 && game.falling_pieces == first_piece; ++tick)
        run_tick(world, tick % 2 ? std::initializer_list<int>{scan_space} : std::initializer_list<int>{});
    ASSERT_NE(game.falling_pieces, first_piece);
    // Undo returns to the earlier piece, and the results file still holds only the first attempt.
    run_tick(world, {undo_piece_key});
    EXPECT_EQ(game.falling_pieces, first_piece);
    EXPECT_EQ(file_text(), "QUADRELON DAILY 1\n2027-01-05 0 0 0\n");
}

// Only "Basic" is available, while this date's setup names another set.
TEST_F(DailyGames, ADateWhoseBlockSetIsMissingStartsNothing) {
    game.block_set_names = {"Basic"};
    const int32_t day = day_of("2027-01-05");
    ASSERT_NE(daily_setup(day).block_set, std::string("Basic"));
    EXPECT_EQ(start_daily_challenge(day),
              std::string("DAILY CHALLENGE NEEDS BLOCKS SET ") + daily_setup(day).block_set);
    // Nothing is started or changed: no game, no date, the player's well height and no results
    // file.
    EXPECT_FALSE(game.game_in_progress);
    EXPECT_EQ(daily_game.day, 0);
    EXPECT_EQ(settings.well_height, 12);
    EXPECT_FALSE(fs::exists(scratch.path / "daily"));
}

// Unreadable contents are moved to daily.damaged before the new day is written, and one message
// box names that file.
TEST_F(DailyGames, ADamagedFileIsKeptAsideAndANewerOneLeftAlone) {
    write_bytes(scratch.path / "daily", {'x'});
    save_daily_day({day_of("2027-01-05"), 7, 1, 60});
    EXPECT_EQ(read_bytes(scratch.path / "daily.damaged"), std::vector<uint8_t>{'x'});
    EXPECT_EQ(file_text(), "QUADRELON DAILY 1\n2027-01-05 7 1 60\n");
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_NE(world.boxes[0].text.find("daily.damaged"), std::string::npos) << world.boxes[0].text;

    // A file from a later format version is neither read nor overwritten, but it still raises a
    // second message box.
    const std::string newer = "QUADRELON DAILY 2\nwhatever\n";
    write_bytes(scratch.path / "daily", {newer.begin(), newer.end()});
    save_daily_day({day_of("2027-01-06"), 7, 1, 60});
    EXPECT_EQ(file_text(), newer);
    EXPECT_EQ(world.boxes.size(), 2u);
    // A date that cannot be kept is played as practice: no attempt is lost to it.
    ASSERT_EQ(start_daily_challenge(day_of("2027-01-06")), "");
    EXPECT_EQ(game_kind(), TGameKind::practice);
}

} // namespace
