// Everything on screen that blinks or pulses, as brightness over the ticks, and how calm motion
// steadies it: no flashing faster than 3 times a second anywhere.
#pragma once

#include <array>
#include <cstdint>

enum TBlink : int32_t {
    blink_selected_item,  // the menu's selected item
    blink_new_high_score, // the lines of a new entry on the best-players page
    blink_menu_spot,      // MENU in the play screen's corner under the pointer
    blink_invitation,     // the first start's invitation to HOW TO PLAY
    blink_watch_mark,     // REPLAY and DEMO over a watched game
    blink_hint,           // the outline of the practice hint's piece
    blink_name_cursor,    // the cursor of the name being typed
    blink_fuse_spark,     // the spark on a bomb's fuse
    blink_count
};

extern const std::array<const char*, blink_count> blink_names;

// Brightness 0..1 of the blink at the tick; calm: Quadrelon.ini's reduce_motion.
double blink_level(TBlink blink, int32_t tick, bool calm);
// The cursor with the name, "_" or a space.
bool name_cursor_shown(int32_t tick, bool calm);
