/*
 * Builds and runs the controls page, a menu with one row per action plus a back item, showing each
 * action's key and pad binding in fixed columns. Choosing a row sets front.controls_awaited; while
 * it is non-negative, controls_page_step hands each tick to take_awaited_key, which passes the
 * next key or pad control to rebind_action or rebind_pad, stores their note and rebuilds the rows.
 * A binding already held by another action is swapped: that action receives the chosen action's
 * old key or control. X-ray, layer fill and hint keep their bindings in ini_settings through
 * set_ini_setting; the other actions use settings.keys and pad_binding_fields.
 */
#include "frontend/controls_page.h"

#include "base/key_codes.h"
#include "config/ini_settings.h"
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "frontend/menu.h"
#include "input/gamepad.h"
#include "input/key_names.h"
#include "input/keyboard.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// clang-format off
constexpr std::array<const char*, controls_action_count> action_names = {
    "MOVE UP",              "MOVE DOWN",            "MOVE LEFT",            "MOVE RIGHT",
    "TURN VERTICAL AXIS A", "TURN VERTICAL AXIS B", "TURN WIDTH AXIS A",    "TURN WIDTH AXIS B",
    "TURN DEPTH AXIS A",    "TURN DEPTH AXIS B",    "DROP",                 "FALL FASTER",
    "TURN INSTEAD OF MOVE", "VIEW PARAMETER -",     "VIEW PARAMETER +",     "VIEW PARAMETER RESET",
    "TILT THE VIEW",        "NEXT VIEW",            "SMALL WELL ON/OFF",    "ROTATE AXIS ON/OFF",
    "SLOW DISPLAY ON/OFF",  "BLOCK GRID",           "LEVEL COLORING ON/OFF", "X-RAY ON/OFF",
    "LAYER FILL ON/OFF",    "PRACTICE HINT",
};
// clang-format on

// The keys stand in one column after the longest name, the pad's controls in one after the keys.
constexpr size_t key_column = 23, pad_column = 36;
// Row n stands at 406 - 12.5n, so row 10 is at 281.
constexpr double first_row_y = 406, row_spacing = 12.5;
constexpr double back_y = 48, back_size = 6;
// The back item's index comes right after the last action row.
constexpr int32_t back_item = controls_action_count;

std::string in_columns(const std::string& name, const std::string& key, const std::string& pad) {
    std::string text = name + std::string(key_column - name.size(), ' ') + key;
    // At least one space always precedes the pad text; a 30-character text gets 6 spaces so the
    // pad starts at column 36, while a 40-character text gets just 1.
    return text + std::string(pad_column - std::min(text.size(), pad_column - 1), ' ') + pad;
}

std::string row_text(int32_t action) {
    // The prompt itself stands on the note line: a text in the columns would read as a binding.
    if (action == front.controls_awaited) return in_columns(action_names[action], "...", "...");
    return in_columns(action_names[action], controls_key_text(controls_action_key(action)),
                      controls_pad_text(controls_action_pad(action)));
}

// Selects the ini field that holds an action's pad binding; the three actions kept in ini_settings
// have fields of their own.
int32_t TIniSettings::*pad_field(int32_t action) {
    if (action == action_xray) return &TIniSettings::pad_xray;
    if (action == action_layer_fill) return &TIniSettings::pad_layer_fill;
    if (action == action_hint) return &TIniSettings::pad_hint;
    return pad_binding_fields[action];
}

// The three ini-held actions are saved through set_ini_setting; the rest store the code as one
// byte, and pressed_key never yields more than 255.
void set_action_key(int32_t action, int32_t code) {
    if (action == action_xray)
        set_ini_setting(&TIniSettings::key_xray, code);
    else if (action == action_layer_fill)
        set_ini_setting(&TIniSettings::key_layer_fill, code);
    else if (action == action_hint)
        set_ini_setting(&TIniSettings::key_hint, code);
    else
        settings.keys[action] = static_cast<uint8_t>(code);
}

// The first other action holding this key, or -1; except leaves out the action being rebound so
// its own binding is not reported.
int32_t action_with_key(int32_t code, int32_t except) {
    for (int32_t action = 0; action < controls_action_count; ++action)
        if (action != except && controls_action_key(action) == code) return action;
    return -1;
}

int32_t action_with_pad(int32_t control, int32_t except) {
    for (int32_t action = 0; action < controls_action_count; ++action)
        if (action != except && controls_action_pad(action) == control) return action;
    return -1;
}

// The first key that went down in this tick, 0 for none.
int32_t pressed_key() {
    // Codes are scanned upward, so when two keys go down in the same tick the lower code wins; 0
    // is left for none, which the page shows as NONE.
    for (int32_t code = 1; code <= 255; ++code)
        if (key_pressed(code)) return code;
    return 0;
}

// The first pad control that went down in this tick, pad_none for none.
int32_t pressed_pad_control() {
    for (int32_t control = pad_a; control < pad_control_count; ++control)
        if (pad_pressed(control)) return control;
    return pad_none;
}

// A click, Escape or Start gives up the wait; any other key or pad control is offered to the
// awaited action. The pad is asked first: in menus its controls also hold keys down.
void take_awaited_key() {
    const int32_t control = pressed_pad_control();
    // Start is never bound; it falls through to the cancel branch.
    if (control != pad_none && control != pad_start) {
        front.controls_note = rebind_pad(front.controls_awaited, control).note;
    } else if (key_pressed(scan_escape) || control == pad_start || front.mouse_left_clicked ||
               front.mouse_right_clicked) {
        front.controls_note = "CANCELLED (ESCAPE CANNOT BE BOUND)";
    } else {
        const int32_t code = pressed_key();
        // Nothing pressed yet: the wait goes on and the note is unchanged.
        if (code == 0) return;
        const TRebinding rebinding = rebind_action(front.controls_awaited, code);
        front.controls_note = rebinding.note;
        // A refused key keeps the wait going, with the note explaining the refusal.
        if (!rebinding.bound) return;
    }
    // Ends the wait after a binding or a cancel and redraws the rows, keeping the selection on the
    // row just handled.
    front.controls_awaited = -1;
    build_controls_page(false);
}

} // namespace

void close_controls_page() {
    front.controls_shown = false;
    front.controls_awaited = -1;
    front.controls_note.clear();
}

const char* controls_action_name(int32_t action) {
    // An out-of-range action yields an empty name.
    return action >= 0 && action < controls_action_count ? action_names[action] : "";
}

int32_t controls_action_key(int32_t action) {
    if (action == action_xray) return ini_settings.key_xray;
    if (action == action_layer_fill) return ini_settings.key_layer_fill;
    if (action == action_hint) return ini_settings.key_hint;
    return settings.keys[action];
}

int32_t controls_default_key(int32_t action) {
    // Defaults of the ini-held keys come from a default-constructed TIniSettings.
    if (action == action_xray) return TIniSettings{}.key_xray;
    if (action == action_layer_fill) return TIniSettings{}.key_layer_fill;
    if (action == action_hint) return TIniSettings{}.key_hint;
    return default_keys[action];
}

std::string controls_key_text(int32_t code) {
    // Code 0 means no key is bound.
    return code == 0 ? "NONE" : key_name(code);
}

int32_t controls_action_pad(int32_t action) {
    return ini_settings.*pad_field(action);
}

std::string controls_pad_text(int32_t control) {
    // pad_none and anything outside the table show "-"; names are upper-cased to match the page's
    // text.
    if (control <= pad_none || control >= pad_control_count) return "-";
    std::string name = pad_control_names[control];
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

TRebinding rebind_pad(int32_t action, int32_t control) {
    const std::string name = action_names[action];
    const int32_t old_control = controls_action_pad(action);
    // Choosing the current control changes nothing and only reports it.
    if (control == old_control) return {true, -1, name + " KEEPS " + controls_pad_text(control)};
    const int32_t other = action_with_pad(control, action);
    set_ini_setting(pad_field(action), control);
    const std::string bound = name + " NOW " + controls_pad_text(control);
    if (other < 0) return {true, -1, bound};
    // Swap: if DROP had A and FALL FASTER had B, binding DROP to B leaves FALL FASTER with A; if
    // DROP had none, FALL FASTER ends with none.
    set_ini_setting(pad_field(other), old_control);
    return {true, other,
            bound + "; " + action_names[other] + " HAD IT AND NOW HAS " + controls_pad_text(old_control)};
}

TRebinding rebind_action(int32_t action, int32_t code) {
    const std::string name = action_names[action];
    // Escape and Print Screen are refused before anything changes, and bound false keeps the wait
    // going.
    if (code == scan_escape) return {false, -1, "ESCAPE IS KEPT FOR THE PAUSE MENU AND CANNOT BE BOUND"};
    if (code == scan_print_screen)
        return {false, -1, "PRINT SCREEN IS KEPT FOR SCREENSHOTS AND CANNOT BE BOUND"};
    const int32_t old_code = controls_action_key(action);
    if (code == old_code) return {true, -1, name + " KEEPS " + controls_key_text(code)};
    const int32_t other = action_with_key(code, action);
    set_action_key(action, code);
    const std::string bound = name + " NOW " + controls_key_text(code);
    if (other < 0) return {true, -1, bound};
    set_action_key(other, old_code);
    return {true, other,
            bound + "; " + action_names[other] + " HAD IT AND NOW HAS " + controls_key_text(old_code)};
}

void open_controls_page() {
    // Closing first clears any wait and note left from an earlier visit.
    close_controls_page();
    front.controls_shown = true;
    build_controls_page(true);
}

void build_controls_page(bool reset_selection) {
    // One item per action plus the back item.
    size_menu(controls_action_count + 1);
    for (int32_t action = 0; action < controls_action_count; ++action)
        set_menu_item(action, row_text(action), 0, controls_column_x, first_row_y - action * row_spacing,
                      controls_text_size, false);
    // The back item's label depends on whether a game is in progress.
    set_menu_item(back_item, game.game_in_progress ? "BACK TO PAUSE MENU" : "BACK TO OPTIONS", 0,
                  controls_column_x, back_y, back_size, false);
    set_menu_back_item(back_item);
    // Rebuilds after a binding pass false so the selection stays on the row just changed.
    if (reset_selection) front.menu_selection = 0;
}

bool controls_page_step() {
    // While waiting, menu input is not acted on and the page stays open.
    if (controls_page_waiting()) {
        take_awaited_key();
        return false;
    }
    const int32_t item = front.menu_selection;
    if (front.menu_activate && item == back_item) {
        close_controls_page();
        // True tells the caller that the page has closed.
        return true;
    }
    if (front.menu_activate && item >= 0 && item < controls_action_count) {
        // Row indices equal action indices, since each row is placed at its action's index.
        front.controls_awaited = item;
        front.controls_note.clear();
        build_controls_page(false);
    }
    return false;
}

bool controls_page_waiting() {
    return front.controls_shown && front.controls_awaited >= 0;
}

std::string controls_page_note() {
    // A note outranks the waiting prompt, so a refused key's reason shows while the wait goes on;
    // choosing a row or closing the page clears it.
    if (!front.controls_note.empty()) return front.controls_note;
    if (controls_page_waiting())
        return std::string("PRESS A KEY OR A BUTTON FOR ") + controls_action_name(front.controls_awaited) +
               " (ESCAPE CANCELS)";
    return "CHOOSE AN ACTION, THEN PRESS ITS NEW KEY OR PAD BUTTON";
}

std::string controls_page_header() {
    // Uses the same columns as the rows, so the headings line up with them.
    return in_columns("ACTION", "KEY", "PAD");
}
