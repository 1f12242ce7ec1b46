// The pause menu and the two mark bars it shares with the options menu.
#pragma once

#include <string>

std::string brightness_bar_text();
std::string volume_bar_text();

void build_pause_menu(bool reset_selection);
void pause_menu_step();
// Pauses the game under its menu, the selection on its first item.
void pause_game();
void resume_game();
