/*
 * Drives the daily challenge page of the title screen. open_daily_page reads today's date and the
 * results file into daily_page once and builds a two-item menu. daily_page_step turns an
 * activation into PLAY or BACK, and on BACK it clears that record and closes the page. The two
 * text helpers read the record, so they show the file as it was when the page opened.
 */
#include "frontend/daily_page.h"

#include "base/calendar.h"
#include "base/cp1250.h"
#include "core/messages.h"
#include "frontend/daily_challenge.h"
#include "frontend/front_state.h"
#include "frontend/menu.h"
#include "frontend/pages.h"
#include "frontend/statistics_file.h"

TDailyPage daily_page;

const char* const daily_hint_text = "C: DAILY CHALLENGE";

namespace {

enum TDailyItem : int32_t { item_play, item_back };

} // namespace

void open_daily_page() {
    TDailyPage& page = daily_page;
    open_cover_page(TCoverPage::daily);
    page.day = today();
    read_daily_results_file(page.results);
    // If the file could not be read, results is left empty, and the page then offers PLAY as if
    // today's attempt were still open.
    const bool played = daily_day_of(page.results, page.day) != nullptr;
    size_menu(2);
    // A date already in the file turns the first item into practice.
    set_menu_item(item_play, played ? "PRACTICE TODAY'S CHALLENGE" : "PLAY TODAY'S CHALLENGE", 1, 400, 75, 7,
                  false);
    set_menu_item(item_back, "BACK", 1, 400, 45, 7, false);
    set_menu_back_item(item_back);
    front.menu_selection = item_play;
}

TDailyPageChoice daily_page_step() {
    if (!front.menu_activate) return TDailyPageChoice::none;
    // Any selection other than PLAY counts as BACK, including -1.
    const TDailyPageChoice choice =
        front.menu_selection == item_play ? TDailyPageChoice::play : TDailyPageChoice::back;
    if (choice == TDailyPageChoice::back) {
        daily_page = {};
        close_cover_page();
    }
    return choice;
}

std::string daily_setup_text(int32_t day) {
    const TDailySetup& setup = daily_setup(day);
    return utf8_to_cp1250_for_display(setup.block_set) + " " + format_number(0, setup.well_width) + " X " +
           format_number(0, setup.well_depth) + " X " + format_number(0, setup.well_height) + ", LEVEL " +
           format_number(0, setup.starting_level) + ", FILLING " + format_number(0, setup.well_filling) +
           (setup.bonuses ? ", BONUSES" : ", NO BONUSES");
}

std::string daily_today_text() {
    const TDailyDay* played = daily_day_of(daily_page.results, daily_page.day);
    if (!played) return "TODAY'S ATTEMPT IS STILL OPEN: YOUR FIRST GAME SCORES";
    return "TODAY: " + format_number(0, played->score) + " POINTS, " + format_number(0, played->layers) +
           " LAYERS, " + played_time_text(played->ticks) + "; MORE GAMES ARE PRACTICE";
}
