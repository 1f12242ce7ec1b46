/*
 * Builds the title screen's scrolling page as coloured text lines in front.scroll_lines, and moves
 * it. build_scroll_page sets the page's geometry, appends the best-players table, the title and
 * the credits in that order, and derives the offsets where scrolling starts and ends.
 * advance_scroll_page moves the offset each tick and wraps it. The table's lines sit at fixed
 * indexes, which high_score_first_line and scroll_line_highlighted rely on to mark the entry the
 * last game placed.
 */
#include "frontend/scroll_page.h"

#include "base/cp1250.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "frontend/title_menu.h"

namespace {

constexpr int32_t name_field_width = 21;
constexpr size_t detail_line_width = 30;
// The heading, a blank, the block set's two lines, a blank and the column names come first.
constexpr int32_t lines_before_entries = 6;

void add_grey_line(const std::string& text) {
    add_scroll_line(text, 0.5, 0.5, 0.5);
}

// Its first six lines must match lines_before_entries, and each entry must take exactly two lines,
// or the highlight falls on the wrong entry.
void add_best_players() {
    add_scroll_line("-------- BEST PLAYERS --------", 1.0, 0.8, 0.5);
    add_blank_lines(1);
    add_grey_line("BLOCKS SET:");
    add_scroll_line(selected_block_set_name(), 0.1, 0.4, 1.0);
    add_blank_lines(1);
    add_grey_line(" NAME                    SCORE");
    for (int32_t i = 0; i < high_score_count; ++i) {
        // Each place dims by 0.04 and alternates between green and red: place 0 gets red 0.5,
        // green 1, blue 0.5, and place 1 gets red 1, green 0.46, blue 0.46.
        const double f = 0.5 - 0.04 * i;
        const bool even = i % 2 == 0;
        const double red = even ? f : 1.0, green = even ? 1.0 : f;
        add_scroll_line(high_score_name_line(i, front.high_scores[i]), red, green, f);
        add_scroll_line(high_score_detail_line(front.high_scores[i]), red, green, f);
    }
    add_blank_lines(1);
    add_grey_line("THERE IS DIFFERENT");
    add_grey_line("HIGH SCORE TABLE");
    add_grey_line("FOR EVERY BLOCKS SET");
    add_blank_lines(2);
}

void add_title_between_bars() {
    add_scroll_line("=", 0.2, 0, 0);
    add_scroll_line("===", 0.5, 0, 0);
    add_scroll_line("=========", 0.7, 0, 0);
    add_scroll_line("====================", 0.9, 0, 0);
    add_scroll_line("QUADRELON", 0.5, 0.8, 1.0);
    add_scroll_line("====================", 0.9, 0, 0);
    add_scroll_line("=======", 0.7, 0, 0);
    add_scroll_line("=", 0.5, 0, 0);
    add_blank_lines(2);
}

// The credits come last, so their final line sets scroll_end.
void add_credits() {
    add_scroll_line("A GAME BY:", 0.2, 0.5, 1.0);
    add_scroll_line("ORVEL DANTU", 0.9, 1.0, 0.2);
    add_blank_lines(3);
    add_scroll_line("GRAPHICS:", 0.2, 0.5, 1.0);
    add_scroll_line("ORVEL DANTU", 0.9, 1.0, 0.2);
    add_blank_lines(4);
    add_scroll_line("VISIT", 0.5, 0.9, 0.6);
    add_blank_lines(1);
    add_scroll_line("WWW.PALEORCHARD.NET", 0.3, 0.8, 1.0);
    add_blank_lines(1);
    add_scroll_line("TO DOWNLOAD OTHER GAMES,", 0.5, 0.9, 0.6);
    add_scroll_line("APPLICATIONS, GRAPHICS, ETC.", 0.5, 0.9, 0.6);
    add_blank_lines(2);
    add_scroll_line("IF YOU HAVE COMMENTS", 0.5, 0.9, 0.6);
    add_scroll_line("WRITE TO E-MAIL:", 0.5, 0.9, 0.6);
    add_blank_lines(1);
    add_scroll_line("QUADRELON@PALEORCHARD.NET", 0.3, 0.8, 1.0);
    add_blank_lines(5);
    add_scroll_line("FOR MY LOVELY WIFE :)", 1.0, 0.8, 0.4);
    add_blank_lines(5);
    // At most 30 characters, so the line stays on the screen like the entry lines.
    add_scroll_line("(C) 2026. ALL BLOCKS RESERVED.", 0.7, 1.0, 0.4);
    add_scroll_line("PALE ORCHARD", 0.8, 1.0, 0.5);
}

} // namespace

int32_t high_score_first_line(int32_t index) {
    return lines_before_entries + 2 * index;
}

bool scroll_line_highlighted(int32_t line) {
    const int32_t place = front.highlighted_high_score;
    // -1 means that no entry is highlighted.
    if (place < 0) return false;
    const int32_t first = high_score_first_line(place);
    return line == first || line == first + 1;
}

std::string high_score_name_line(int32_t index, const THighScoreEntry& entry) {
    // A leading space for places 1 to 9 lines them up with place 10.
    std::string line = index < 9 ? " " : "";
    line += format_number(0, index + 1) + "." + entry.entry_name;
    const int32_t name_length = static_cast<int32_t>(entry.entry_name.size());
    // The name is padded to 21 characters so the scores line up; a longer name is not cut.
    if (name_length < name_field_width) line.append(name_field_width - name_length, ' ');
    line += " " + format_number(7, entry.entry_score) + "  ";
    return line;
}

std::string high_score_detail_line(const THighScoreEntry& entry) {
    std::string line = "LEVEL:" + format_number(2, entry.entry_level) +
                       "  LINES:" + format_number(4, entry.entry_lines) + " " +
                       format_number(0, entry.entry_width) + "X" + format_number(0, entry.entry_depth) + "X" +
                       format_number(0, entry.entry_height);
    // Right-aligned in 30 characters; a longer line is kept whole.
    if (line.size() < detail_line_width) line.insert(0, detail_line_width - line.size(), ' ');
    return line;
}

void add_scroll_line(const std::string& text, double red, double green, double blue) {
    front.scroll_lines.push_back({text, red, green, blue});
}

void add_blank_lines(int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        add_scroll_line("", 0, 0, 0);
}

void build_scroll_page(bool reset_scroll) {
    front.scroll_lines.clear();
    front.scroll_x = 590;
    front.scroll_top = 340;
    front.scroll_bottom = 40;
    front.scroll_spacing = 13;
    front.scroll_size = 6;
    // The offset starts at 40 - 340 = -300 and runs up to scroll_end.
    front.scroll_start = front.scroll_bottom - front.scroll_top;
    front.scroll_step = 0.6;
    add_best_players();
    add_title_between_bars();
    add_credits();
    // The end is the last line's offset, (n - 1) * 13 for n lines; at 0.6 a tick, one cycle lasts
    // (scroll_end + 300) / 0.6 ticks.
    front.scroll_end = (static_cast<int32_t>(front.scroll_lines.size()) - 1) * front.scroll_spacing;
    // Without reset_scroll the offset is kept, so rebuilding the lines leaves the page where it
    // was.
    if (reset_scroll) front.scroll_offset = front.scroll_start;
}

void advance_scroll_page() {
    front.scroll_offset += front.scroll_step;
    if (front.scroll_offset > front.scroll_end) {
        front.scroll_offset = front.scroll_start;
        front.highlighted_high_score = -1; // shown once, as the page passed
    }
}
