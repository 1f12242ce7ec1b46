/*
 * Runs the title screen's statistics page. Opening it reads the file into statistics_page and
 * picks the group of the title menu's block set and well. The step function moves the selection
 * and closes the page, while the drawing side asks for the selected group and its name.
 */
#include "frontend/statistics_page.h"

#include "base/cp1250.h"
#include "base/key_codes.h"
#include "config/settings.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "frontend/front_state.h"
#include "frontend/menu.h"
#include "frontend/pages.h"
#include "input/keyboard.h"

#include <algorithm>

TStatisticsPage statistics_page;

const char* const statistics_hint_text = "T: STATISTICS";

namespace {

// The group of the title menu's block set and well, -1 when it has no games yet.
int32_t group_of_settings(const TStatistics& statistics) {
    const int32_t index = settings.block_set_index;
    // A block set index outside the loaded names matches no group.
    if (index < 0 || index >= static_cast<int32_t>(game.block_set_names.size())) return -1;
    for (size_t k = 0; k < statistics.groups.size(); ++k) {
        const TStatisticsGroup& group = statistics.groups[k];
        if (group.block_set == game.block_set_names[index] && group.width == settings.well_width &&
            group.depth == settings.well_depth && group.height == settings.well_height)
            return static_cast<int32_t>(k);
    }
    return -1;
}

} // namespace

void open_statistics_page() {
    TStatisticsPage& page = statistics_page;
    open_cover_page(TCoverPage::statistics);
    // The result is not checked: when false, statistics stays empty, so the page shows no group.
    read_statistics_file(page.statistics);
    const int32_t count = static_cast<int32_t>(page.statistics.groups.size());
    const int32_t chosen = group_of_settings(page.statistics);
    // Without a match, the last group is shown, the well most recently played for the first time.
    // With no groups, selected is 0 and selected_statistics_group returns none.
    page.selected = chosen >= 0 ? chosen : std::max(0, count - 1);
    size_menu(1);
    set_menu_item(0, "BACK", 1, 400, 45, 7, false);
    set_menu_back_item(0);
    front.menu_selection = 0;
}

bool statistics_page_step() {
    TStatisticsPage& page = statistics_page;
    const int32_t count = static_cast<int32_t>(page.statistics.groups.size());
    if (count > 0 && key_pressed(scan_right)) page.selected = (page.selected + 1) % count;
    // Adding count before the remainder keeps it non-negative: at group 0 of 3, Left gives 2.
    if (count > 0 && key_pressed(scan_left)) page.selected = (page.selected + count - 1) % count;
    if (!(front.menu_activate && front.menu_selection == 0)) return false;
    // Clearing the page drops the statistics read when it opened.
    page = {};
    close_cover_page();
    return true;
}

const TStatisticsGroup* selected_statistics_group() {
    const TStatisticsPage& page = statistics_page;
    if (page.selected < 0 || page.selected >= static_cast<int32_t>(page.statistics.groups.size()))
        return nullptr;
    return &page.statistics.groups[page.selected];
}

std::string statistics_group_name(const TStatisticsGroup& group) {
    // Only the ALL group has an empty block set, since the reader refuses a WELL line without a
    // name.
    if (group.block_set.empty()) return "ALL GAMES";
    // As the title menu shows the set's name.
    return utf8_to_cp1250_for_display(group.block_set) + " " + format_number(0, group.width) + " X " +
           format_number(0, group.depth) + " X " + format_number(0, group.height);
}
