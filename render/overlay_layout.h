// The arithmetic of the overlay, without GL: how the pop-up messages zoom and fade with their
// countdowns, the name being typed and the footer line.
#pragma once

#include "core/game_state.h"

#include <array>
#include <cstdint>
#include <string>

struct TMessageLook {
    double alpha = 0;
    double size = 0;
};

// Upper and title messages, counting down from 150: fade in while shrinking from size 8 to 6,
// stay, then fade out while growing to 9.
TMessageLook message_zoom(int32_t ticks);
// Lower message: shrinks from size 10 to 6 over its first 20 ticks, fades out over its last 100.
TMessageLook message_low_look(int32_t ticks);
// The dark band behind a message reaches full_alpha over the message's first 25 ticks.
double message_band_alpha(int32_t ticks, double full_alpha);

// The name being typed with its cursor, "_" when shown, else a space.
std::string name_entry_line(const std::string& player_name, bool cursor_shown);

// What the game that just ended came to, under "GAME OVER!".
std::string game_summary_line(int64_t score, int32_t level, int32_t layers_cleared);

// The race against the best game beside the score: the lead with its sign ("+120", "-45", "+0"),
// and under it the layers that game had cleared at the same play time.
std::string race_lead_text(int64_t lead);
std::string race_layers_text(int64_t layers);
// The result line's place on the game-over screen, between the summary and the table's line.
constexpr double race_result_y = 269, race_result_size = 5;

// What the game was made of, a line each: time and pieces, layers cleared at once, bombs and
// bonus events.
std::array<std::string, 3> game_figure_lines(const TGameFigures& figures);
// Where they stand: under the game-over screen's menu item, clear of the name entry above it.
constexpr double figure_lines_top = 112, figure_line_spacing = 17, figure_text_size = 5;

// Year, maker and web address at the foot of the title and options screens.
extern const char* const footer_text;
// Where a newcomer finds the keys: on the title screen's footer line, left of the footer, with
// its first character centred at x.
extern const char* const controls_hint_text;
// At the other end of the footer: the title screen's key to the replays page.
extern const char* const replays_hint_text;
// Over it: the key to the lesson.
extern const char* const lesson_hint_text;
constexpr double hint_spacing = 14;
// The right end of the key to the statistics, left of the lesson's key on its line.
constexpr double statistics_hint_right = 600;
// A lesson step's texts at the top of the play screen, right of the score: the band's left edge,
// the first prompt line's depth under the top, the lines' size and spacing.
constexpr double lesson_band_left = 185, lesson_prompt_top = 36;
constexpr double lesson_text_size = 4, lesson_line_spacing = 13;
constexpr double controls_hint_x = 12;
