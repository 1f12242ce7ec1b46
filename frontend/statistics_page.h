// STATISTICS: a page of the title screen (its key in the footer) with the player's totals of a
// block set and well and of all games, and charts of their last scores. Left and Right choose the
// set and well. Kept apart from the front end's record: no part of the game's state.
#pragma once

#include "frontend/statistics_file.h"

#include <cstdint>
#include <string>

struct TStatisticsPage {
    TStatistics statistics; // as the file held it when the page opened
    int32_t selected = 0;   // the group shown, an index of statistics.groups
};

extern TStatisticsPage statistics_page;

// The title footer's key to the page.
extern const char* const statistics_hint_text;

// Reads the file and shows the page, on the group of the block set and well the title menu has set
// (the last played where that one has no games).
void open_statistics_page();
// Left and Right step through the groups; Escape or BACK leaves: true then, and the title menu
// rebuilds itself.
bool statistics_page_step();

// The group shown, none before the first game.
const TStatisticsGroup* selected_statistics_group();
// "Classic 6 X 6 X 15"; "ALL GAMES" for the group of all games.
std::string statistics_group_name(const TStatisticsGroup& group);
