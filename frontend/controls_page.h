// The controls page: every action with its key and pad control, opened from the options and from
// the pause menu. Choosing an action and pressing a key or a pad control binds it; a key or control
// another action had moves to that action.
#pragma once

#include "config/settings.h"

#include <cstdint>
#include <string>

// The 23 key slots of the settings, then the three actions whose keys Quadrelon.ini keeps.
enum TControlsAction : int32_t {
    action_xray = key_action_count,
    action_layer_fill,
    action_hint,
    controls_action_count
};

// The action's name as the page shows it.
const char* controls_action_name(int32_t action);
// The scan code bound to the action (0: none).
int32_t controls_action_key(int32_t action);
// The scan code a fresh configuration binds to the action.
int32_t controls_default_key(int32_t action);
// The key's name as the page shows it ("NONE" for 0).
std::string controls_key_text(int32_t code);

// The pad control bound to the action (pad_none: none), and its name as the page shows it.
int32_t controls_action_pad(int32_t action);
std::string controls_pad_text(int32_t control);

// What binding a key to an action did: the other action that had the key, and the note for the page.
struct TRebinding {
    bool bound = false;
    int32_t swapped_action = -1; // -1: no other action had the key
    std::string note;
};
// Binds code to action; an other action that had code takes the action's old key. Escape and
// Print Screen are refused (nothing changes).
TRebinding rebind_action(int32_t action, int32_t code);
// Binds a pad control to action the same way (Start, kept for the pause menu, is never offered).
TRebinding rebind_pad(int32_t action, int32_t control);

void open_controls_page();
void close_controls_page();
void build_controls_page(bool reset_selection);
// The page's step: waits for a key, or carries out the chosen item. True when the player left the
// page (by its last item or by Escape); the menu it came from then rebuilds itself.
bool controls_page_step();
// While the page waits for a key, that key is its alone: no menu navigation, no pause.
bool controls_page_waiting();
// The line under the actions: what to do, or what the last key did.
std::string controls_page_note();
// The line over the actions, in the columns of their texts.
std::string controls_page_header();

// Where the texts of the actions, the header over them and the note under them go.
constexpr double controls_column_x = 60, controls_text_size = 5;
constexpr double controls_header_y = 424, controls_note_y = 74;
