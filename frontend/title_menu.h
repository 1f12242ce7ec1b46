// The title screen: its per-tick step, the title menu that sets up the next game, the choice of
// the menu page shown (title menu, options, more options, controls), and the return to the title
// screen.
#pragma once

#include "core/block_sets.h"

#include <string>

// The front end's step while no game runs, before the menu or name-entry step.
void title_tick();
// Fills the menu with the options menu when it is shown, else the title menu, from the settings.
void build_title_menu(bool reset_selection);
// Carries out the step up or step down of the selected item of the open menu.
void title_menu_step();
// Shows the first preset that matches the well size, or "USER".
void match_well_preset();
// Brings up the title screen with the title menu, the page from its start and the logo flying in.
void return_to_title();
// The selected block set's name as the font shows it.
std::string selected_block_set_name();
// The title screen's message for a new game that the block set refused.
const char* block_set_refusal_text(TBlockSetRefusal refusal);
