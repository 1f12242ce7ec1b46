/*
 * Tests the title menu through the real processing tick. The fixture writes a game folder with the
 * block set SMALL into a scratch folder, makes it the current folder, opens the title screen with
 * a 6 x 6 x 12 well and three logo letters, and builds the menu. Each key press takes two ticks,
 * because the handler acts on a key in the tick after it is seen. The checks cover the menu texts,
 * the values stored in settings and ini_settings, the wrap and clamp rules of each item, and the
 * message shown when a new game cannot start.
 */
#include "config/ini_settings.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "core/particles.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "frontend/title_logo.h"
#include "frontend/title_menu.h"
#include "title_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Positions of the items on the title page, twelve in all; the menu must build its items in this
// same order.
enum {
    new_game,
    block_set,
    preset,
    width,
    depth,
    height,
    starting_level,
    filling,
    bonuses,
    options,
    daily,
    exit_item
};
// Positions on the options page, eleven in all, with MORE OPTIONS and CONTROLS placed after BACK.
enum {
    blocks_look,
    brightness,
    volume,
    small_well,
    rotate_axis,
    slow_display,
    block_grid,
    level_coloring,
    back,
    more_options,
    controls
};
// Positions on the more options page, seventeen in all, with the way back last.
enum {
    fullscreen_style,
    pause_on_focus_loss,
    xray,
    layer_fill,
    menu_repeat_delay,
    menu_repeat_rate,
    move_repeat_delay,
    camera_relative_moves,
    turn_preview,
    piece_look,
    demo_after,
    colour_palette,
    layer_marks,
    reduce_motion,
    ui_scale,
    race_best,
    back_to_options
};

// Members are built in the order they are declared, so scratch exists before folder makes it
// current. They are destroyed in reverse, so the previous folder is restored before the scratch
// folder goes. The constructor body runs last, so the game files are written into the scratch
// folder.
struct TitleMenu : testing::Test {
    TitleMenu() : folder(scratch.path) {
        open_title_screen(scratch.path, 6, 6, 12, 3);
        settings.bonuses = 0;
        // The menu is rebuilt so that its texts show the bonuses setting changed just above.
        build_title_menu(true);
    }

    // Selects item and presses key; the handler acts in the tick after.
    void step(int item, int key) {
        // The selection is set directly, with no arrow keys, so that only the pressed key acts.
        front.menu_selection = item;
        press(world, key);
    }
    // at() throws on a bad index, so a wrong page fails the test rather than reading past the
    // items.
    std::string text(int item) const { return front.menu_items.at(item).text; }

    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
};

TEST_F(TitleMenu, BuildsTwelveItemsFromTheSettings) {
    ASSERT_EQ(front.menu_items.size(), 12u);
    EXPECT_EQ(front.menu_selection, 0);
    EXPECT_EQ(text(block_set), "BLOCKS SET: SMALL");
    EXPECT_EQ(text(preset), "WELL: USER"); // the preset is matched when the configuration is read
    // The depth and height texts are padded with spaces so that they line up on one row. Here " X
    // 06" is taken from the depth text and " X 12" from the height text, giving the full row of
    // dimensions.
    EXPECT_EQ(text(width) + text(depth).substr(19) + text(height).substr(24),
              "WELL DIMENSIONS: 06 X 06 X 12");
    EXPECT_EQ(text(starting_level), "STARTING LEVEL: 1");
    EXPECT_EQ(text(bonuses), "BONUSES: NO");
    // The depth item is placed at x 45 and y 170, and unlike NEW GAME it can be changed with the
    // arrows.
    EXPECT_EQ(front.menu_items[depth].x, 45);
    EXPECT_EQ(front.menu_items[depth].y, 170);
    EXPECT_TRUE(front.menu_items[depth].adjustable);
    EXPECT_FALSE(front.menu_items[new_game].adjustable);
    // The design's items keep their places; EXIT stays the last, DAILY CHALLENGE beside OPTIONS.
    EXPECT_EQ(text(exit_item), "EXIT");
    EXPECT_EQ(front.menu_items[exit_item].y, 50);
    EXPECT_EQ(text(daily), "DAILY CHALLENGE");
    EXPECT_EQ(front.menu_items[daily].y, front.menu_items[options].y);
    EXPECT_GT(front.menu_items[daily].box_left, front.menu_items[options].box_right);
}

// Whenever a change leaves both sides below 3, the other side is set to 3. For example, 2 x 3 with
// depth stepped left gives 2 x 2, so the width becomes 3. Likewise, 15 x 1 with width stepped
// right wraps the width to 1, so the depth becomes 3.
TEST_F(TitleMenu, OneSideOfTheWellStaysAtLeastThree) {
    struct {
        int w, d, item, key, want_w, want_d;
    } cases[] = {
        {3, 3, width, scan_left, 2, 3},  {2, 3, width, scan_left, 1, 3},   {2, 3, depth, scan_left, 3, 2},
        {1, 3, depth, scan_left, 3, 2},  {15, 1, width, scan_right, 1, 3}, {3, 1, width, scan_right, 4, 1},
        {2, 1, depth, scan_right, 3, 2},
    };
    for (const auto& c : cases) {
        settings.well_width = c.w;
        settings.well_depth = c.d;
        step(c.item, c.key);
        EXPECT_EQ(settings.well_width, c.want_w) << c.w << "x" << c.d;
        EXPECT_EQ(settings.well_depth, c.want_d) << c.w << "x" << c.d;
        // format_number(2, ...) pads the width to two digits, as in "06".
        EXPECT_EQ(text(width), "WELL DIMENSIONS: " + format_number(2, c.want_w));
    }
}

// Stepping right from USER (preset 0) visits the five named presets in this order.
TEST_F(TitleMenu, PresetNamesInOrder) {
    const char* names[] = {"FLAT WALL", "BROAD PIT", "STANDARD PIT", "NARROW SHAFT", "SHORT PIT"};
    for (const char* name : names) {
        step(preset, scan_right);
        EXPECT_EQ(text(preset), std::string("WELL: ") + name);
    }
}

TEST_F(TitleMenu, PresetsAndMatchingBothWays) {
    step(preset, scan_right);
    EXPECT_EQ(front.well_preset, 1);
    EXPECT_EQ(text(preset), "WELL: FLAT WALL");
    // Preset 1 sets the well to 10 x 1 x 20.
    EXPECT_EQ(settings.well_width, 10);
    EXPECT_EQ(settings.well_depth, 1);
    EXPECT_EQ(settings.well_height, 20);
    EXPECT_EQ(text(depth), std::string(20, ' ') + "X 01");

    // Any change of a dimension matches the preset again: 11 wide is no preset, so USER is shown,
    // and returning to 10 matches FLAT WALL once more.
    step(width, scan_right);
    EXPECT_EQ(text(preset), "WELL: USER");
    step(width, scan_left);
    EXPECT_EQ(text(preset), "WELL: FLAT WALL");
    step(height, scan_left);
    EXPECT_EQ(text(preset), "WELL: USER");

    struct {
        int from, key, to;
    } wraps[] = {{0, scan_left, 5}, {1, scan_left, 5}, {5, scan_right, 1}, {0, scan_right, 1}};
    for (const auto& w : wraps) {
        front.well_preset = w.from;
        step(preset, w.key);
        EXPECT_EQ(front.well_preset, w.to) << w.from;
        EXPECT_EQ(text(preset), std::string("WELL: ") + well_presets[w.to].name);
    }
}

// The filling is capped at the height less 4. Stepping right from height 20 wraps to 7, so a
// filling of 12 drops to 3, and raising the height again leaves it at 3.
TEST_F(TitleMenu, HeightWrapPullsTheFillingDown) {
    settings.well_height = 20;
    settings.well_filling = 12;
    step(height, scan_right);
    EXPECT_EQ(settings.well_height, 7);
    EXPECT_EQ(settings.well_filling, 3);
    EXPECT_EQ(text(filling), "WELL FILLING: 3");
    EXPECT_EQ(text(height), std::string(25, ' ') + "X 07");
    step(height, scan_left);
    EXPECT_EQ(settings.well_height, 20);
    EXPECT_EQ(settings.well_filling, 3);

    // A preset with a lower well pulls the filling down too.
    settings.well_filling = 16;
    front.well_preset = 3;
    step(preset, scan_right); // 3 x 3 x 10
    // Preset 4 is 3 x 3 x 10, so a filling of 16 drops to 10 - 4 = 6.
    EXPECT_EQ(settings.well_filling, 6);
}

TEST_F(TitleMenu, WrappingValues) {
    struct {
        int item, key;
        // A member pointer, so that one loop can step any of the settings.
        int32_t TGameSettings::*field;
        int32_t from, to;
    } cases[] = {
        {starting_level, scan_right, &TGameSettings::starting_level, 20, 1},
        {starting_level, scan_left, &TGameSettings::starting_level, 1, 20},
        {filling, scan_right, &TGameSettings::well_filling, 8, 0},
        {filling, scan_left, &TGameSettings::well_filling, 0, 8},
        {height, scan_left, &TGameSettings::well_height, 7, 20},
        {starting_level, scan_right, &TGameSettings::starting_level, INT32_MAX, 1}, // a hand-edited file
        {filling, scan_left, &TGameSettings::well_filling, INT32_MIN, 8},
    };
    for (const auto& c : cases) {
        // A height of 12 makes the filling range 0 to 8.
        settings.well_height = 12;
        // The extreme values show that the step wraps to the other end instead of adding one past
        // INT32_MAX.
        settings.*c.field = c.from;
        step(c.item, c.key);
        EXPECT_EQ(settings.*c.field, c.to) << c.item;
    }
}

// A setting of two values changes with Right, Left and Enter alike.
TEST_F(TitleMenu, TwoValuedSettingsChangeWithEitherArrow) {
    // The ini settings start from their defaults, so the values toggled below begin from a known
    // state.
    ini_settings = {};
    struct TCase {
        std::vector<int> path; // the items chosen to reach the page
        int item;
        std::function<int32_t()> value;
    };
    const std::vector<TCase> cases = {
        {{}, bonuses, [] { return int32_t{settings.bonuses}; }},
        {{options}, blocks_look, [] { return int32_t{settings.blocks_look}; }},
        {{options}, small_well, [] { return int32_t{settings.show_small_well}; }},
        {{options}, rotate_axis, [] { return int32_t{settings.show_rotate_axis}; }},
        {{options}, slow_display, [] { return int32_t{settings.slow_well_display}; }},
        {{options}, level_coloring, [] { return int32_t{settings.level_coloring}; }},
        {{options, more_options}, fullscreen_style, [] { return ini_settings.fullscreen_style; }},
        {{options, more_options}, xray, [] { return ini_settings.xray; }},
        {{options, more_options}, camera_relative_moves, [] { return ini_settings.camera_relative_moves; }},
    };
    for (const TCase& c : cases) {
        // Each case starts from the title page and then presses Enter on each item of its path to
        // reach its page.
        return_to_title();
        for (int item : c.path)
            step(item, scan_enter);
        ASSERT_TRUE(front.menu_items.at(c.item).adjustable) << text(c.item);
        const int32_t first = c.value();
        for (int key : {scan_right, scan_left, scan_enter}) {
            const int32_t before = c.value();
            step(c.item, key);
            // A setting with two values must change on every one of the three keys.
            EXPECT_NE(c.value(), before) << text(c.item) << " key " << key;
        }
        // After three changes of a two-valued setting, the value must differ from the first.
        EXPECT_NE(c.value(), first) << "three changes of two values: " << text(c.item);
    }
}

// Escape means the page's BACK, whichever item is selected.
TEST_F(TitleMenu, EscapeLeadsBackFromEveryPageWithABack) {
    struct TCase {
        std::vector<int> path;
        bool options_after, more_after;
        int selection_after;
    } cases[] = {
        {{options}, false, false, 0},
        {{options, more_options}, true, false, more_options},
        {{options, controls}, true, false, controls},
    };
    for (const TCase& c : cases) {
        return_to_title();
        for (int item : c.path)
            step(item, scan_enter);
        // The selection is moved away from BACK, which shows that Escape does not depend on it.
        front.menu_selection = 2;
        press(world, scan_escape);
        EXPECT_EQ(front.options_shown, c.options_after) << c.path.size();
        EXPECT_EQ(front.more_options_shown, c.more_after) << c.path.size();
        EXPECT_FALSE(front.controls_shown);
        // Going back to the title selects its first item, while going back to the options page
        // selects the item that opened the page just left.
        EXPECT_EQ(front.menu_selection, c.selection_after) << c.path.size();
    }
    // The title menu has no BACK: Escape does nothing there.
    return_to_title();
    front.menu_selection = starting_level;
    press(world, scan_escape);
    EXPECT_FALSE(front.options_shown);
    EXPECT_FALSE(game.game_in_progress);
    EXPECT_FALSE(front.window_close_requested);
    EXPECT_EQ(front.menu_selection, starting_level);
}

TEST_F(TitleMenu, SteppingTheBlockSetReloadsItsTable) {
    // The table for OTHER is written under its name, so it can only be found by switching the set.
    THighScoreTable other = default_high_scores();
    other[0].entry_name = "ZED";
    other[0].entry_score = 777;
    write_bytes(scratch.path / "Klocki" / "OTHER.rek", encode_high_scores(other));
    game.block_set_names = {"SMALL", "OTHER"};
    // These ticks let the score scroll move, so it can be checked below that switching the set
    // keeps its offset.
    for (int tick = 0; tick < 100; ++tick)
        run_tick(world);
    const double offset = front.scroll_offset;

    step(block_set, scan_right);
    EXPECT_EQ(settings.block_set_index, 1);
    EXPECT_EQ(text(block_set), "BLOCKS SET: OTHER");
    EXPECT_EQ(front.high_scores[0].entry_name, "ZED");
    EXPECT_EQ(front.scroll_lines[3].text, "OTHER");
    EXPECT_EQ(front.scroll_lines[6].text.substr(0, 6), " 1.ZED");
    // The two ticks of step each scroll by 0.6 from the kept offset.
    EXPECT_DOUBLE_EQ(front.scroll_offset, offset + 2 * 0.6); // kept, and still scrolling

    // There are two sets, so index 1 stepped right wraps to 0 and index 0 stepped left wraps to 1.
    step(block_set, scan_right);
    EXPECT_EQ(settings.block_set_index, 0);
    step(block_set, scan_left);
    EXPECT_EQ(settings.block_set_index, 1);

    game.block_set_names = {"OTHER"};
    settings.block_set_index = 0;
    front.high_scores = default_high_scores();
    // With one set the index stays at 0, but the table is still read again from OTHER.rek,
    // replacing the default table set just above.
    step(block_set, scan_left);
    EXPECT_EQ(settings.block_set_index, 0);
    EXPECT_EQ(front.high_scores[0].entry_score, 777);
}

TEST_F(TitleMenu, MoreOptionsChangeTheSettingsOfQuadrelonIni) {
    ini_settings = {};
    step(options, scan_enter);
    step(more_options, scan_enter);
    ASSERT_TRUE(front.more_options_shown);
    // The more options page has seventeen items, one for each entry of the third enum.
    ASSERT_EQ(front.menu_items.size(), 17u);
    EXPECT_EQ(text(xray), "X-RAY (HOLES, SEE-THROUGH LAYERS): NO");
    EXPECT_EQ(text(layer_fill), "LAYER FILL BARS: NO");
    struct {
        int item, key;
        const char* text;
        // These are the ini values expected after each step. The steps run in order, so each row
        // starts where the one before it ended.
        int32_t style, pause, xray, layer_fill;
    } steps[] = {
        {fullscreen_style, scan_enter, "FULL SCREEN: SWITCH DISPLAY MODE", fullscreen_exclusive, 1, 0, 0},
        {fullscreen_style, scan_left, "FULL SCREEN: DESKTOP MODE", fullscreen_desktop, 1, 0, 0},
        {pause_on_focus_loss, scan_right, "PAUSE WHEN THE WINDOW IS LEFT: NO", fullscreen_desktop, 0, 0, 0},
        {xray, scan_enter, "X-RAY (HOLES, SEE-THROUGH LAYERS): YES", fullscreen_desktop, 0, 1, 0},
        {layer_fill, scan_right, "LAYER FILL BARS: YES", fullscreen_desktop, 0, 1, 1},
        {xray, scan_left, "X-RAY (HOLES, SEE-THROUGH LAYERS): NO", fullscreen_desktop, 0, 0, 1},
    };
    for (const auto& s : steps) {
        step(s.item, s.key);
        EXPECT_EQ(text(s.item), s.text);
        EXPECT_EQ(ini_settings.fullscreen_style, s.style);
        EXPECT_EQ(ini_settings.pause_on_focus_loss, s.pause);
        EXPECT_EQ(ini_settings.xray, s.xray);
        EXPECT_EQ(ini_settings.layer_fill, s.layer_fill);
    }
    EXPECT_EQ(text(turn_preview), "TURN AND MOVE PREVIEW: NO");
    step(turn_preview, scan_enter);
    EXPECT_EQ(text(turn_preview), "TURN AND MOVE PREVIEW: YES");
    EXPECT_EQ(ini_settings.turn_preview, 1);
    // Three looks, round in either direction.
    EXPECT_EQ(text(piece_look), "FALLING PIECE: WIRE");
    // The piece look has three values and wraps: wire, glass, solid, then wire again. Left from
    // wire gives solid.
    for (const auto& [key, look, shown] : {std::tuple{scan_right, piece_look_glass, "FALLING PIECE: GLASS"},
                                           std::tuple{scan_right, piece_look_solid, "FALLING PIECE: SOLID"},
                                           std::tuple{scan_right, piece_look_wire, "FALLING PIECE: WIRE"},
                                           std::tuple{scan_left, piece_look_solid, "FALLING PIECE: SOLID"}}) {
        step(piece_look, key);
        EXPECT_EQ(ini_settings.piece_look, look);
        EXPECT_EQ(text(piece_look), shown);
    }
    step(back_to_options, scan_enter);
    EXPECT_FALSE(front.more_options_shown);
    EXPECT_TRUE(front.options_shown);
    // Going back selects MORE OPTIONS, the item that opened the page.
    EXPECT_EQ(front.menu_selection, more_options);
}

// These numeric items clamp at both ends instead of wrapping. The menu repeat delay moves in steps
// of 50 within 0 to 2000, the move repeat delay in steps of 1 within 0 to 60, the demo time up to
// 3600, and the text size in steps of 25 up to 200. The colour palette alone wraps, through 0 to
// 3.
TEST_F(TitleMenu, MoreOptionsStepTheKeysAndTheMovesWithinTheirRanges) {
    ini_settings = {};
    step(options, scan_enter);
    step(more_options, scan_enter);
    EXPECT_EQ(text(menu_repeat_delay), "MENU KEYS REPEAT AFTER: 400 MS");
    EXPECT_EQ(text(menu_repeat_rate), "MENU KEYS REPEAT: 10 A SECOND");
    EXPECT_EQ(text(move_repeat_delay), "HELD MOVE REPEATS: AS IT SLIDES");
    EXPECT_EQ(text(camera_relative_moves), "MOVES FOLLOW THE CAMERA: NO");
    EXPECT_EQ(text(demo_after), "DEMO ON THE IDLE TITLE AFTER: 30 S");
    struct {
        int item, key;
        int32_t TIniSettings::*field;
        int32_t before, after;
        const char* text;
    } steps[] = {
        {menu_repeat_delay, scan_left, &TIniSettings::menu_repeat_delay_ms, 400, 350,
         "MENU KEYS REPEAT AFTER: 350 MS"},
        {menu_repeat_delay, scan_right, &TIniSettings::menu_repeat_delay_ms, 2000, 2000,
         "MENU KEYS REPEAT AFTER: 2000 MS"},
        {menu_repeat_delay, scan_left, &TIniSettings::menu_repeat_delay_ms, 0, 0,
         "MENU KEYS REPEAT AFTER: 0 MS"},
        {menu_repeat_rate, scan_left, &TIniSettings::menu_repeat_per_second, 1, 0, "MENU KEYS REPEAT: NO"},
        {menu_repeat_rate, scan_right, &TIniSettings::menu_repeat_per_second, 60, 60,
         "MENU KEYS REPEAT: 60 A SECOND"},
        {move_repeat_delay, scan_right, &TIniSettings::move_repeat_delay, 11, 12,
         "HELD MOVE REPEATS AFTER: 12 TICKS"},
        {move_repeat_delay, scan_left, &TIniSettings::move_repeat_delay, 1, 0,
         "HELD MOVE REPEATS: AS IT SLIDES"},
        {move_repeat_delay, scan_right, &TIniSettings::move_repeat_delay, 60, 60,
         "HELD MOVE REPEATS AFTER: 60 TICKS"},
        {camera_relative_moves, scan_enter, &TIniSettings::camera_relative_moves, 0, 1,
         "MOVES FOLLOW THE CAMERA: YES"},
        {camera_relative_moves, scan_left, &TIniSettings::camera_relative_moves, 1, 0,
         "MOVES FOLLOW THE CAMERA: NO"},
        {demo_after, scan_left, &TIniSettings::demo_after_seconds, 10, 0, "DEMO ON THE IDLE TITLE: NEVER"},
        {demo_after, scan_left, &TIniSettings::demo_after_seconds, 0, 0, "DEMO ON THE IDLE TITLE: NEVER"},
        {demo_after, scan_right, &TIniSettings::demo_after_seconds, 0, 10, "DEMO ON THE IDLE TITLE AFTER: 10 S"},
        {demo_after, scan_right, &TIniSettings::demo_after_seconds, 3600, 3600,
         "DEMO ON THE IDLE TITLE AFTER: 3600 S"},
        {colour_palette, scan_right, &TIniSettings::colour_palette, 0, 1, "COLOURS: RED-GREEN SAFE"},
        {colour_palette, scan_right, &TIniSettings::colour_palette, 3, 0, "COLOURS: AS DESIGNED"},
        {colour_palette, scan_left, &TIniSettings::colour_palette, 0, 3, "COLOURS: HIGH CONTRAST"},
        {layer_marks, scan_enter, &TIniSettings::layer_marks, 0, 1, "LAYER MARKS ON THE CUBES: YES"},
        {reduce_motion, scan_right, &TIniSettings::reduce_motion, 1, 0, "CALM MOTION: NO"},
        {ui_scale, scan_right, &TIniSettings::ui_scale, 100, 125, "TEXT SIZE: 125 PER CENT"},
        {ui_scale, scan_right, &TIniSettings::ui_scale, 200, 200, "TEXT SIZE: 200 PER CENT"},
        {ui_scale, scan_left, &TIniSettings::ui_scale, 150, 125, "TEXT SIZE: 125 PER CENT"},
    };
    for (const auto& s : steps) {
        // Each step is preset to its starting value, so the steps do not depend on one another.
        ini_settings.*s.field = s.before;
        step(s.item, s.key);
        EXPECT_EQ(ini_settings.*s.field, s.after) << s.text;
        EXPECT_EQ(text(s.item), s.text);
    }
}

TEST_F(TitleMenu, OptionsMenuAndItsBars) {
    step(options, scan_enter);
    ASSERT_TRUE(front.options_shown);
    // The options page has eleven items, and it opens with its first item selected.
    ASSERT_EQ(front.menu_items.size(), 11u);
    EXPECT_EQ(text(more_options), "MORE OPTIONS");
    EXPECT_EQ(text(controls), "CONTROLS");
    EXPECT_EQ(front.menu_selection, 0);
    EXPECT_EQ(text(blocks_look), "BLOCKS LOOK: NORMAL (SLOWER)");
    EXPECT_EQ(text(brightness), "SCREEN BRIGHTNESS: -[]--------");

    step(blocks_look, scan_enter);
    EXPECT_EQ(settings.blocks_look, 1);
    EXPECT_EQ(text(blocks_look), "BLOCKS LOOK: SIMPLE (FASTER)");
    EXPECT_EQ(front.menu_selection, blocks_look); // a rebuild keeps the selection

    settings.brightness = 9;
    step(brightness, scan_right);
    // Brightness 9 is the top value: the right arrow keeps it at 9, and the bar's marker sits at
    // the far end.
    EXPECT_EQ(settings.brightness, 9);
    EXPECT_EQ(text(brightness), "SCREEN BRIGHTNESS: ---------[]");

    settings.sound_volume = 0;
    world.sound.plays.clear();
    world.sound.volumes.clear();
    step(volume, scan_left);
    EXPECT_EQ(settings.sound_volume, 0);
    // Stepping the volume sets the sound volume and plays sample number 3 once, even at the lower
    // end where the value stays 0.
    EXPECT_EQ(world.sound.volumes, std::vector<int32_t>{0});
    ASSERT_EQ(world.sound.plays.size(), 1u);
    EXPECT_EQ(world.sound.plays[0].number, 3);
    step(volume, scan_right);
    // One step right from 0 records a volume of 10.
    EXPECT_EQ(world.sound.volumes.back(), 10);

    // The block grid has three values and wraps. The left arrow goes from LIGHT to OFF and then on
    // to ON.
    step(block_grid, scan_left); // from LIGHT
    EXPECT_EQ(text(block_grid), "BLOCK GRID: OFF");
    step(block_grid, scan_left);
    EXPECT_EQ(text(block_grid), "BLOCK GRID: ON");
    step(slow_display, scan_enter);
    EXPECT_EQ(text(slow_display), "SLOW DISPLAYING OF THE WELL CONTENT: NO");

    step(back, scan_enter);
    EXPECT_FALSE(front.options_shown);
    EXPECT_EQ(front.menu_items.size(), 12u);
    // Back returns to the twelve title items with the first one selected.
    EXPECT_EQ(front.menu_selection, 0);
}

TEST_F(TitleMenu, NewGameWithASetThatDoesNotFit) {
    // A single 4 x 1 x 4 piece cannot fit into a 3 x 3 well.
    write_bytes(scratch.path / "Klocki" / "SMALL.zkloc",
                block_set_bytes({{4, 1, 4, 0, 0, 0, 1, std::vector<uint8_t>(16, 1)}}));
    settings.well_width = 3;
    settings.well_depth = 3;
    // These ticks move the scroll, so that its reset to -300 can be seen below.
    for (int tick = 0; tick < 50; ++tick)
        run_tick(world);
    // The selection is moved away so that the failure can be shown to reset it to 0.
    front.menu_selection = starting_level;
    step(new_game, scan_enter);
    EXPECT_FALSE(game.game_in_progress);
    EXPECT_EQ(front.menu_message, "THE WELL IS TOO SMALL FOR SELECTED BLOCKS SET");
    EXPECT_EQ(front.menu_message_ticks, 150);
    EXPECT_EQ(front.menu_selection, 0);
    EXPECT_DOUBLE_EQ(front.scroll_offset, -300);
    // The message lasts 150 ticks and counts down to 0.
    for (int tick = 0; tick < 150; ++tick)
        run_tick(world);
    EXPECT_EQ(front.menu_message_ticks, 0);
}

TEST_F(TitleMenu, NewGameWithASetThatCannotServeSaysWhyAndNotThatTheWellIsSmall) {
    const std::vector<uint8_t> good = block_set_bytes(small_pieces());
    struct TCase {
        const char* what;
        std::vector<uint8_t> bytes; // none: the file is gone
        bool present;
        const char* message;
    };
    // The file is removed at the start of each case, so a missing file only comes from the last
    // case. The truncated case keeps 20 bytes, fewer than the 4 bytes of the count plus the 28
    // bytes of the first piece's seven numbers, so the file ends partway through its first piece.
    const TCase cases[] = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 20), true,
         "SELECTED BLOCKS SET FILE IS DAMAGED"},
        {"empty file", {}, true, "SELECTED BLOCKS SET FILE IS DAMAGED"},
        {"impossible size", block_set_bytes({{0, 1, 1, 0, 0, 0, 1, {}}}), true,
         "SELECTED BLOCKS SET FILE IS DAMAGED"},
        {"no pieces", block_set_bytes({}), true, "SELECTED BLOCKS SET IS EMPTY"},
        {"no piece to draw", block_set_bytes({{1, 1, 1, 0, 0, 0, 0, {1}}}), true,
         "SELECTED BLOCKS SET IS EMPTY"},
        {"file gone", {}, false, "CANNOT READ SELECTED BLOCKS SET FILE"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = scratch.path / "Klocki" / "SMALL.zkloc";
        fs::remove(file);
        if (c.present) write_bytes(file, c.bytes);
        step(new_game, scan_enter);
        EXPECT_FALSE(game.game_in_progress);
        EXPECT_EQ(front.menu_message, c.message);
        EXPECT_EQ(front.menu_message_ticks, 150);
    }
}

TEST_F(TitleMenu, ABlockSetNamedInUtf8IsShownWithItsLettersAndKeepsItsFiles) {
    const std::string lodz = "\xC5\x81\xC3\xB3\x64\xC5\xBA"; // Łódź as the file system holds it
    THighScoreTable scores = default_high_scores();
    scores[0].entry_score = 555;
    write_bytes(scratch.path / "Klocki" / (lodz + ".rek"), encode_high_scores(scores));
    fs::copy_file(scratch.path / "Klocki" / "SMALL.zkloc", scratch.path / "Klocki" / (lodz + ".zkloc"));
    // The third name is one more UTF-8 name, with no files behind it.
    game.block_set_names = {"SMALL", lodz, "\xE6\x97\xA5"};
    step(block_set, scan_right);
    // The menu and the scroll show the name in other bytes than the file name. The high scores
    // below are still read from the file under the UTF-8 name.
    EXPECT_EQ(text(block_set), "BLOCKS SET: \xA3\xF3\x64\x9F");
    EXPECT_EQ(front.scroll_lines[3].text, "\xA3\xF3\x64\x9F");
    EXPECT_EQ(front.high_scores[0].entry_score, 555); // read from the file of the real name
    settings.block_set_index = 2;
    build_title_menu(true);
    // The third name is shown as a single "?".
    EXPECT_EQ(text(block_set), "BLOCKS SET: ?");
    settings.block_set_index = 1;
    step(new_game, scan_enter);
    // A new game reads the set from the file under the UTF-8 name, so it starts.
    EXPECT_TRUE(game.game_in_progress); // the set is read from the file of the real name
}

TEST_F(TitleMenu, NewGameStartsAndTheMenuGoes) {
    world.sound.plays.clear();
    front.menu_selection = new_game;
    // Enter is held in one tick and acted on in the next.
    run_tick(world, {scan_enter});
    run_tick(world);
    EXPECT_TRUE(game.game_in_progress);
    EXPECT_EQ(front.menu_item_count, 0);
    // Once the game starts, the menu has no items and nothing is selected.
    EXPECT_EQ(front.menu_selection, -1);
    ASSERT_EQ(world.sound.plays.size(), 1u); // the selection left the menu
    EXPECT_EQ(world.sound.plays[0].number, 3);
}

TEST_F(TitleMenu, ExitClosesTheWindow) {
    step(exit_item, scan_enter);
    EXPECT_TRUE(front.window_close_requested);
}

TEST_F(TitleMenu, ReturnToTitleResetsTheScreen) {
    game.light_colour = {0.2, 0.3, 0.4};
    // A small well with one filled cell shows that return_to_title empties the existing well.
    game.well = make_grid3<TWellCell>(2, 7, 3);
    game.well[1][2][0].filled = true;
    game.game_paused = true;
    front.game_over_screen = true;
    front.options_shown = true;
    game.backdrop_spin = 0.2;
    return_to_title();
    EXPECT_EQ(game.light_colour, (TColour{1, 1, 1}));
    EXPECT_FALSE(game.well[1][2][0].filled);
    EXPECT_FALSE(game.game_paused || game.game_in_progress || front.game_over_screen || front.options_shown);
    EXPECT_GE(game.tick_count, 0);
    // The tick count may be any value from 0 to 9998.
    EXPECT_LE(game.tick_count, 9998);
    EXPECT_EQ(game.backdrop_angle, -9999);
    EXPECT_DOUBLE_EQ(game.backdrop_spin, 1.0 / 150);
    EXPECT_EQ(front.menu_items.size(), 12u);
    // The scroll is rebuilt with 78 lines, and the logo is reset to black.
    EXPECT_EQ(front.scroll_lines.size(), 78u);
    EXPECT_EQ(front.letter_colours[0], (TRgb{0, 0, 0}));
}

} // namespace
