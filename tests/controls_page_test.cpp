/*
 * Checks the controls page reached from the title menu's options and from the pause menu. It
 * covers the text and layout of the rows, rebinding an action with a key or pad control, the swap
 * when that key or control already belongs to another action, the keys the page refuses, and the
 * state hash's handling of the pause menu's new items. The fixture opens the title screen in a
 * scratch folder made current. choose sets the selection and presses Enter; the page then waits
 * for the next key, which press or run_tick feeds through the test world. key_table reads every
 * action's key so whole tables can be compared.
 */
#include "app/state_hash.h"
#include "config/ini_settings.h"
#include "core/game_setup.h"
#include "frontend/controls_page.h"
#include "frontend/pause_menu.h"
#include "input/key_names.h"
#include "input/scripted_pad.h"
#include "title_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Item positions in the title, options and pause menus. The page's Back row comes after the last
// action's row.
constexpr int options_item = 9, options_controls_item = 10, pause_controls_item = 5;
constexpr int back_item = controls_action_count;

std::vector<int32_t> key_table() {
    std::vector<int32_t> keys;
    for (int32_t action = 0; action < controls_action_count; ++action)
        keys.push_back(controls_action_key(action));
    return keys;
}

// Turns a key name, as the page prints it, into its code so the cases can be written in the page's
// own words.
int code(const char* name) {
    return *key_code_from_name(name);
}

struct ControlsPage : testing::Test {
    // folder is declared after scratch, so it is built from a path that already exists.
    ControlsPage() : folder(scratch.path) { open_title_screen(scratch.path, 5, 5, 12, 2); }

    // Through the title menu's OPTIONS and the options' CONTROLS, as a player gets there.
    void open_from_title() {
        choose(options_item);
        choose(options_controls_item);
        ASSERT_TRUE(front.controls_shown);
    }
    void open_from_pause() {
        // Escape during a running game opens the pause menu, which has the controls page among its
        // items.
        ASSERT_TRUE(start_new_game());
        run_tick(world, {scan_escape});
        ASSERT_TRUE(game.game_paused);
        choose(pause_controls_item);
        ASSERT_TRUE(front.controls_shown);
    }
    void choose(int item) {
        front.menu_selection = item;
        press(world, scan_enter);
    }
    std::string text(int item) const { return front.menu_items.at(item).text; }

    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
};

TEST_F(ControlsPage, ListsEveryActionWithItsKeyFromTheTitleMenusOptions) {
    open_from_title();
    ASSERT_EQ(front.menu_item_count, controls_action_count + 1);
    EXPECT_EQ(front.menu_selection, 0);
    // Each row pads the action name to 23 characters and the key name to 13 more, then the pad
    // control, with - when none is bound. For example, "MOVE UP" plus 16 spaces is 23, and "UP"
    // plus 11 is 13.
    EXPECT_EQ(text(key_move_up), "MOVE UP" + std::string(16, ' ') + "UP" + std::string(11, ' ') + "DPUP");
    EXPECT_EQ(text(key_view_minus), "VIEW PARAMETER -       KP_MINUS     -");
    EXPECT_EQ(text(key_drop), "DROP                   SPACE        RIGHTTRIGGER");
    EXPECT_EQ(text(action_xray), "X-RAY ON/OFF           F7           -");
    EXPECT_EQ(text(action_layer_fill), "LAYER FILL ON/OFF      F8           -");
    EXPECT_EQ(text(back_item), "BACK TO OPTIONS");
    EXPECT_EQ(controls_page_note(), "CHOOSE AN ACTION, THEN PRESS ITS NEW KEY OR PAD BUTTON");

    // Back returns to the options with CONTROLS selected, not to its first item.
    choose(back_item);
    EXPECT_FALSE(front.controls_shown);
    EXPECT_TRUE(front.options_shown);
    EXPECT_EQ(front.menu_selection, options_controls_item);
    EXPECT_EQ(text(options_controls_item), "CONTROLS");
}

// With the longest key and pad names in every row: no two rows touch, all lie between the header
// and the note, and within the 800-unit screen.
TEST_F(ControlsPage, RowsFitBetweenHeaderAndNote) {
    // Every action gets the longest key name and, one by one, the longest pad name, so each row is
    // as wide as it can be.
    settings.keys.fill(static_cast<uint8_t>(code("NONUSBACKSLASH")));
    ini_settings.key_xray = ini_settings.key_layer_fill = code("NONUSBACKSLASH");
    for (int action = 0; action < controls_action_count; ++action)
        rebind_pad(action, pad_rightshoulder); // the longest name, moved from row to row
    open_from_title();
    // y grows upward, so each row's top must lie below the bottom of the one above it, starting
    // under the header.
    double above = controls_header_y - controls_text_size;
    for (int action = 0; action < controls_action_count; ++action) {
        const TMenuItem& row = front.menu_items[action];
        EXPECT_LT(row.box_top, above) << row.text;
        EXPECT_LE(row.box_right, 790) << row.text;
        above = row.box_bottom;
    }
    EXPECT_GT(above, controls_note_y + controls_text_size);
    EXPECT_LT(front.menu_items[back_item].box_top, controls_note_y - controls_text_size);
    EXPECT_GT(front.menu_items[back_item].box_bottom, 25) << "above the title screen's footer";
}

TEST_F(ControlsPage, KeysPressedForAnActionMakeTheKeyTable) {
    struct TCase {
        int action;
        std::vector<const char*> presses; // after Enter chose the action
        std::vector<std::pair<int, const char*>> changed;
        bool waiting;
        const char* note;
    };
    // When the new key belongs to another action, that action takes the old key, for example Z
    // from fall faster leaves it with SPACE. The current key keeps the binding, Escape cancels,
    // Print Screen is refused and the page keeps waiting, and with no press it stays waiting with
    // its prompt.
    const TCase cases[] = {
        {key_drop, {"X"}, {{key_drop, "X"}}, false, "DROP NOW X"},
        {key_drop,
         {"Z"},
         {{key_drop, "Z"}, {key_fall_faster, "SPACE"}},
         false,
         "DROP NOW Z; FALL FASTER HAD IT AND NOW HAS SPACE"},
        {key_move_left,
         {"F7"},
         {{key_move_left, "F7"}, {action_xray, "LEFT"}},
         false,
         "MOVE LEFT NOW F7; X-RAY ON/OFF HAD IT AND NOW HAS LEFT"},
        {action_xray,
         {"F8"},
         {{action_xray, "F8"}, {action_layer_fill, "F7"}},
         false,
         "X-RAY ON/OFF NOW F8; LAYER FILL ON/OFF HAD IT AND NOW HAS F7"},
        {key_drop,
         {"DOWN"},
         {{key_drop, "DOWN"}, {key_move_down, "SPACE"}},
         false,
         "DROP NOW DOWN; MOVE DOWN HAD IT AND NOW HAS SPACE"},
        {key_drop, {"ENTER"}, {{key_drop, "ENTER"}}, false, "DROP NOW ENTER"},
        {key_drop, {"SPACE"}, {}, false, "DROP KEEPS SPACE"},
        {key_drop, {"ESCAPE"}, {}, false, "CANCELLED (ESCAPE CANNOT BE BOUND)"},
        {key_drop, {"PRINTSCREEN"}, {}, true, "PRINT SCREEN IS KEPT FOR SCREENSHOTS AND CANNOT BE BOUND"},
        {key_drop, {"PRINTSCREEN", "X"}, {{key_drop, "X"}}, false, "DROP NOW X"},
        {key_drop, {}, {}, true, "PRESS A KEY OR A BUTTON FOR DROP (ESCAPE CANCELS)"},
    };
    for (const TCase& c : cases) {
        // Keys and ini settings go back to their defaults for each case, since the last case
        // rebound them.
        settings.keys = {};
        std::copy(default_keys.begin(), default_keys.end(), settings.keys.begin());
        ini_settings = {};
        open_from_title();
        std::vector<int32_t> expected = key_table();
        for (const auto& [action, key] : c.changed)
            expected[action] = code(key);

        choose(c.action);
        // While the page waits, the key column, from character 23, shows "...".
        EXPECT_EQ(text(c.action).substr(23, 3), "...");
        for (const char* key : c.presses)
            press(world, code(key));
        const std::string name = controls_action_name(c.action);
        EXPECT_EQ(key_table(), expected) << name << " " << c.note;
        EXPECT_EQ(controls_page_waiting(), c.waiting) << name << " " << c.note;
        EXPECT_EQ(controls_page_note(), c.note);
        // A bound key such as DOWN must not also move the menu selection.
        EXPECT_EQ(front.menu_selection, c.action) << "the key moved the selection: " << c.note;
        EXPECT_TRUE(front.controls_shown) << c.note;
        const std::string key = c.waiting ? "..." : controls_key_text(expected[c.action]);
        EXPECT_EQ(text(c.action).substr(23, key.size()), key);
        return_to_title();
    }
}

// A pad control pressed for an action binds it (in Quadrelon.ini) and swaps as a key does; its
// key stays. Start gives up the wait, as Escape does.
TEST_F(ControlsPage, PadControlsPressedForAnActionMakeThePadTable) {
    TScriptedPad pad;
    set_pad_source(&pad);
    // Holds a button for one tick and then releases it for one, as a press.
    const auto press_pad = [&](int32_t control) {
        pad.set_button(control, true);
        run_tick(world);
        pad.set_button(control, false);
        run_tick(world);
    };
    open_from_title();
    choose(key_drop);
    press_pad(pad_x);
    EXPECT_FALSE(controls_page_waiting());
    EXPECT_EQ(ini_settings.pad_drop, pad_x);
    // pad_x belonged to turn width axis A, which now takes drop's old control, RIGHTTRIGGER. The
    // drop key itself stays SPACE.
    EXPECT_EQ(ini_settings.pad_turn_width_a, pad_righttrigger);
    EXPECT_EQ(settings.keys[key_drop], scan_space);
    EXPECT_EQ(controls_page_note(), "DROP NOW X; TURN WIDTH AXIS A HAD IT AND NOW HAS RIGHTTRIGGER");
    EXPECT_EQ(text(key_drop), "DROP                   SPACE        X");

    choose(action_xray);
    press_pad(pad_back);
    EXPECT_EQ(ini_settings.pad_xray, pad_back);
    // pad_back belonged to next view and x-ray had no control, so next view is left with pad_none.
    EXPECT_EQ(ini_settings.pad_next_view, pad_none);

    choose(key_drop);
    press_pad(pad_start);
    EXPECT_FALSE(controls_page_waiting());
    EXPECT_EQ(ini_settings.pad_drop, pad_x);
    EXPECT_EQ(settings.keys[key_drop], scan_space) << "Start in the menus is also Enter";
    // The pad source is cleared so later tests read no buttons from this pad.
    set_pad_source(nullptr);
}

TEST_F(ControlsPage, TheEnterThatChoseTheActionIsNotItsNewKey) {
    open_from_title();
    front.menu_selection = key_drop;
    // Enter held for 30 ticks and then released must leave the page waiting, because only a fresh
    // press counts as the new key.
    for (int tick = 0; tick < 30; ++tick)
        run_tick(world, {scan_enter}); // held
    run_tick(world);
    EXPECT_TRUE(controls_page_waiting());
    EXPECT_EQ(settings.keys[key_drop], scan_space);
    press(world, scan_enter);
    EXPECT_FALSE(controls_page_waiting());
    EXPECT_EQ(settings.keys[key_drop], scan_enter);
    EXPECT_EQ(front.menu_selection, key_drop) << "nor does the new key choose the action again";
}

TEST_F(ControlsPage, AClickGivesUpTheWait) {
    open_from_title();
    choose(key_drop);
    // A click ends the wait without binding, and drop keeps SPACE.
    front.mouse_left_clicked = true;
    run_tick(world);
    EXPECT_FALSE(controls_page_waiting());
    EXPECT_EQ(settings.keys[key_drop], scan_space);
}

TEST_F(ControlsPage, InThePauseMenuKeysActOnlyOnThePage) {
    open_from_pause();
    EXPECT_EQ(text(back_item), "BACK TO PAUSE MENU");
    const double view_param = settings.view_param[settings.view_mode];

    // Escape gives up the wait and leaves the game paused on the page.
    choose(key_drop);
    press(world, scan_escape);
    EXPECT_TRUE(game.game_paused);
    EXPECT_TRUE(front.controls_shown);
    EXPECT_FALSE(controls_page_waiting());

    // A view key held as the new key does not turn the view behind the page.
    choose(key_drop);
    // KP_MINUS held while the page waits becomes drop's key. View parameter minus, which had it,
    // takes SPACE, and the view behind the page does not move.
    for (int tick = 0; tick < 10; ++tick)
        run_tick(world, {scan_kp_minus});
    run_tick(world);
    EXPECT_EQ(settings.keys[key_drop], scan_kp_minus);
    EXPECT_EQ(settings.keys[key_view_minus], scan_space);
    EXPECT_DOUBLE_EQ(settings.view_param[settings.view_mode], view_param);

    // Escape leaves the page for the pause menu, and only a second one resumes the game.
    press(world, scan_escape);
    EXPECT_TRUE(game.game_paused);
    EXPECT_FALSE(front.controls_shown);
    // The pause menu is back with its 7 items and CONTROLS still selected.
    EXPECT_EQ(front.menu_item_count, 7);
    EXPECT_EQ(front.menu_selection, pause_controls_item);
    press(world, scan_escape);
    EXPECT_FALSE(game.game_paused);
}

// Replays of the first state hash recorded the pause menu before it had these items.
TEST_F(ControlsPage, OnlyTheFirstStateHashLeavesOutThePauseMenusNewItems) {
    ASSERT_TRUE(start_new_game());
    game.game_paused = true;
    build_pause_menu(true);
    ASSERT_EQ(front.menu_items[front.menu_items.size() - 2].text, "CONTROLS");
    ASSERT_EQ(front.menu_items.back().text, "HOW TO PLAY");
    // Dropping the last two items must leave the first version's hash unchanged but change the
    // current one, which shows that only the current version counts those items.
    const uint64_t current = state_hash();
    const uint64_t first = state_hash(first_state_hash_version);
    front.menu_items.resize(front.menu_items.size() - 2);
    front.menu_item_count -= 2;
    EXPECT_EQ(state_hash(first_state_hash_version), first);
    EXPECT_NE(state_hash(), current);
}

} // namespace
