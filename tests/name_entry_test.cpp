/*
 * Tests the name entry on the game over screen. The fixture sets up a finished game whose score
 * earns a place on the high score table, with saves going to a scratch folder. Each test feeds key
 * polls through the test world and calls name_entry_tick, then checks settings.player_name, the
 * front state or the saved table. type() polls once with no keys before the listed keys, so each
 * listed key counts as a fresh press. The cases cover modifier keys, a 20 character limit,
 * backspace order, storing and saving the entry, ties, the deaf ticks after the game ends, closing
 * mid-entry, highlighting and leaving without a place.
 */
#include "core/game_state.h"
#include "core/particles.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "frontend/name_entry.h"
#include "frontend/scroll_page.h"
#include "frontend/title_logo.h"
#include "title_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int lshift = 42, rshift = 54, ralt = 184, backspace = 14;
constexpr int key_a = 30, key_b = 48, key_c = 46, key_l = 38, digit1 = 2, semicolon = 39;

struct NameEntry : testing::Test {
    NameEntry() : folder(scratch.path) {
        // The tests read the saved table from Klocki/SET.rek under the scratch folder, so that
        // folder must exist before anything is saved.
        std::filesystem::create_directory(scratch.path / "Klocki");
        game.block_set_names = {"SET"};
        settings = default_settings();
        // An empty name lets each test's expected string be exactly what it typed.
        settings.player_name.clear();
        front.high_scores = default_high_scores();
        sort_high_scores();
        allocate_particle_pool();
        size_logo_letters(2);
        // The entry only works while both flags are set; APlayerNotOnTheTableCanOnlyLeave clears
        // the second one to test the other path.
        front.game_over_screen = true;
        front.on_high_score_table = true;
        // These values are the ones the stored entry must carry. Note that well_size_y ends up in
        // entry_height and well_size_z in entry_depth.
        game.score = 500;
        game.level = 3;
        game.layers_cleared = 21;
        game.well_size_x = 5;
        game.well_size_y = 12;
        game.well_size_z = 4;
        // Starting past the deaf period lets keys count at once; the deaf-tick tests reset this
        // counter to 0 or to name_entry_deaf_ticks.
        front.name_entry_ticks = name_entry_deaf_ticks + 1; // open for a while
    }

    // Types with these keys down after a poll with none.
    std::string type(std::initializer_list<int> keys) {
        // The empty poll releases anything the last call held. Without it, a key repeated from the
        // previous type() call would not be a new press and would type nothing.
        world.poll();
        world.poll(keys);
        name_entry_tick();
        return settings.player_name;
    }

    // Members are built in declaration order, so scratch exists before folder takes scratch.path,
    // and folder is destroyed before scratch.
    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
};

TEST_F(NameEntry, KeyTableWithModifiers) {
    struct {
        std::initializer_list<int> keys;
        std::string typed;
    } cases[] = {
        {{lshift, digit1}, "!"},
        {{ralt, key_l}, "\xA3"},
        {{ralt, lshift, key_a}, "\xA5"},
        {{ralt, digit1}, ""},
        {{key_a}, "A"},
        {{rshift, key_a}, "A"}, // Shift keeps letters in capitals
        {{lshift, key_b, key_c}, "BC"},
        {{ralt, key_b}, ""},
        {{semicolon}, ";"},
        {{rshift, semicolon}, ":"},
        {{ralt, rshift, semicolon}, ":"},
        {{key_b, key_a}, "AB"}, // several keys in one tick type in table order
        {{57}, " "},
    };
    // The name is cleared for each case, so the expected string is only what that one tick typed.
    // An empty expectation means the combination types nothing.
    for (const auto& c : cases) {
        settings.player_name.clear();
        EXPECT_EQ(type(c.keys), c.typed);
    }
}

TEST_F(NameEntry, LengthLimitAndBackspace) {
    // Backspace on an empty name leaves it empty.
    EXPECT_EQ(type({backspace}), "");
    settings.player_name = std::string(19, 'X');
    // 19 characters plus A reaches 20, and B in the same tick is dropped. The next line shows that
    // a later key is dropped too.
    EXPECT_EQ(type({key_a, key_b}), std::string(19, 'X') + "A");
    EXPECT_EQ(type({key_c}), std::string(19, 'X') + "A");
    EXPECT_EQ(type({backspace}), std::string(19, 'X'));
    // Backspace and a letter in one tick: delete first, then type.
    EXPECT_EQ(type({backspace, key_c}), std::string(18, 'X') + "C");
}

TEST_F(NameEntry, EnterStoresTheEntrySavesAndReturnsToTheTitle) {
    settings.player_name = "ANNA";
    type({scan_enter});
    EXPECT_FALSE(front.game_over_screen);
    // The title menu has been rebuilt with its 12 items once the entry ends.
    EXPECT_EQ(front.menu_items.size(), 12u);
    const THighScoreEntry& best = front.high_scores[0];
    EXPECT_EQ(best.entry_name, "ANNA");
    EXPECT_EQ(best.entry_score, 500);
    EXPECT_EQ(best.entry_level, 3);
    EXPECT_EQ(best.entry_lines, 21);
    EXPECT_EQ(best.entry_width, 5);
    EXPECT_EQ(best.entry_depth, 4);
    EXPECT_EQ(best.entry_height, 12);
    EXPECT_EQ(front.high_scores[9].entry_score, 1);
    // The file on disk must equal the encoded table byte for byte.
    EXPECT_EQ(read_bytes(scratch.path / "Klocki" / "SET.rek"), encode_high_scores(front.high_scores));
    EXPECT_EQ(front.scroll_lines[6].text.substr(0, 7), " 1.ANNA"); // the page shows the new table
}

TEST_F(NameEntry, AnEqualScoreGoesBelowTheOlderEntries) {
    // Every place holds 500 except the last, which holds 100. The new 500 therefore goes to index
    // 9, below the nine equal older entries, and replaces the 100. Escape stores the entry just as
    // Enter does.
    for (THighScoreEntry& entry : front.high_scores)
        entry.entry_score = 500;
    front.high_scores[9].entry_score = 100;
    save_high_scores();
    settings.player_name = "NEW";
    type({scan_escape});
    EXPECT_EQ(front.high_scores[9].entry_name, "NEW");
}

TEST_F(NameEntry, KeysOfTheGameReachNothingInTheFirstTicks) {
    front.name_entry_ticks = 0;
    // Space is still held from the drop that ended the game; Q and Enter come in the same
    // instant; R comes once the entry listens.
    struct {
        int tick;
        std::initializer_list<int> keys;
    } timeline[] = {{0, {57}}, {3, {57, 16}}, {4, {57}}, {10, {57, scan_enter}}, {11, {57}},
                    {19, {57, 16}}, {20, {57}}, {21, {57, 19}}, {22, {57}}, {30, {}}, {31, {57}}};
    // Each timeline entry replaces the held set at its tick, and the set stays held until the next
    // entry. The entries must be in ascending tick order for next to find them.
    size_t next = 0;
    std::initializer_list<int> held = {};
    // Running 32 ticks covers the last change, at tick 31.
    for (int tick = 0; tick < 32; ++tick) {
        if (next < std::size(timeline) && timeline[next].tick == tick) held = timeline[next++].keys;
        world.poll(held);
        name_entry_tick();
    }
    // With the counter starting at 0, the Enter held from tick 10 never closes the entry. The
    // expected "R " shows that only the key pressed at tick 21 and the key released at 30 and
    // pressed again at 31 are typed.
    EXPECT_TRUE(front.game_over_screen) << "Enter in the first ticks did not end the entry";
    EXPECT_EQ(settings.player_name, "R ") << "Space counts once released and pressed again";
}

TEST_F(NameEntry, TheMenuChoiceOfTheFirstTicksIsIgnored) {
    // The menu activation is ignored both when the counter is 0 and when it is exactly
    // name_entry_deaf_ticks.
    for (int ticks : {0, name_entry_deaf_ticks}) {
        front.name_entry_ticks = ticks;
        front.menu_selection = 0;
        front.menu_activate = true; // Enter seen by the menu in the tick the game ended
        type({});
        EXPECT_TRUE(front.game_over_screen) << ticks;
    }
    // After the loop's ticks the counter is past the deaf period, so the same activation with no
    // key now leaves the game over screen.
    front.menu_activate = true;
    type({});
    EXPECT_FALSE(front.game_over_screen);
}

TEST_F(NameEntry, ClosingTheProgramSavesTheEntryWithTheNameSoFar) {
    settings.player_name = "HALF";
    // Closing during the entry stores the name typed so far with the game's score and writes the
    // table file.
    finish_name_entry_on_close();
    const THighScoreTable saved = decode_high_scores(read_bytes(scratch.path / "Klocki" / "SET.rek"));
    EXPECT_EQ(saved[0].entry_name, "HALF");
    EXPECT_EQ(saved[0].entry_score, 500);

    front.game_over_screen = false; // closing from the title saves nothing
    std::filesystem::remove(scratch.path / "Klocki" / "SET.rek");
    finish_name_entry_on_close();
    EXPECT_FALSE(std::filesystem::exists(scratch.path / "Klocki" / "SET.rek"));
}

TEST_F(NameEntry, TheNewEntryIsHighlightedUntilThePageHasPassed) {
    settings.player_name = "ANNA";
    type({scan_enter});
    ASSERT_EQ(front.highlighted_high_score, 0);
    EXPECT_EQ(front.scroll_lines[high_score_first_line(0)].text.substr(0, 7), " 1.ANNA");
    // The line after the entry's first line is highlighted as well, while the next entry's first
    // line is not.
    EXPECT_TRUE(scroll_line_highlighted(high_score_first_line(0) + 1));
    EXPECT_FALSE(scroll_line_highlighted(high_score_first_line(1)));
    // The highlight survives every advance that keeps scroll_offset + scroll_step within
    // scroll_end. The advance after that clears it to -1.
    while (front.scroll_offset + front.scroll_step <= front.scroll_end)
        advance_scroll_page();
    EXPECT_EQ(front.highlighted_high_score, 0);
    advance_scroll_page();
    EXPECT_EQ(front.highlighted_high_score, -1);
}

TEST_F(NameEntry, APlayerNotOnTheTableCanOnlyLeave) {
    front.on_high_score_table = false;
    const THighScoreTable before = front.high_scores;
    // Without a place on the table, typing is ignored and the screen stays open.
    EXPECT_EQ(type({key_a}), "");
    EXPECT_TRUE(front.game_over_screen);
    front.menu_selection = 0;
    front.menu_activate = true; // "BACK TO TITLE"
    type({});
    EXPECT_FALSE(front.game_over_screen);
    // Leaving changes no entry and writes no file.
    EXPECT_EQ(encode_high_scores(front.high_scores), encode_high_scores(before));
    EXPECT_FALSE(std::filesystem::exists(scratch.path / "Klocki" / "SET.rek")) << "nothing new to write";
}

TEST_F(NameEntry, LeavingWithEnterDoesNotStartAGame) {
    // A block set file and matching well settings are provided, so a game could really start if
    // Enter were taken by the title menu.
    write_bytes(scratch.path / "Klocki" / "SET.zkloc", block_set_bytes(small_pieces()));
    settings.well_width = settings.well_depth = 5;
    settings.well_height = 12;
    run_tick(world);
    run_tick(world, {scan_enter});
    EXPECT_FALSE(front.game_over_screen);
    EXPECT_EQ(front.menu_selection, 0); // "NEW GAME"
    // Enter still held in the next tick is not a new press, so NEW GAME is not activated over the
    // next ticks.
    run_tick(world, {scan_enter});
    run_tick(world);
    run_tick(world);
    EXPECT_FALSE(game.game_in_progress);
}

} // namespace
