// The title screen's scrolling page: the ten best players of the selected block set, then the
// game's title and the credits, scrolling up endlessly.
#pragma once

#include "frontend/front_state.h"

#include <cstdint>
#include <string>

// Rebuilds the lines from the high-score table; reset_scroll brings the page back to its start.
void build_scroll_page(bool reset_scroll);
void add_scroll_line(const std::string& text, double red, double green, double blue);
void add_blank_lines(int32_t count);
// One tick of scrolling, wrapping back to the start after the last line has passed the top.
void advance_scroll_page();

// The index in scroll_lines of the first of the two lines of high-score entry index.
int32_t high_score_first_line(int32_t index);
// Whether scroll line line belongs to the entry the last game put on the table.
bool scroll_line_highlighted(int32_t line);

// The two page lines of high-score entry index (0 = the best).
std::string high_score_name_line(int32_t index, const THighScoreEntry& entry);
std::string high_score_detail_line(const THighScoreEntry& entry);
