// PUZZLES: a page of the title screen (its key in the footer) listing the puzzle packs with the
// stars earned in each; a pack chosen lists its puzzles, a puzzle chosen is played. A puzzle's end
// offers to try it again or go back to its pack; Escape in a puzzle leaves for its pack too.
// Kept apart from the front end's record: no part of the game's state.
#pragma once

#include "core/puzzle_file.h"
#include "frontend/puzzle_progress.h"

#include <cstdint>
#include <string>
#include <vector>

struct TPuzzlesPage {
    std::vector<std::string> paths;    // the pack files found
    std::vector<TPuzzlePack> packs;    // as read; a refused one has no puzzles
    std::vector<std::string> problems; // why each pack was refused, "" when it was not
    TPuzzleProgress progress;
    int32_t pack = -1;   // the pack whose puzzles are listed; -1: the list of packs
    int32_t puzzle = -1; // the puzzle played, of that pack
    int32_t first = 0;   // the first row shown
    std::string note;    // over the rows
};

extern TPuzzlesPage puzzles_page;

// The title footer's key to the page.
extern const char* const puzzles_hint_text;

// Reads the packs and the player's progress and shows the list of packs.
void open_puzzles_page();
// The page's menu step: a pack opens its puzzles, a puzzle starts; Left and Right turn the rows'
// pages; Escape or BACK goes back a level, then to the title menu.
void puzzles_page_step();
// Where the puzzle played ended: the progress kept when it was solved, and the menu of its end.
void open_puzzle_over();
// The menu of a puzzle's end: TRY AGAIN starts it afresh, BACK TO PUZZLES (or Escape) lists its pack.
void puzzle_over_step();
// Escape while a puzzle plays: it ends unsolved and its pack is listed.
void leave_puzzle();
// "CLEAR 2 LAYERS", "CLEAR THE WELL", "LEAVE NO HOLE".
std::string puzzle_goal_text(int32_t goal, int32_t layers);
// The stars as the font draws them: "***", "**-".
std::string stars_text(int32_t stars);
