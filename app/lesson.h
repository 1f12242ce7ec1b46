// LEARN TO PLAY: the lesson's steps played one after another, each a small game of its own that
// goes on to the next step once the player has done what it asks. Nothing of it is scored or
// recorded. Its record is the session's (app/session.h).
#pragma once

#include "config/ini_settings.h"
#include "config/settings.h"

#include <cstdint>

// The player's records as they were when the lesson began. The steps set the well, set, level,
// filling and bonuses and have the player change the view, the display switches and the depth
// aids: all of those are given back, whichever way the lesson ends.
struct TLessonLoan {
    bool held = false;
    TGameSettings settings;
    TIniSettings ini;
    double view_scale = 1, view_tilt = 0;
};

// Where a step stands: played, its result playing out once done, then WELL DONE until the player
// goes on.
enum class TLessonPhase { playing, result, well_done };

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
    TLessonLoan loan;
    TLessonPhase phase = TLessonPhase::playing;
    int32_t result_ticks = 0; // since the step was done
    int64_t first_pieces = 0; // falling_pieces when the step began
};

// Starts the step's game (0-based) with the player's settings kept; false, with the title's
// message saying why, when its block set cannot be played.
bool start_lesson_step(int32_t step);
// In the game's step, before the camera and the play loop: true when the lesson takes the tick.
// Escape leaves the lesson for its page; while a step's result plays out the player's keys move
// nothing; on WELL DONE the game stands still until the key to go on.
bool lesson_takes_tick();
// A game over in a step: the lesson takes it, so no game-over screen and no name entry open.
bool lesson_takes_game_over();
// At the end of every tick, before the recording: the deeds of this tick, and on to the next step
// once the step's are done; a step's game that ended otherwise leaves the lesson.
void lesson_tick_end();
// The player's own settings back, as before the lesson: every way out ends here, the window's
// close included. Nothing when the lesson holds none.
void give_back_lesson_settings();
