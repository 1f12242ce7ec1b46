/*
 * Lists the saved replays in the player's replays folder as a paged menu, newest first, and opens
 * the chosen one in the viewer. list_replays reads each file's header into a row of text.
 * build_page lays out up to ten rows, then NEWER, OLDER and BACK items. replays_page_step only
 * records the chosen path on activation; open_chosen_replay then reads it and opens the viewer.
 * When the viewer finds that a replay played to a different result than its header,
 * show_played_figures swaps in the played row. played_rows keeps that row for as long as the
 * file's header row is the same.
 */
#include "app/replays_page.h"

#include "app/replay_folder.h"
#include "app/replay_player.h"
#include "app/replay_viewer.h"
#include "app/session.h"
#include "base/atomic_file.h"
#include "base/game_folders.h"
#include "frontend/front_state.h"
#include "frontend/menu.h"
#include "frontend/replay_marks.h"
#include "frontend/title_menu.h"
#include "frontend/pages.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

// Row 0 sits at y 380 and each next row 24 lower, so row 9 is at 164.
constexpr int32_t rows_per_page = 10;
constexpr double first_row_y = 380, row_spacing = 24;
// The columns of a row and of the note over them.
const char* const row_format = "%-16s  %-10.10s  %-8s  %5s  %-7s  %6s  %6s  %s";

// The column headings use the rows' format, so they line up with the rows.
std::string columns_note() {
    char note[160];
    std::snprintf(note, sizeof note, row_format, "DATE", "SET", "WELL", "LEVEL", "SCORE", "LENGTH", "LAYERS", "END");
    return note;
}

} // namespace

// For example, a 10 by 5 by 12 well shows as 10X5X12 (width, depth, height). A score of 4250 shows
// as 0004250. 7500 ticks is 125 seconds and shows as 2:05. The set name is cut to ten characters.
std::string replay_row_text(const TReplay& replay) {
    const std::string date = replay_start_text(replay, "%Y-%m-%d %H:%M");
    char well[32], level[16], score[32], length[32], layers[32];
    std::snprintf(well, sizeof well, "%dX%dX%d", replay.well_width, replay.well_depth, replay.well_height);
    std::snprintf(level, sizeof level, "%d", replay.starting_level);
    std::snprintf(score, sizeof score, "%07lld", static_cast<long long>(replay.score));
    const uint64_t seconds = replay.tick_count / 60;
    std::snprintf(length, sizeof length, "%llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                  static_cast<unsigned long long>(seconds % 60));
    std::snprintf(layers, sizeof layers, "%lld", static_cast<long long>(replay.layers));
    // A file that does not say how the game ended was either played to its end or cut.
    const char* ending = !replay.finished || replay.ending == TReplayEnding::cut ? "CUT"
                         : replay.ending == TReplayEnding::quit                  ? "QUIT"
                                                                                 : "GAME OVER";
    char row[200];
    std::snprintf(row, sizeof row, row_format, date.c_str(), replay.block_set.c_str(), well, level, score, length,
                  replay.layers < 0 ? "-" : layers, ending);
    return row;
}

namespace {

// Rows of replays whose game, played to its end, was not the one their header tells of: by path,
// the header's row and the played one, which stands in for it while the file is the same.
std::map<std::string, std::pair<std::string, std::string>> played_rows;

// The played row stands in only while the header still yields the same text. If the file changes,
// its own header row shows again.
std::string listed_row(const std::string& path, const std::string& header_row) {
    const auto played = played_rows.find(path);
    return played != played_rows.end() && played->second.first == header_row ? played->second.second : header_row;
}

void set_row_item(int32_t row) {
    const TReplaysPage& page = session.replays_page;
    // The row text comes from the listing, so it includes any played row put in by
    // show_played_figures.
    set_menu_item(row, page.replays[page.first + row].row, 0, replays_page_column_x, first_row_y - row * row_spacing,
                  replays_page_text_size, false);
}

// The names sort by date; a file that cannot be read is listed by its name, and says why when chosen.
std::vector<TListedReplay> list_replays() {
    std::vector<std::string> paths;
    std::error_code error;
    // With the error_code form, a missing or unreadable folder gives an empty list instead of
    // throwing.
    for (const auto& entry : fs::directory_iterator(player_file("replays"), error))
        if (entry.path().extension() == ".qrp") paths.push_back(entry.path().string());
    // Sorting the whole paths in reverse puts the newest names first.
    std::sort(paths.rbegin(), paths.rend());
    std::vector<TListedReplay> listed;
    for (const std::string& path : paths) {
        std::vector<uint8_t> bytes;
        TReplayRead read;
        // A file over the size limit or failing to decode is listed by its file name without
        // extension.
        if (read_whole_file(path, bytes, largest_replay_bytes)) read = decode_replay(bytes);
        const bool readable = !bytes.empty() && read.problem.empty();
        listed.push_back(
            {path, readable ? listed_row(path, replay_row_text(read.replay)) : fs::path(path).stem().string()});
    }
    return listed;
}

void build_page() {
    TReplaysPage& page = session.replays_page;
    const int32_t count = static_cast<int32_t>(page.replays.size());
    // For example, with 25 replays and first at 10, ten rows show, NEWER is item 10, OLDER 11 and
    // BACK 12. With first at 20, five rows show, NEWER is 5, there is no OLDER, and BACK is 6.
    const int32_t shown = std::min(rows_per_page, count - page.first);
    page.newer_item = page.first > 0 ? shown : -1;
    page.older_item = page.first + shown < count ? shown + (page.newer_item >= 0) : -1;
    page.back_item = shown + (page.newer_item >= 0) + (page.older_item >= 0);
    size_menu(page.back_item + 1);
    for (int32_t row = 0; row < shown; ++row)
        set_row_item(row);
    // BACK in the middle as on the other pages, the steps through the pages either side of it.
    const double below = first_row_y - rows_per_page * row_spacing - 10;
    if (page.newer_item >= 0) set_menu_item(page.newer_item, "NEWER", 1, 230, below, 7, false);
    if (page.older_item >= 0) set_menu_item(page.older_item, "OLDER", 1, 570, below, 7, false);
    set_menu_item(page.back_item, "BACK", 1, 400, below, 7, false);
    set_menu_back_item(page.back_item);
    front.menu_selection = 0;
    replay_marks.page_note = count == 0 ? "NO REPLAYS YET: EVERY GAME YOU PLAY IS SAVED HERE" : columns_note();
}

void close_page() {
    forget_replays_page();
    build_title_menu(true);
}

} // namespace

void forget_replays_page() {
    // The cover page is closed only when it is this page's.
    if (cover_page == TCoverPage::replays) close_cover_page();
    replay_marks.page_note.clear();
    session.replays_page = {};
}

void open_replays_page() {
    TReplaysPage& page = session.replays_page;
    open_cover_page(TCoverPage::replays);
    page.replays = list_replays();
    page.first = 0;
    build_page();
}

void replays_page_step() {
    TReplaysPage& page = session.replays_page;
    if (!front.menu_activate) return;
    const int32_t item = front.menu_selection;
    if (item == page.back_item) {
        close_page();
    } else if (item == page.newer_item || item == page.older_item) {
        // Each step moves by a whole page of ten rows; build_page then shows or hides NEWER and
        // OLDER.
        page.first += item == page.older_item ? rows_per_page : -rows_per_page;
        build_page();
    } else if (item >= 0 && page.first + item < static_cast<int32_t>(page.replays.size())) {
        // Only the path is kept here; opening waits for open_chosen_replay.
        page.chosen = page.replays[page.first + item].path;
    }
}

void open_chosen_replay() {
    TReplaysPage& page = session.replays_page;
    if (page.chosen.empty()) return;
    TReplay replay;
    std::string problem = read_replay_file(page.chosen, replay);
    // The choice is cleared before opening, so a failure is not tried again on each call.
    page.chosen.clear();
    if (problem.empty()) problem = open_replay_viewer(std::move(replay));
    if (!problem.empty()) replay_marks.page_note = "CANNOT SHOW IT: " + problem;
}

// Files are matched by file name alone.
void show_played_figures(const std::string& file_name, const TReplay& played) {
    for (TListedReplay& listed : session.replays_page.replays) {
        if (fs::path(listed.path).filename() != file_name) continue;
        // The first header row stored for a path is kept. Later played rows are then compared
        // against the header's own text, not a played row.
        const std::string header_row = played_rows.count(listed.path) ? played_rows[listed.path].first : listed.row;
        listed.row = replay_row_text(played);
        played_rows[listed.path] = {header_row, listed.row};
    }
}

void refresh_replays_page_rows() {
    // Rows are only rewritten while this page is the one up.
    if (page_up() != TPage::replays) return;
    const TReplaysPage& page = session.replays_page;
    const int32_t shown = std::min(rows_per_page, static_cast<int32_t>(page.replays.size()) - page.first);
    for (int32_t row = 0; row < shown; ++row)
        set_row_item(row);
}
