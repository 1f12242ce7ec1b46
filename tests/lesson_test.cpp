#include "app/lesson.h"
#include "app/lesson_page.h"
#include "app/lesson_steps.h"
#include "app/session.h"
#include "config/ini_settings.h"
#include "core/game_state.h"
#include "core/pieces.h"
#include "frontend/lesson_marks.h"
#include "title_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;

namespace {

// A scripted player on the title screen of a folder whose Basic and Flat sets are a single cube,
// so where each piece goes is the script's to say.
struct Lesson : testing::Test {
    Lesson() : folder(scratch.path) {
        open_title_screen(scratch.path, 6, 7, 14, 2);
        for (const char* name : {"Basic", "Flat"})
            write_bytes(scratch.path / "Klocki" / (std::string(name) + ".zkloc"),
                        block_set_bytes({{1, 1, 1, 0, 0, 0, 1, {1}}}));
        game.block_set_names = {"SMALL", "Basic", "Flat"};
    }

    void start_step(int32_t step) {
        ASSERT_TRUE(start_lesson_step(step));
        run_tick(world);
    }
    // One tick with the key bound to the slot down, then one with no key.
    void tap(TKeyAction slot) { tap_key(settings.keys[slot]); }
    void tap_key(int32_t code) {
        run_tick(world, {code});
        run_tick(world);
    }
    bool run_until(const std::function<bool()>& done, int32_t most_ticks = 900) {
        for (int32_t tick = 0; tick < most_ticks && !done(); ++tick)
            run_tick(world);
        return done();
    }
    // The falling piece moved to the column, dropped, and the next one falling.
    void drop_at(int32_t x, int32_t z) {
        while (game.current_piece.pos_x != x)
            tap(game.current_piece.pos_x < x ? key_move_right : key_move_left);
        while (game.current_piece.pos_z != z)
            tap(game.current_piece.pos_z < z ? key_move_down : key_move_up);
        const int64_t pieces = game.falling_pieces;
        tap(key_drop);
        run_until([&] { return game.falling_pieces != pieces || !session.lesson.running; });
    }
    // Every cell of the well filled but one column, so no layer is full and the next lock
    // sticks out above the top.
    static void fill_but_corner() {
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
    ASSERT_TRUE(lesson_page_shown());
    ASSERT_EQ(front.menu_item_count, lesson_step_count + 1);
    EXPECT_EQ(front.menu_items[3].text, "4. FILL A LAYER");
    front.menu_selection = 3;
    press(world, scan_enter);
    ASSERT_TRUE(game.game_in_progress);
    EXPECT_FALSE(lesson_page_shown());
    EXPECT_EQ(session.lesson.step, 3);
    EXPECT_EQ(game.well_size_x, 3);
    EXPECT_EQ(game.well_size_z, 3);
    EXPECT_EQ(lesson_marks.heading, "STEP 4 OF 8: FILL A LAYER");
    // The bottom layer waits for its one missing row.
    EXPECT_FALSE(game.well[0][0][1].filled);
    EXPECT_TRUE(game.well[2][0][1].filled);
}

TEST_F(Lesson, ThePromptNamesTheKeysAsBound) {
    settings.keys[key_drop] = scan_enter;
    ini_settings.pad_drop = pad_a;
    start_step(2);
    ASSERT_EQ(lesson_marks.prompt.size(), 2u);
    EXPECT_EQ(lesson_marks.prompt[1], "PRESS ENTER (A) AND IT DROPS TO THE BOTTOM");
    EXPECT_EQ(lesson_marks.progress, "FALL FASTER: -   DROP: -");
    EXPECT_FALSE(lesson_marks.turn_preview);
    start_step(1);
    EXPECT_TRUE(lesson_marks.turn_preview);
}

// Each step, done by the player, goes on to the next; something else leaves it where it is.
struct TStepCase {
    int32_t step;
    std::function<void(Lesson&)> something_else;
    std::function<void(Lesson&)> the_thing;
};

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
         t.run_until([] { return !game.current_piece.dropping; });
         const int32_t top = game.current_piece.pos_y;
         for (int32_t tick = 0; tick < 60 && game.current_piece.pos_y == top; ++tick)
             run_tick(t.world, {settings.keys[key_fall_faster]});
         t.tap(key_drop);
     }},
    {3, [](Lesson& t) { t.drop_at(0, 0); },
     [](Lesson& t) {
         t.drop_at(1, 0);
         t.drop_at(2, 0);
     }},
    {4, [](Lesson& t) { t.tap(key_next_view); }, [](Lesson& t) { t.tap(key_toggle_small_well); }},
    {5, [](Lesson& t) { t.tap_key(ini_settings.key_xray); },
     [](Lesson& t) { t.tap_key(ini_settings.key_layer_fill); }},
    {6, [](Lesson& t) { t.tap(key_move_left); },
     [](Lesson& t) {
         t.tap(key_drop);
         t.run_until([] { return session.lesson.step != 6; });
     }},
};

TEST_F(Lesson, EachStepGoesOnOnlyOnceThePlayerHasDoneIt) {
    for (const TStepCase& c : step_cases) {
        SCOPED_TRACE(lesson_steps[c.step].name);
        start_step(c.step);
        c.something_else(*this);
        EXPECT_EQ(session.lesson.step, c.step);
        EXPECT_EQ(ini_settings.lesson_steps_done & (1 << c.step), 0);
        c.the_thing(*this);
        run_tick(world);
        EXPECT_EQ(session.lesson.step, c.step + 1);
        EXPECT_TRUE(game.game_in_progress);
        EXPECT_NE(ini_settings.lesson_steps_done & (1 << c.step), 0);
    }
}

TEST_F(Lesson, TheBombStepsPieceIsABomb) {
    start_step(6);
    EXPECT_EQ(game.current_piece.kind, 1);
}

TEST_F(Lesson, AFullWellBeginsTheStepAgain) {
    start_step(0);
    tap(key_move_left);
    fill_but_corner();
    drop_at(game.current_piece.pos_x, game.current_piece.pos_z);
    run_tick(world);
    EXPECT_TRUE(game.game_in_progress);
    EXPECT_EQ(session.lesson.step, 0);
    EXPECT_EQ(session.lesson.deeds, 0u);
    EXPECT_FALSE(game.well[2][0][2].filled);
    EXPECT_FALSE(front.game_over_screen);
}

TEST_F(Lesson, TheFirstGameEndsTheLessonUnscoredUnrecordedWithThePlayersSettingsBack) {
    const TGameSettings own = settings;
    start_step(7);
    EXPECT_EQ(settings.well_width, 4);
    game.score = 999999;
    fill_but_corner();
    drop_at(2, 2);
    EXPECT_FALSE(session.lesson.running);
    EXPECT_FALSE(game.game_in_progress);
    EXPECT_FALSE(front.game_over_screen);
    EXPECT_FALSE(front.on_high_score_table);
    EXPECT_TRUE(lesson_page_shown());
    EXPECT_NE(ini_settings.lesson_steps_done & (1 << 7), 0);
    EXPECT_EQ(settings.well_width, own.well_width);
    EXPECT_EQ(settings.well_depth, own.well_depth);
    EXPECT_EQ(settings.well_height, own.well_height);
    EXPECT_EQ(settings.block_set_index, own.block_set_index);
    EXPECT_EQ(settings.bonuses, own.bonuses);
    EXPECT_FALSE(fs::exists(scratch.path / "replays") && !fs::is_empty(scratch.path / "replays"));
}

TEST_F(Lesson, EscapeLeavesAtAnyStepForTheStepsPage) {
    const int32_t width = settings.well_width;
    start_step(4);
    run_tick(world, {scan_escape});
    EXPECT_FALSE(session.lesson.running);
    EXPECT_FALSE(game.game_in_progress);
    EXPECT_FALSE(game.game_paused);
    EXPECT_TRUE(lesson_page_shown());
    EXPECT_EQ(settings.well_width, width);
    // and Escape again back to the title menu
    run_tick(world);
    run_tick(world, {scan_escape});
    EXPECT_FALSE(lesson_page_shown());
    EXPECT_EQ(front.menu_items[0].text, "NEW GAME");
}

TEST_F(Lesson, QuittingFromThePauseMenuLeavesWithoutTheGameOverScreen) {
    start_step(1);
    front.window_left = true; // the only way to the pause menu: Escape leaves the lesson
    run_tick(world);
    ASSERT_TRUE(game.game_paused);
    game.score = 999999;
    for (int32_t item = 0; item < front.menu_item_count; ++item)
        if (front.menu_items[item].text == "QUIT GAME AND BACK TO TITLE") front.menu_selection = item;
    press(world, scan_enter);
    EXPECT_FALSE(session.lesson.running);
    EXPECT_FALSE(front.game_over_screen);
    EXPECT_FALSE(front.on_high_score_table);
    EXPECT_TRUE(lesson_page_shown());
    EXPECT_FALSE(lesson_marks.turn_preview);
}

TEST_F(Lesson, TheStepsPageMarksTheStepsDoneAndOffersTheFirstNotDone) {
    ini_settings.lesson_steps_done = 0b111;
    open_lesson_page("");
    EXPECT_EQ(front.menu_items[0].text, "1. MOVE  - DONE");
    EXPECT_EQ(front.menu_items[3].text, "4. FILL A LAYER");
    EXPECT_EQ(front.menu_selection, 3);
}

TEST_F(Lesson, AMissingBlockSetLeavesTheLessonWithAMessage) {
    const int32_t index = settings.block_set_index;
    game.block_set_names = {"SMALL"};
    EXPECT_FALSE(start_lesson_step(0));
    EXPECT_FALSE(session.lesson.running);
    EXPECT_FALSE(game.game_in_progress);
    EXPECT_EQ(front.menu_message, "THE LESSON NEEDS THE BLOCKS SET Flat");
    EXPECT_EQ(settings.block_set_index, index);
}

} // namespace
