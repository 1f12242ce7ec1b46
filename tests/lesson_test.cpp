/*
 * Drives the lesson mode end to end by pressing keys and running ticks against the game's global
 * state (game, session, settings, ini_settings, front, lesson_marks), then checking what the
 * player would see. The Lesson fixture opens the title screen in a scratch folder and writes
 * one-cube Basic and Flat block sets. Its helpers start a step, tap bound keys, move and drop
 * pieces, and wait for a condition within a tick budget. Two tables drive most cases. One pairs
 * each step with an action that must not finish it and one that must. The other pairs each way out
 * of a step with a check that the player's settings come back in memory and in both files. That
 * state is shared across cases, so the last test resets the lesson, its marks and the close
 * request and returns to the title between cases.
 */
#include "app/lesson.h"
#include "app/lesson_page.h"
#include "app/lesson_steps.h"
#include "app/session.h"
#include "config/ini_file.h"
#include "config/ini_settings.h"
#include "config/settings_file.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "core/pieces.h"
#include "frontend/lesson_marks.h"
#include "frontend/window_close.h"
#include "input/gamepad.h"
#include "input/scripted_pad.h"
#include "title_fixture.h"
#include "frontend/pages.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A scripted player on the title screen of a folder whose Basic and Flat sets are a single cube,
// so where each piece goes is the script's to say.
struct Lesson : testing::Test {
    // The members are built in declaration order, so scratch already holds its path when folder is
    // constructed from it.
    Lesson() : folder(scratch.path) {
        open_title_screen(scratch.path, 6, 7, 14, 2);
        for (const char* name : {"Basic", "Flat"})
            write_bytes(scratch.path / "Klocki" / (std::string(name) + ".zkloc"),
                        block_set_bytes({{1, 1, 1, 0, 0, 0, 1, {1}}}));
        // A list lacking Flat makes starting a step fail with a message, as the missing-set test
        // shows.
        game.block_set_names = {"SMALL", "Basic", "Flat"};
    }

    void start_step(int32_t step) {
        // ASSERT_TRUE in a helper returns only from the helper, so after a failed start the test
        // body still runs, with the failure recorded.
        ASSERT_TRUE(start_lesson_step(step));
        // One tick after the start lets the step's marks and first piece settle before the caller
        // checks them.
        run_tick(world);
    }
    // One tick with the key bound to the slot down, then one with no key.
    void tap(TKeyAction slot) { tap_key(settings.keys[slot]); }
    void tap_key(int32_t code) {
        run_tick(world, {code});
        // The empty tick lets the key go up between taps, so repeated taps of one slot, as in
        // drop_at, each begin as a new press.
        run_tick(world);
    }
    bool run_until(const std::function<bool()>& done, int32_t most_ticks = 900) {
        // done is checked before each tick and once more after the loop, so a condition met on the
        // last allowed tick still returns true. When the budget (900 by default) runs out, it
        // returns false.
        for (int32_t tick = 0; tick < most_ticks && !done(); ++tick)
            run_tick(world);
        return done();
    }
    // The falling piece moved to the column, dropped, and the next one falling.
    void drop_at(int32_t x, int32_t z) {
        // One tap per column: from pos_x 0 to 2 it taps right twice. Right raises pos_x and left
        // lowers it; for depth, down raises pos_z and up lowers it.
        while (game.current_piece.pos_x != x)
            tap(game.current_piece.pos_x < x ? key_move_right : key_move_left);
        while (game.current_piece.pos_z != z)
            tap(game.current_piece.pos_z < z ? key_move_down : key_move_up);
        // The piece count taken before the drop ends the wait once the next piece appears, or once
        // the lesson stops running.
        const int64_t pieces = game.falling_pieces;
        tap(key_drop);
        run_until([&] { return game.falling_pieces != pieces || !session.lesson.running; });
    }
    // Done: the step's result plays out, then WELL DONE waits for Enter.
    bool run_to_well_done() {
        return run_until([] { return session.lesson.phase == TLessonPhase::well_done; });
    }
    void choose_pause_item(const std::string& text) {
        front.window_left = true; // the only way to the pause menu: Escape leaves the lesson
        run_tick(world);
        ASSERT_TRUE(game.game_paused);
        // If several items share the text, the last match is selected. If none matches, Enter acts
        // on whatever the pause menu had selected.
        for (int32_t item = 0; item < front.menu_item_count; ++item)
            if (front.menu_items[item].text == text) front.menu_selection = item;
        press(world, scan_enter);
    }
    // Every cell of the well filled but one column, so no layer is full and the next lock
    // sticks out above the top.
    static void fill_but_corner() {
        // The well is indexed [z][y][x]. Only cells with x 0 and z 0 stay empty, so in a 3 by 3
        // well eight of the nine columns are solid to the top and no layer is complete.
        for (int32_t z = 0; z < game.well_size_z; ++z)
            for (int32_t y = 0; y < game.well_size_y; ++y)
                for (int32_t x = 0; x < game.well_size_x; ++x)
                    game.well[z][y][x].filled = x > 0 || z > 0;
    }

    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
};

TEST_F(Lesson, TheTitlesLKeyOpensTheStepsAndAChosenStepStartsItsOwnWell) {
    press(world, scan_l);
    ASSERT_TRUE(page_up() == TPage::lesson);
    // The steps page lists every step plus one more item.
    ASSERT_EQ(front.menu_item_count, lesson_step_count + 1);
    EXPECT_EQ(front.menu_items[3].text, "4. FILL A LAYER");
    // Selection 3 is the fourth step: the page and the heading number steps from 1, while
    // session.lesson.step counts from 0.
    front.menu_selection = 3;
    press(world, scan_enter);
    ASSERT_TRUE(game.game_in_progress);
    EXPECT_FALSE(page_up() == TPage::lesson);
    EXPECT_EQ(session.lesson.step, 3);
    EXPECT_EQ(game.well_size_x, 3);
    EXPECT_EQ(game.well_size_z, 3);
    EXPECT_EQ(lesson_marks.heading, "STEP 4 OF 8: FILL A LAYER");
    // The bottom layer waits for its one missing row, marked, and the piece that fills it falls.
    EXPECT_FALSE(game.well[0][0][1].filled);
    EXPECT_TRUE(game.well[2][0][1].filled);
    const std::vector<std::array<int32_t, 3>> gap = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    EXPECT_EQ(lesson_marks.gap, gap);
    EXPECT_EQ(game.current_piece.size_x, 3);
    EXPECT_EQ(game.current_piece.size_z, 1);
    EXPECT_EQ(lesson_marks.prompt[1], "THE GAP IS THE BACK ROW OF THE BOTTOM LAYER, MARKED IN THE WELL");
}

TEST_F(Lesson, ThePromptNamesTheKeysAsBoundAndPadControlsOnlyWhileAPadIsConnected) {
    // With drop rebound to Enter, the prompt must name Enter, so it is built from the current
    // bindings.
    settings.keys[key_drop] = scan_enter;
    ini_settings.pad_drop = pad_a;
    start_step(2);
    ASSERT_EQ(lesson_marks.prompt.size(), 2u);
    EXPECT_EQ(lesson_marks.prompt[1], "PRESS ENTER AND IT DROPS TO THE BOTTOM");
    // Before anything is done, both counters on the progress line show a dash.
    EXPECT_EQ(lesson_marks.progress, "FALL FASTER: -   DROP: -");
    EXPECT_FALSE(lesson_marks.turn_preview);
    start_step(1);
    EXPECT_TRUE(lesson_marks.turn_preview);
    EXPECT_EQ(lesson_marks.prompt[0], "TURN ABOUT THE UPRIGHT AXIS: Q / A");
    start_step(4);
    EXPECT_EQ(lesson_marks.prompt[0], "CHANGE THE VIEW: F1   ZOOM: KEYPAD - / +   TILT: TAB");

    // A pad plugged in mid-step: its own buttons' labels, from the next tick on.
    TScriptedPad pad;
    pad.now.connected = 1;
    pad.now.family = pad_family_ps4;
    // The pad is a local. It is cleared with nullptr at the end so no later test reads it after it
    // goes out of scope.
    set_pad_source(&pad);
    start_step(1);
    EXPECT_EQ(lesson_marks.prompt[0], "TURN ABOUT THE UPRIGHT AXIS: Q / A (PAD: CROSS / CIRCLE)");
    EXPECT_EQ(lesson_marks.prompt[1],
              "ABOUT THE WIDTH: W / S (PAD: SQUARE / TRIANGLE)   ABOUT THE DEPTH: E / D (PAD: L1 / R1)");
    // Disconnecting takes effect on the next tick: the prompt drops back to the keyboard-only text
    // without the step restarting.
    pad.now.connected = 0;
    run_tick(world);
    EXPECT_EQ(lesson_marks.prompt[0], "TURN ABOUT THE UPRIGHT AXIS: Q / A");
    set_pad_source(nullptr);
}

// Each step, done by the player, goes on to the next; something else leaves it where it is.
struct TStepCase {
    // Indexes lesson_steps. something_else must leave the step unfinished with its bit clear;
    // the_thing must finish it.
    int32_t step;
    std::function<void(Lesson&)> something_else;
    std::function<void(Lesson&)> the_thing;
};

// Step 7, which ends with the game's end, has its own tests below. Step 0 needs a move right and a
// move up, where one move left is not enough. Step 2 needs a faster fall before a drop, so a drop
// alone leaves it unfinished.
const TStepCase step_cases[] = {
    {0, [](Lesson& t) { t.tap(key_move_left); },
     [](Lesson& t) {
         t.tap(key_move_right);
         t.tap(key_move_up);
     }},
    {1,
     [](Lesson& t) {
         t.tap(key_turn_vertical_a);
         t.tap(key_turn_width_b);
         t.tap(key_move_left);
     },
     [](Lesson& t) { t.tap(key_turn_depth_a); }},
    {2, [](Lesson& t) { t.tap(key_drop); },
     [](Lesson& t) {
         // The drop made by something_else may still be under way, so the case waits for it to
         // land first.
         t.run_until([] { return !game.current_piece.dropping; });
         const int32_t top = game.current_piece.pos_y;
         // Fall faster is held for at most 60 ticks and let go as soon as pos_y leaves its
         // starting height, so at least one faster fall happens before the drop.
         for (int32_t tick = 0; tick < 60 && game.current_piece.pos_y == top; ++tick)
             run_tick(t.world, {settings.keys[key_fall_faster]});
         t.tap(key_drop);
     }},
    {3,
     [](Lesson& t) {
         // Beside the gap: the step begins again with the piece that fits.
         t.drop_at(1, 2);
         // The restart shows as falling_pieces back at first_pieces, with the 3-wide piece falling
         // again.
         t.run_until([] { return game.falling_pieces == session.lesson.first_pieces; });
         EXPECT_EQ(game.current_piece.size_x, 3);
     },
     [](Lesson& t) { t.drop_at(1, 0); }},
    {4, [](Lesson& t) { t.tap(key_next_view); }, [](Lesson& t) { t.tap(key_toggle_small_well); }},
    {5, [](Lesson& t) { t.tap_key(ini_settings.key_xray); },
     [](Lesson& t) { t.tap_key(ini_settings.key_layer_fill); }},
    {6, [](Lesson& t) { t.tap(key_move_left); }, [](Lesson& t) { t.tap(key_drop); }},
};

TEST_F(Lesson, EachStepGoesOnOnlyOnceThePlayerHasDoneIt) {
    for (const TStepCase& c : step_cases) {
        // Names the step in any failure inside this iteration.
        SCOPED_TRACE(lesson_steps[c.step].name);
        start_step(c.step);
        c.something_else(*this);
        EXPECT_EQ(session.lesson.step, c.step);
        // Bit n of lesson_steps_done stands for step n. It is clear before the thing is done and
        // set once WELL DONE shows.
        EXPECT_EQ(ini_settings.lesson_steps_done & (1 << c.step), 0);
        c.the_thing(*this);
        ASSERT_TRUE(run_to_well_done());
        EXPECT_NE(ini_settings.lesson_steps_done & (1 << c.step), 0);
        EXPECT_TRUE(lesson_marks.well_done);
        EXPECT_EQ(lesson_marks.go_on, "ENTER: NEXT STEP   ESC: LEAVE");
        // Nothing moves on while the player reads.
        const TLessonLook before = session.lesson.last;
        const int32_t y = game.current_piece.pos_y;
        // For 600 ticks drop and move left are held, yet neither the piece's height nor the piece
        // count may change while WELL DONE is up.
        for (int32_t tick = 0; tick < 600; ++tick)
            run_tick(world, {settings.keys[key_drop], settings.keys[key_move_left]});
        EXPECT_EQ(session.lesson.step, c.step);
        EXPECT_EQ(game.current_piece.pos_y, y);
        EXPECT_EQ(game.falling_pieces, before.pieces);
        // Enter moves to the next step, from step 6 on to 7, back in the playing phase with a game
        // running.
        press(world, scan_enter);
        EXPECT_EQ(session.lesson.step, c.step + 1);
        EXPECT_EQ(session.lesson.phase, TLessonPhase::playing);
        EXPECT_FALSE(lesson_marks.well_done);
        EXPECT_TRUE(game.game_in_progress);
    }
}

// What the step did is seen before WELL DONE covers it: the layer vanishing, the bomb going off.
TEST_F(Lesson, TheResultPlaysOutBeforeWellDone) {
    start_step(3);
    drop_at(1, 0);
    bool vanishing_seen = false;
    int32_t result_ticks = 0;
    run_until([&] {
        // Each tick, the cells of the row at z 1, y 0 are scanned for a running vanish countdown,
        // which shows that the layer's disappearance is played before WELL DONE.
        for (const auto& row : game.well[1][0])
            vanishing_seen |= row.vanish_countdown > 0;
        // Ticks spent in the result phase are counted; at least 60 are expected.
        if (session.lesson.phase == TLessonPhase::result) ++result_ticks;
        return session.lesson.phase == TLessonPhase::well_done;
    });
    EXPECT_TRUE(vanishing_seen);
    EXPECT_GE(result_ticks, 60);
    EXPECT_FALSE(game.well[0][0][1].filled); // the layer is gone by then
    EXPECT_TRUE(lesson_marks.gap.empty());

    // The bomb step's result shows as a shaking well while the game keeps running.
    start_step(6);
    tap(key_drop);
    ASSERT_TRUE(run_until([] { return session.lesson.phase == TLessonPhase::result; }));
    EXPECT_GT(game.shake_ticks, 0);
    EXPECT_TRUE(game.game_in_progress);
}

TEST_F(Lesson, TheBombStepsPieceIsABomb) {
    start_step(6);
    EXPECT_EQ(game.current_piece.kind, 1);
}

TEST_F(Lesson, AFullWellBeginsTheStepAgain) {
    // One move left is done first, so the restart below must also forget it.
    start_step(0);
    tap(key_move_left);
    fill_but_corner();
    drop_at(game.current_piece.pos_x, game.current_piece.pos_z);
    run_tick(world);
    EXPECT_TRUE(game.game_in_progress);
    // Instead of a game over, step 0 starts again. Deeds are back at 0, and the well is rebuilt,
    // as the now empty cell at z 2, y 0, x 2 shows.
    EXPECT_EQ(session.lesson.step, 0);
    EXPECT_EQ(session.lesson.deeds, 0u);
    EXPECT_FALSE(game.well[2][0][2].filled);
    EXPECT_FALSE(front.game_over_screen);
}

TEST_F(Lesson, TheFirstGameEndsTheLessonUnscoredUnrecordedWithThePlayersSettingsBack) {
    // A copy of the player's settings from before the lesson, compared field by field once it
    // ends.
    const TGameSettings own = settings;
    // Steps 0 to 3 are done beforehand, so finishing step 7 makes five, and the note below reads 5
    // OF 8.
    ini_settings.lesson_steps_done = 0b1111;
    // The game step sets its own well width of 4.
    start_step(7);
    EXPECT_EQ(settings.well_width, 4);
    // A score this high must not reach the high score table from a lesson.
    game.score = 999999;
    fill_but_corner();
    // x 2, z 2 is a filled column, so the piece locks sticking out and the game ends.
    drop_at(2, 2);
    // The game's end stands on screen, then WELL DONE.
    EXPECT_TRUE(session.lesson.running);
    EXPECT_TRUE(game.game_in_progress);
    EXPECT_EQ(message_lines.message_text, "GAME OVER");
    // The top cell of the z 0, x 1 column stays filled, so the last board stays on screen through
    // WELL DONE.
    EXPECT_TRUE(game.well[0][game.well_size_y - 1][1].filled);
    ASSERT_TRUE(run_to_well_done());
    EXPECT_EQ(lesson_marks.go_on, "ENTER: BACK TO THE STEPS   ESC: LEAVE");
    EXPECT_TRUE(game.well[0][game.well_size_y - 1][1].filled);
    press(world, scan_enter);
    EXPECT_EQ(lesson_marks.page_note, "5 OF 8 STEPS DONE");
    EXPECT_FALSE(session.lesson.running);
    EXPECT_FALSE(game.game_in_progress);
    EXPECT_FALSE(front.game_over_screen);
    EXPECT_FALSE(front.on_high_score_table);
    EXPECT_TRUE(page_up() == TPage::lesson);
    EXPECT_NE(ini_settings.lesson_steps_done & (1 << 7), 0);
    EXPECT_EQ(settings.well_width, own.well_width);
    EXPECT_EQ(settings.well_depth, own.well_depth);
    EXPECT_EQ(settings.well_height, own.well_height);
    EXPECT_EQ(settings.block_set_index, own.block_set_index);
    EXPECT_EQ(settings.bonuses, own.bonuses);
    // Passes when the replays folder is missing or empty, so no replay was saved.
    EXPECT_FALSE(fs::exists(scratch.path / "replays") && !fs::is_empty(scratch.path / "replays"));
}

TEST_F(Lesson, EscapeLeavesAtAnyStepForTheStepsPage) {
    const int32_t width = settings.well_width;
    start_step(4);
    // Escape leaves within one tick, not paused, with the well width back to the player's.
    run_tick(world, {scan_escape});
    EXPECT_FALSE(session.lesson.running);
    EXPECT_FALSE(game.game_in_progress);
    EXPECT_FALSE(game.game_paused);
    EXPECT_TRUE(page_up() == TPage::lesson);
    EXPECT_EQ(settings.well_width, width);
    // and Escape again back to the title menu
    run_tick(world);
    run_tick(world, {scan_escape});
    EXPECT_FALSE(page_up() == TPage::lesson);
    EXPECT_EQ(front.menu_items[0].text, "NEW GAME");
}

TEST_F(Lesson, QuittingFromThePauseMenuLeavesWithoutTheGameOverScreen) {
    start_step(1);
    // A score that must not be recorded when the pause menu ends the lesson.
    game.score = 999999;
    choose_pause_item("QUIT GAME AND BACK TO TITLE");
    EXPECT_FALSE(session.lesson.running);
    EXPECT_FALSE(front.game_over_screen);
    EXPECT_FALSE(front.on_high_score_table);
    EXPECT_TRUE(page_up() == TPage::lesson);
    // The turn preview that step 1 turned on is off again after leaving.
    EXPECT_FALSE(lesson_marks.turn_preview);
}

TEST_F(Lesson, TheLessonIsDoneOnlyWhenEveryStepIs) {
    // Steps 0 to 6 are done, so finishing step 7 completes every step and the page shows the
    // lesson-done note.
    ini_settings.lesson_steps_done = 0b1111111;
    start_step(7);
    fill_but_corner();
    drop_at(2, 2);
    ASSERT_TRUE(run_to_well_done());
    press(world, scan_enter);
    EXPECT_EQ(lesson_marks.page_note, "THE LESSON IS DONE: START A NEW GAME FROM THE TITLE MENU");
}

TEST_F(Lesson, TheStepsPageMarksTheStepsDoneAndOffersTheFirstNotDone) {
    // Steps 0 to 2 are done. Their items carry DONE, and the selection lands on step 3, the first
    // with a clear bit.
    ini_settings.lesson_steps_done = 0b111;
    open_lesson_page("");
    EXPECT_EQ(front.menu_items[0].text, "1. MOVE  - DONE");
    EXPECT_EQ(front.menu_items[3].text, "4. FILL A LAYER");
    EXPECT_EQ(front.menu_selection, 3);
}

TEST_F(Lesson, AMissingBlockSetLeavesTheLessonWithAMessage) {
    const int32_t index = settings.block_set_index;
    // With only SMALL listed, the lesson's sets cannot be found.
    game.block_set_names = {"SMALL"};
    EXPECT_FALSE(start_lesson_step(0));
    EXPECT_FALSE(session.lesson.running);
    EXPECT_FALSE(game.game_in_progress);
    EXPECT_EQ(front.menu_message, "THE LESSON NEEDS THE BLOCKS SET Flat");
    // A failed start leaves the player's block set index as it was.
    EXPECT_EQ(settings.block_set_index, index);
}

} // namespace

namespace {

// The player's settings as the files would hold them: the configuration record's bytes and
// Quadrelon.ini's text, the lesson's own progress left out.
struct TPlayersSettings {
    // The bytes save_settings writes.
    std::vector<uint8_t> kfg;
    std::string ini;
    double view_scale = 0, view_tilt = 0;
    // Defaulted equality compares all four fields, so EXPECT_EQ catches a difference in any of
    // them.
    bool operator==(const TPlayersSettings&) const = default;
};

// Every kept line gets a newline, even a last line that had none, so memory text and file text are
// compared in the same shape.
std::string without_lesson_progress(const std::string& text) {
    std::istringstream lines(text);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("lesson_steps_done")) kept += line + "\n";
    return kept;
}

std::string file_text(const fs::path& path) {
    const std::vector<uint8_t> bytes = read_bytes(path);
    return {bytes.begin(), bytes.end()};
}

// Saves the current settings to memory.kfg in the folder and reads the bytes back; each call
// overwrites that file.
TPlayersSettings players_settings_in_memory(const fs::path& folder) {
    save_settings((folder / "memory.kfg").string());
    return {read_bytes(folder / "memory.kfg"),
            without_lesson_progress(ini_text(session.ini_file.lines, ini_settings)), front.view_scale,
            front.view_tilt};
}

// View scale and tilt come from front here too, so for those two fields both sides compare what is
// in memory.
TPlayersSettings players_settings_in_files(const fs::path& folder) {
    return {read_bytes(folder / settings_file_name),
            without_lesson_progress(file_text(folder / ini_file_name)), front.view_scale, front.view_tilt};
}

// What a step changes or has the player change: the view, its parameter and tilt, every display
// switch and both depth aids.
void change_everything(Lesson& t) {
    // Each of these six slots is tapped once.
    for (TKeyAction slot : {key_next_view, key_toggle_small_well, key_toggle_rotate_axis,
                            key_toggle_slow_display, key_cycle_block_grid, key_toggle_level_coloring})
        t.tap(slot);
    // Five ticks holding view plus and tilt together change both the view parameter and the tilt.
    for (int32_t tick = 0; tick < 5; ++tick)
        run_tick(t.world, {settings.keys[key_view_plus], settings.keys[key_view_tilt]});
    t.tap_key(ini_settings.key_xray);
    t.tap_key(ini_settings.key_layer_fill);
}

// A way out of a step: leave performs it, and closes says whether it already ended the session.
struct TWayOut {
    const char* name;
    bool closes; // the program ends: close_session writes both files
    std::function<void(Lesson&)> leave;
};

const TWayOut ways_out[] = {
    {"Escape", false, [](Lesson& t) { run_tick(t.world, {scan_escape}); }},
    {"pause menu quit", false, [](Lesson& t) { t.choose_pause_item("QUIT GAME AND BACK TO TITLE"); }},
    {"pause menu exit", true,
     [](Lesson& t) {
         t.choose_pause_item("EXIT TO SYSTEM");
         // The exit item only asks for the window to close, and close_session then follows as when
         // the program ends.
         ASSERT_TRUE(main_window_close_requested());
         close_session();
     }},
    {"window closed", true, [](Lesson&) { close_session(); }},
    {"Escape on WELL DONE", false,
     [](Lesson& t) {
         session.lesson.deeds = lesson_steps[session.lesson.step].needs; // as if done
         ASSERT_TRUE(t.run_to_well_done());
         // Escape is pressed on WELL DONE rather than during play.
         run_tick(t.world, {scan_escape});
     }},
};

} // namespace

TEST_F(Lesson, EveryWayOutOfEveryStepGivesThePlayersSettingsBackInMemoryAndInBothFiles) {
    // The player's own choices, none of them the lesson's.
    settings.view_mode = view_isometric;
    settings.view_param[view_isometric] = 3;
    settings.show_small_well = 0;
    settings.block_grid = 2;
    settings.starting_level = 4;
    settings.well_filling = 2;
    settings.bonuses = 1;
    ini_settings.xray = 1;
    ini_settings.turn_preview = 1;
    const fs::path folder = scratch.path;
    for (int32_t step = 0; step < lesson_step_count; ++step)
        for (const TWayOut& way : ways_out) {
            SCOPED_TRACE(std::string(lesson_steps[step].name) + ", " + way.name);
            // Taken before each case, after the previous case's close_session wrote the files.
            const TPlayersSettings own = players_settings_in_memory(folder);
            start_step(step);
            change_everything(*this);
            ASSERT_TRUE(session.lesson.running);
            way.leave(*this);
            // Ways that don't close leave the session open, so close_session runs here to write
            // both files before they are read.
            if (!way.closes) {
                EXPECT_FALSE(session.lesson.running);
                EXPECT_FALSE(game.game_in_progress);
                close_session();
            }
            EXPECT_EQ(players_settings_in_memory(folder), own);
            EXPECT_EQ(players_settings_in_files(folder), own);
            // The next case starts on the title screen.
            session.lesson = {};
            lesson_marks = {};
            front.window_close_requested = false;
            return_to_title();
        }
}
