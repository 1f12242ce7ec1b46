// The pads: their controls with the dead zone, the default bindings of the key slots, and what
// they are as keys on each screen.
#include "app/pad_keys.h"
#include "base/key_codes.h"
#include "config/ini_settings.h"
#include "core/game_state.h"
#include "core/player_input.h"
#include "frontend/front_state.h"
#include "input/scripted_pad.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

struct PadWorld : testing::Test {
    // The scripted pad is installed for the test's lifetime and cleared in the destructor, so no
    // later test polls a destroyed pad.
    PadWorld() { set_pad_source(&pad); }
    ~PadWorld() override { set_pad_source(nullptr); }
    void poll_buttons(std::initializer_list<int32_t> down) {
        // Every button and axis is cleared first, so each poll sees exactly the listed buttons
        // held.
        pad.now = {};
        for (int32_t button : down)
            pad.set_button(button, true);
        world.poll();
    }
    TTestWorld world;
    TScriptedPad pad;
};

// The dead zone is exclusive: ±8000 does not count and 8001 does. The left stick maps onto the
// d-pad directions, with negative y as up, and each trigger axis maps onto its trigger control.
TEST(PadControls, StickAndTriggersCountPastTheDeadZone) {
    struct TCase {
        int32_t axis, value, control;
        bool held;
    } cases[] = {
        {pad_leftx, -8001, pad_dpleft, true},
        {pad_leftx, -8000, pad_dpleft, false},
        {pad_leftx, 8001, pad_dpright, true},
        {pad_leftx, 8001, pad_dpleft, false},
        {pad_lefty, -32768, pad_dpup, true},
        {pad_lefty, 32767, pad_dpdown, true},
        {pad_lefty, 32767, pad_dpup, false},
        {pad_lefttrigger_axis, 8001, pad_lefttrigger, true},
        {pad_lefttrigger_axis, 8000, pad_lefttrigger, false},
        {pad_righttrigger_axis, 32767, pad_righttrigger, true},
        {pad_righttrigger_axis, 32767, pad_lefttrigger, false},
    };
    for (const TCase& c : cases) {
        TPadState state;
        state.axes[c.axis] = static_cast<int16_t>(c.value);
        EXPECT_EQ(pad_controls(state, 8000)[c.control], c.held)
            << pad_axis_names[c.axis] << " " << c.value << " " << pad_control_names[c.control];
    }
    TPadState dpad;
    dpad.buttons[pad_dpleft] = true;
    // The d-pad button and the stick are combined, so opposite directions can both be held at once
    // rather than one hiding the other.
    dpad.axes[pad_leftx] = 30000; // the d-pad and the stick together: both directions
    const TPadControls held = pad_controls(dpad, 8000);
    EXPECT_TRUE(held[pad_dpleft] && held[pad_dpright]);
}

TEST_F(PadWorld, DefaultBindingsWorkTheKeySlots) {
    // Clearing `ini_settings` leaves every pad binding at its default.
    ini_settings = {};
    const struct {
        TKeyAction slot;
        int32_t control;
    } bindings[] = {
        {key_move_up, pad_dpup},
        {key_move_down, pad_dpdown},
        {key_move_left, pad_dpleft},
        {key_move_right, pad_dpright},
        {key_turn_vertical_a, pad_a},
        {key_turn_vertical_b, pad_b},
        {key_turn_width_a, pad_x},
        {key_turn_width_b, pad_y},
        {key_turn_depth_a, pad_leftshoulder},
        {key_turn_depth_b, pad_rightshoulder},
        {key_next_view, pad_back},
    };
    for (const auto& binding : bindings) {
        // An empty poll first releases the previous binding's button. The next poll must then
        // press and hold only this slot; a third poll with the button still down holds it without
        // a new press.
        poll_buttons({});
        poll_buttons({binding.control});
        for (int32_t slot = 0; slot < key_action_count; ++slot) {
            EXPECT_EQ(player_input.pressed[slot], slot == binding.slot)
                << pad_control_names[binding.control] << " " << key_action_names[slot];
            EXPECT_EQ(player_input.held[slot], slot == binding.slot);
        }
        poll_buttons({binding.control});
        EXPECT_FALSE(player_input.pressed[binding.slot]);
        EXPECT_TRUE(player_input.held[binding.slot]);
    }
    // The triggers drop and fall faster; Start works no slot.
    pad.now = {};
    // `pad.now` is not cleared between these two polls, so the right trigger stays down while the
    // left one is added.
    pad.set_axis(pad_righttrigger_axis, 32767);
    world.poll();
    EXPECT_TRUE(player_input.pressed[key_drop]);
    pad.set_axis(pad_lefttrigger_axis, 32767);
    world.poll();
    EXPECT_TRUE(player_input.held[key_fall_faster]);
    poll_buttons({pad_start});
    EXPECT_EQ(std::count(player_input.held.begin(), player_input.held.end(), true), 0);
}

TEST_F(PadWorld, ABindingFromTheIniFileAndNone) {
    // Here A drops instead, and `pad_none` removes its default turn binding, so the one button
    // works only the drop slot.
    ini_settings.pad_drop = pad_a;
    ini_settings.pad_turn_vertical_a = pad_none;
    poll_buttons({pad_a});
    EXPECT_TRUE(player_input.pressed[key_drop]);
    EXPECT_FALSE(player_input.held[key_turn_vertical_a]);
}

// `pad_key_feed_now` picks key codes from the game and front-end flags. In play only Start
// produces a key (escape), since the other controls go to the player's moves. On the name-entry
// table only Start gives enter. On the title screen B acts as left, and X and the triggers give
// nothing.
TEST(PadKeys, EachScreenGivesItsKeys) {
    struct TScreen {
        const char* name;
        bool in_progress, paused, game_over, on_table;
    };
    const TScreen title{"title", false, false, false, false}, pause{"pause", true, true, false, false},
        play{"play", true, false, false, false}, entry{"name entry", false, false, true, true},
        not_on_table{"game over", false, false, true, false};
    const struct {
        TScreen screen;
        int32_t control, key;
    } cases[] = {
        {title, pad_dpup, scan_up},
        {title, pad_dpdown, scan_down},
        {title, pad_dpleft, scan_left},
        {title, pad_dpright, scan_right},
        {title, pad_a, scan_enter},
        {title, pad_b, scan_left},
        {title, pad_start, scan_enter},
        {title, pad_x, 0},
        {title, pad_righttrigger, 0},
        {pause, pad_a, scan_enter},
        {pause, pad_b, scan_escape},
        {pause, pad_start, scan_escape},
        {pause, pad_dpdown, scan_down},
        {play, pad_start, scan_escape},
        {play, pad_a, 0},
        {play, pad_dpleft, 0},
        {entry, pad_start, scan_enter},
        {entry, pad_a, 0},
        {entry, pad_dpup, 0},
        {not_on_table, pad_a, scan_enter},
        {not_on_table, pad_start, scan_enter},
    };
    for (const auto& c : cases) {
        // Both states are reset for each case so that flags from the previous screen do not carry
        // over.
        game = {};
        front = {};
        game.game_in_progress = c.screen.in_progress;
        game.game_paused = c.screen.paused;
        front.game_over_screen = c.screen.game_over;
        front.on_high_score_table = c.screen.on_table;
        EXPECT_EQ(pad_key_feed_now()[c.control], c.key)
            << c.screen.name << " " << pad_control_names[c.control];
    }
}

// While Start stays held across the change of feed, neither key is held. Escape registers only
// after the button is released and pressed again.
TEST_F(PadWorld, AButtonHeldAcrossAChangeOfScreenMakesNoPress) {
    TPadKeyFeed title{}, play{};
    title[pad_start] = scan_enter;
    play[pad_start] = scan_escape;
    set_pad_key_feed(title);
    poll_buttons({pad_start});
    EXPECT_TRUE(key_pressed(scan_enter));
    set_pad_key_feed(play);
    poll_buttons({pad_start});
    EXPECT_FALSE(key_held(scan_escape));
    EXPECT_FALSE(key_held(scan_enter));
    poll_buttons({});
    poll_buttons({pad_start});
    EXPECT_TRUE(key_pressed(scan_escape));
}

TEST_F(PadWorld, KeyboardAndPadTogether) {
    TPadKeyFeed menu{};
    menu[pad_dpdown] = scan_down;
    set_pad_key_feed(menu);
    pad.set_axis(pad_lefty, 20000);
    // Keyboard keys passed to the poll and pad keys count in the same poll. A stick y of 20000 is
    // past the dead zone, giving d-pad down and so scan_down.
    world.poll({scan_enter});
    EXPECT_TRUE(key_pressed(scan_down));
    EXPECT_TRUE(key_pressed(scan_enter));
}

} // namespace
