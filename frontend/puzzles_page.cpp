/*
 * Runs the PUZZLES page as two levels of one menu: the list of packs (pack -1) and a pack's list
 * of puzzles, each shown ten rows at a time with BACK after them. open_puzzles_page reads every
 * pack and the progress file. puzzles_page_step turns pages with Left and Right, and turns an
 * activation or Escape into entering a pack, starting a puzzle or going back a level. start_puzzle
 * records the puzzle in play so that open_puzzle_over can save a solve and puzzle_over_step can
 * retry it; back_to_pack relists the pack from freshly read progress.
 */
#include "frontend/puzzles_page.h"

#include "base/key_codes.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "core/puzzle_run.h"
#include "frontend/camera.h"
#include "frontend/front_state.h"
#include "frontend/menu.h"
#include "frontend/pages.h"
#include "frontend/title_menu.h"
#include "input/keyboard.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

TPuzzlesPage puzzles_page;

const char* const puzzles_hint_text = "P: PUZZLES";

namespace {

constexpr int32_t rows_per_page = 10;
constexpr double first_row_y = 370, row_spacing = 28, row_size = 6;

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

int32_t row_count() {
    const TPuzzlesPage& p = puzzles_page;
    return p.pack < 0 ? static_cast<int32_t>(p.packs.size())
                      : static_cast<int32_t>(p.packs[p.pack].puzzles.size());
}

std::string stars_of(int32_t earned, size_t most) {
    return std::to_string(earned) + " OF " + std::to_string(most) + " STARS";
}

std::string pack_row(size_t k) {
    const TPuzzlesPage& p = puzzles_page;
    if (!p.problems[k].empty())
        return upper(std::filesystem::path(p.paths[k]).stem().string()) + "  - CANNOT BE READ";
    const TPuzzlePack& pack = p.packs[k];
    // Each puzzle offers up to three stars: 7 earned in a pack of 5 puzzles shows "7 OF 15 STARS".
    return upper(pack.title) + "  " + stars_of(stars_earned(p.progress, pack), 3 * pack.puzzles.size());
}

std::string puzzle_row(size_t k) {
    const TPuzzlesPage& p = puzzles_page;
    const TPuzzlePack& pack = p.packs[p.pack];
    const TPuzzleRecord* record = find_puzzle_record(p.progress, pack.title, pack.puzzles[k].name);
    return std::to_string(k + 1) + ". " + upper(pack.puzzles[k].name) + "  " +
           (record ? stars_text(record->stars) : std::string("-"));
}

// The rows of the page shown, then BACK; the selection kept on the row it was on where it can.
void build_rows(int32_t selected_row) {
    TPuzzlesPage& p = puzzles_page;
    const int32_t rows = row_count();
    // first is capped at the start of the last page: with 23 rows the cap is 22 / 10 * 10 = 20,
    // and with no rows it is 0.
    p.first = std::clamp(p.first, 0, std::max(0, rows - 1) / rows_per_page * rows_per_page);
    // The rows on this page: 23 rows from first 20 show 3, and BACK becomes item 3.
    const int32_t shown = std::min(rows_per_page, rows - p.first);
    size_menu(shown + 1);
    for (int32_t r = 0; r < shown; ++r) {
        const size_t k = static_cast<size_t>(p.first + r);
        set_menu_item(r, p.pack < 0 ? pack_row(k) : puzzle_row(k), 1, 400, first_row_y - r * row_spacing, row_size,
                      false);
    }
    // Escape is the page's own: the one that leaves a puzzle must not also leave its pack.
    set_menu_item(shown, "BACK", 1, 400, first_row_y - rows_per_page * row_spacing - 10, 7, false);
    // A selected row that is not on this page falls on the page's first row or on BACK.
    front.menu_selection = std::clamp(selected_row - p.first, 0, shown);
    // The page count rounds up: 23 rows make 3 pages, and first 20 reads PAGE 3 OF 3.
    if (rows == 0)
        p.note = p.pack < 0 ? "NO PUZZLE PACKS IN THE PUZZLES FOLDER" : "THIS PACK HOLDS NO PUZZLES";
    else if (rows > rows_per_page)
        p.note = "LEFT / RIGHT: MORE   PAGE " + std::to_string(p.first / rows_per_page + 1) + " OF " +
                 std::to_string((rows + rows_per_page - 1) / rows_per_page);
    else
        p.note = p.pack < 0 ? "CHOOSE A PACK" : upper(p.packs[p.pack].title) + ": CHOOSE A PUZZLE";
}

void list_pack(int32_t pack, int32_t selected) {
    puzzles_page.pack = pack;
    // The page that holds the selected row: row 13 starts the list at 10.
    puzzles_page.first = selected / rows_per_page * rows_per_page;
    build_rows(selected);
}

void read_packs() {
    TPuzzlesPage& p = puzzles_page;
    p.paths = list_puzzle_packs();
    p.packs.clear();
    p.problems.clear();
    for (const std::string& path : p.paths) {
        TPuzzlePackText read = read_puzzle_pack(path);
        // A refused pack keeps an empty place, so packs, problems and paths share indexes.
        p.packs.push_back(read.error.empty() ? std::move(read.pack) : TPuzzlePack{});
        p.problems.push_back(read.error);
    }
    p.progress = {};
    // The result is not checked; a failed read leaves the progress empty, so no stars are shown.
    read_puzzle_progress_file(p.progress);
}

void close_page() {
    close_cover_page();
    puzzles_page = {};
    build_title_menu(true);
}

void start_puzzle(int32_t puzzle) {
    TPuzzlesPage& p = puzzles_page;
    const TGameStart start = start_puzzle_game(p.packs[p.pack].puzzles[puzzle]);
    // A refused start leaves the page open with the reason as its note.
    if (!start) {
        p.note = block_set_refusal_text(start.refusal);
        return;
    }
    p.puzzle = puzzle;
    close_cover_page();
    front.game_over_screen = false;
    reset_camera_for_game();
    clear_menu();
}

// Back from a puzzle to its pack's list, the puzzle selected.
void back_to_pack() {
    TPuzzlesPage& p = puzzles_page;
    // Both are taken before return_to_title and applied again once the page is reopened.
    const int32_t pack = p.pack, puzzle = p.puzzle;
    return_to_title();
    open_cover_page(TCoverPage::puzzles);
    p.puzzle = -1;
    p.progress = {};
    // Reread so that a solve just saved shows its stars in the list.
    read_puzzle_progress_file(p.progress);
    list_pack(pack, std::max(puzzle, 0));
}

void turn_rows_page(int32_t delta) {
    TPuzzlesPage& p = puzzles_page;
    const int32_t first = p.first + delta * rows_per_page;
    // A turn before the first page or past the last is ignored: with 23 rows, turning on from
    // first 20 gives 30, and nothing changes.
    if (first < 0 || first >= row_count()) return;
    p.first = first;
    build_rows(first);
}

} // namespace

void open_puzzles_page() {
    puzzles_page = {};
    open_cover_page(TCoverPage::puzzles);
    read_packs();
    list_pack(-1, 0);
}

void puzzles_page_step() {
    TPuzzlesPage& p = puzzles_page;
    if (key_pressed(scan_right)) turn_rows_page(+1);
    if (key_pressed(scan_left)) turn_rows_page(-1);
    const bool escape = key_pressed(scan_escape);
    if (!front.menu_activate && !escape) return;
    const int32_t row = p.first + front.menu_selection;
    // BACK is the item after the shown rows, so a selection at that index, or Escape, goes back.
    const bool back = escape || front.menu_selection >= std::min(rows_per_page, row_count() - p.first);
    if (back && p.pack < 0) {
        close_page();
    } else if (back) {
        list_pack(-1, p.pack);
    } else if (p.pack < 0) {
        if (p.problems[row].empty()) {
            list_pack(row, 0);
        } else {
            // A refused pack is not entered; its reason is shown as the note.
            p.note = p.problems[row];
        }
    } else {
        start_puzzle(row);
    }
}

void open_puzzle_over() {
    TPuzzlesPage& p = puzzles_page;
    // Saved only when the puzzle was solved and it was started from a listed pack on this page.
    if (puzzle_run.outcome == puzzle_solved && p.pack >= 0 && p.puzzle >= 0) {
        const TPuzzle& puzzle = p.packs[p.pack].puzzles[p.puzzle];
        save_solved_puzzle({p.packs[p.pack].title, puzzle.name, puzzle_stars(puzzle, puzzle_run.pieces_used),
                            puzzle_run.pieces_used});
    }
    size_menu(2);
    // Where the game-over screen has its one item and above it, clear of the figures under it.
    set_menu_item(0, "TRY AGAIN", 1, 400, 190, 8, false);
    set_menu_item(1, "BACK TO PUZZLES", 1, 400, 150, 8, false);
    // A solved puzzle offers going back first; an unsolved one offers trying again.
    front.menu_selection = puzzle_run.outcome == puzzle_solved ? 1 : 0;
}

void puzzle_over_step() {
    const bool escape = key_pressed(scan_escape);
    if (!front.menu_activate && !escape) return;
    // Taken before back_to_pack, which sets puzzle to -1.
    const int32_t puzzle = puzzles_page.puzzle;
    const bool again = !escape && front.menu_selection == 0 && puzzles_page.pack >= 0 && puzzle >= 0;
    back_to_pack();
    if (again) start_puzzle(puzzle);
}

void leave_puzzle() {
    back_to_pack();
}

std::string puzzle_goal_text(int32_t goal, int32_t layers) {
    switch (static_cast<TPuzzleGoal>(goal)) {
    case TPuzzleGoal::clear_layers:
        return "CLEAR " + std::to_string(layers) + (layers == 1 ? " LAYER" : " LAYERS");
    case TPuzzleGoal::clear_well:
        return "CLEAR THE WELL";
    case TPuzzleGoal::no_holes:
        return "LEAVE NO HOLE";
    }
    // A goal outside the three known ones gives an empty text.
    return "";
}

std::string stars_text(int32_t stars) {
    return std::to_string(stars) + (stars == 1 ? " STAR" : " STARS");
}
