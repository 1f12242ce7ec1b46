// The title screen: its per-tick step, the title menu that sets up the next game, the choice of
// the menu page shown (title menu, options, more options, controls), and the return to the title
// screen.
#pragma once

#include "core/block_sets.h"

#include <cstdint>
#include <optional>
#include <string>

// The front end's step while no game runs, before the menu or name-entry step.
void title_tick();
// Fills the menu with the options menu when it is shown, else the title menu, from the settings.
void build_title_menu(bool reset_selection);
// Carries out the step up or step down of the selected item of the open menu.
void title_menu_step();
// Shows the first preset that matches the well size, or "USER".
void match_well_preset();
// Starts the game the settings describe, as NEW GAME does (seeded from seed when given); false,
// back on the title with the block set's refusal shown, when it cannot start.
bool start_game_from_menu(std::optional<uint64_t> seed = std::nullopt);
// The title menu's DAILY CHALLENGE was chosen in this tick: the application opens its page.
bool daily_challenge_item_chosen();
// Brings up the title screen with the title menu, the page from its start and the logo flying in.
void return_to_title();
// The selected block set's name as the font shows it.
std::string selected_block_set_name();
// The title screen's message for a new game that the block set refused.
const char* block_set_refusal_text(TBlockSetRefusal refusal);
