// LEARN TO PLAY: the lesson's steps played one after another, each a small game of its own that
// goes on to the next step once the player has done what it asks. Nothing of it is scored or
// recorded. Its record is the session's (app/session.h).
#pragma once

#include "config/settings.h"

#include <cstdint>

// The game's settings a step sets for itself: the player's own are given back when it ends.
struct TLessonKeptSettings {
    int32_t block_set_index = 0;
    int32_t well_width = 0, well_depth = 0, well_height = 0;
    int32_t starting_level = 0, well_filling = 0;
    uint8_t bonuses = 0;
};

// The state seen at the end of the last tick, against which a tick's deeds are told.
struct TLessonLook {
    int64_t pieces = 0;
    int32_t pos_x = 0, pos_y = 0, pos_z = 0;
    int32_t turn_angle = 0;
    uint8_t kind = 0;
    int32_t layers_cleared = 0;
    int32_t view_mode = 0;
    double view_scale = 0, view_tilt = 0;
    uint8_t show_small_well = 0;
    int32_t xray = 0, layer_fill = 0;
};

struct TLesson {
    bool running = false;
    int32_t step = 0;
    uint32_t deeds = 0; // TLessonDeed bits done in this step
    TLessonLook last;
    TLessonKeptSettings player;
};

// Starts the step's game (0-based) with the player's settings kept; false, with the title's
// message saying why, when its block set cannot be played.
bool start_lesson_step(int32_t step);
// In the game's step, before Escape pauses: Escape leaves the lesson for its page. True when it did.
bool lesson_escape();
// A game over in a step: the lesson takes it, so no game-over screen and no name entry open.
bool lesson_takes_game_over();
// At the end of every tick, before the recording: the deeds of this tick, and on to the next step
// once the step's are done; a step's game that ended otherwise leaves the lesson.
void lesson_tick_end();
// The player's own game settings back, as before the lesson (also when the window closes).
void give_back_lesson_settings();
