/*
 * Keeps the single shared TGamepad up to date. poll_gamepad reads the source, turns the raw state
 * into held controls through pad_controls, and updates the held counts and the feed blocks.
 * add_pad_keys then writes held controls into a keyboard snapshot through the key feed, while
 * pad_held, pad_pressed and pad_held_ticks only read the stored snapshots.
 */
#include "input/gamepad.h"

#include "config/ini_settings.h"

TGamepad gamepad;

namespace {

bool valid_control(int32_t control) {
    // pad_none and any index from pad_control_count up are rejected, so the queries never index
    // outside the arrays.
    return control > pad_none && control < pad_control_count;
}

} // namespace

void set_pad_source(TPadSource* source) {
    gamepad.source = source;
}

void set_pad_key_feed(const TPadKeyFeed& feed) {
    // Only a control that is held right now and whose key changes gets blocked. poll_gamepad lifts
    // the block once a poll finds the control up.
    for (int32_t control = pad_a; control < pad_control_count; ++control)
        if (feed[control] != gamepad.key_feed[control] && gamepad.last[control])
            gamepad.feed_blocked[control] = true;
    gamepad.key_feed = feed;
}

TPadControls pad_controls(const TPadState& state, int32_t dead_zone) {
    TPadControls held{};
    for (int32_t button = pad_a; button < pad_button_count; ++button)
        held[button] = state.buttons[button];
    // Strictly past the dead zone: with a dead zone of 8000, an axis at exactly 8000 does not
    // count as held.
    const auto past = [dead_zone](int32_t value) { return value > dead_zone; };
    held[pad_lefttrigger] = past(state.axes[pad_lefttrigger_axis]);
    held[pad_righttrigger] = past(state.axes[pad_righttrigger_axis]);
    // Negating the axis makes a push left or up count. The stick is ORed with the real d-pad
    // button, so a button that is already down stays down.
    held[pad_dpleft] = held[pad_dpleft] || past(-state.axes[pad_leftx]);
    held[pad_dpright] = held[pad_dpright] || past(state.axes[pad_leftx]);
    held[pad_dpup] = held[pad_dpup] || past(-state.axes[pad_lefty]);
    held[pad_dpdown] = held[pad_dpdown] || past(state.axes[pad_lefty]);
    return held;
}

void poll_gamepad() {
    gamepad.previous = gamepad.last;
    TPadState state;
    // With no source or a failed read, the zeroed state is used, so every control reads as up and
    // connected as 0.
    if (!gamepad.source || !gamepad.source->read(state)) state = {};
    gamepad.last = pad_controls(state, ini_settings.pad_dead_zone);
    gamepad.connected = state.connected;
    gamepad.family = state.family;
    for (int32_t control = pad_a; control < pad_control_count; ++control) {
        // The block survives only while the control stays held, so a single release clears it.
        gamepad.feed_blocked[control] = gamepad.feed_blocked[control] && gamepad.last[control];
        gamepad.held_polls[control] = gamepad.last[control] ? gamepad.held_polls[control] + 1 : 0;
    }
}

void add_pad_keys(TKeyStates& keys) {
    for (int32_t control = pad_a; control < pad_control_count; ++control)
        if (gamepad.last[control] && !gamepad.feed_blocked[control] && gamepad.key_feed[control])
            keys[gamepad.key_feed[control]] = true;
}

bool pad_held(int32_t control) {
    return valid_control(control) && gamepad.last[control];
}

bool pad_pressed(int32_t control) {
    return valid_control(control) && gamepad.last[control] && !gamepad.previous[control];
}

int32_t pad_held_ticks(int32_t control) {
    return valid_control(control) ? gamepad.held_polls[control] : 0;
}
