// The front end's part of checking a state that came from outside this process: the settings, the
// front end's record and the message lines, against the tables and ranges the front end indexes and
// loops with.
#pragma once

#include "config/settings.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "frontend/front_state.h"

#include <string>

// Empty when they can be run with the game state `state`; else the name of the first bad field
// ("front.menu_selection"). The block set names come from the game state.
std::string front_state_problem(const TGameSettings& s, const TFrontEnd& f, const TMessageLines& lines,
                                const TGame& state);
