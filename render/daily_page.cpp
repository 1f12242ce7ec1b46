/*
 * Draws the daily challenge page: a header with today's date and setup, today's result, a line of
 * days played and streaks, then a table of the best days. Each group of texts gets its colour
 * before it is placed with draw_text by x, y and size.
 */
#include "render/daily_page.h"

#include "base/calendar.h"
#include "core/messages.h"
#include "frontend/daily_page.h"
#include "frontend/daily_results.h"
#include "frontend/statistics_file.h"
#include "render/text.h"

#include <GL/gl.h>

#include <string>

namespace {

constexpr double text_size = 4;
constexpr double best_top = 290, best_row = 14;
// The best days' columns: where each text ends (the rank where it begins).
constexpr double rank_x = 220;
// Columns are right-aligned to these x values. Each rank is left-aligned at rank_x, so it sits
// left of the date column.
constexpr double column_ends[4] = {370, 470, 540, 600};
constexpr const char* column_names[4] = {"DATE", "SCORE", "LAYERS", "TIME"};

void draw_best_days(const std::vector<TDailyDay>& best) {
    glColor4f(1, 0.6f, 0.1f, 0.9f);
    draw_text("BEST DAYS", align_left, rank_x, best_top + 18, text_size);
    for (size_t k = 0; k < 4; ++k)
        draw_text(column_names[k], align_right, column_ends[k], best_top + 18, text_size);
    glColor4f(1, 1, 1, 0.9f);
    // The table heading and column names above this line still show when there are no days.
    if (best.empty()) draw_text("NO DAY PLAYED YET", align_centre, 400, best_top, text_size);
    for (size_t k = 0; k < best.size(); ++k) {
        // Rows step down by best_row: the third day (k 2) sits at 290 - 28 = 262.
        const double y = best_top - best_row * static_cast<double>(k);
        const TDailyDay& day = best[k];
        const std::string texts[4] = {date_text(day.day), format_number(0, day.score),
                                      format_number(0, day.layers), played_time_text(day.ticks)};
        // Ranks count from 1, so k 0 shows as "1.".
        draw_text(format_number(0, static_cast<int64_t>(k) + 1) + ".", align_left, rank_x, y, text_size);
        for (size_t c = 0; c < 4; ++c)
            draw_text(texts[c], align_right, column_ends[c], y, text_size);
    }
}

} // namespace

void draw_daily_page() {
    const TDailyPage& page = daily_page;
    glColor4f(0.2f, 1, 0.6f, 0.8f);
    draw_text("TODAY, " + date_text(page.day), align_centre, 400, 400, 6);
    draw_text(daily_setup_text(page.day), align_centre, 400, 380, 4);
    glColor4f(1, 1, 1, 0.9f);
    draw_text(daily_today_text(), align_centre, 400, 360, 3.5);
    const TDailyStreaks streaks = daily_streaks(page.results, page.day);
    glColor4f(1, 0.9f, 0.3f, 1);
    // Days played is the count of every stored result, not only those in the best-days table.
    draw_text("DAYS PLAYED " + format_number(0, static_cast<int64_t>(page.results.days.size())) +
                  "   CURRENT STREAK " + format_number(0, streaks.current) + "   LONGEST STREAK " +
                  format_number(0, streaks.longest),
              align_centre, 400, 338, text_size);
    draw_best_days(best_daily_days(page.results));
}
