// DAILY CHALLENGE: a page of the title screen (its key in the footer, its item on the title menu)
// with today's date and setup, whether today's attempt is played, the best days and the streaks;
// PLAY starts today's game (practice once the attempt is played). Kept apart from the front end's
// record: no part of the game's state.
#pragma once

#include "base/key_codes.h"
#include "frontend/daily_results.h"

#include <cstdint>
#include <string>

struct TDailyPage {
    int32_t day = 0;       // today as the page read it when it opened: the date PLAY starts
    TDailyResults results; // as the file held it then
};

extern TDailyPage daily_page;

// The title's key to the page, and its hint in the footer.
inline constexpr int32_t daily_page_key = scan_c;
extern const char* const daily_hint_text;

// Reads today's date and the results, and shows the page.
void open_daily_page();

enum class TDailyPageChoice { none, play, back };
// PLAY or BACK (Escape) chosen in this tick; back closes the page, and the title menu rebuilds itself.
TDailyPageChoice daily_page_step();

// "BASIC 5 X 5 X 12, LEVEL 1, NO FILLING, BONUSES" and the like, for the date.
std::string daily_setup_text(int32_t day);
// What today's attempt came to, or that it is still open.
std::string daily_today_text();
