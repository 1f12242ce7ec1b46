// The replays page of the title screen: the replays folder newest first, a page of rows at a
// time, each row a menu item that opens the replay for watching.
#pragma once

#include "replay/replay_file.h"

#include <cstdint>
#include <string>
#include <vector>

// A row of the page and the file it opens.
struct TListedReplay {
    std::string path;
    std::string row;
};

// The session's record of the replays page.
struct TReplaysPage {
    std::vector<TListedReplay> replays;
    int32_t first = 0; // the first row on the page
    int32_t newer_item = -1, older_item = -1, back_item = -1;
    std::string chosen; // opened after the tick: a replay's ticks cannot run inside one
};

// A replay's row: date, block set, well, starting level, score, length, layers ("-" when the file
// does not say) and how the game ended.
std::string replay_row_text(const TReplay& replay);

// Reads the replays folder and shows its first page over the title menu.
void open_replays_page();
// The page's menu step: a chosen row opens its replay, Escape or BACK returns to the title menu.
void replays_page_step();
// A replay taken over leaves the page behind, so its practice game ends on the title menu.
void forget_replays_page();
// Between ticks: opens the replay chosen in the last tick for watching.
void open_chosen_replay();
// The replay file_name of the page, played to its end, is not the game its header tells of: its
// row shows the played figures from now on, also when the page lists it again.
void show_played_figures(const std::string& file_name, const TReplay& played);
// Sets the rows shown from the page's list again (after watching, which brought back the page as
// it was).
void refresh_replays_page_rows();
