/*
 * Draws the statistics page: a header naming the chosen group, a table of totals for that group
 * and for all games, and two bar charts of their last scores. draw_statistics_page reads the
 * page's statistics and the selected group, then draws the totals, chart 0 for the chosen group
 * and chart 1 for all games. Each chart scales its bars to its own best score.
 * statistics_chart_box and statistics_bar_edges give the chart and bar geometry that the drawing
 * uses.
 */
#include "render/statistics_page.h"

#include "core/messages.h"
#include "frontend/statistics_file.h"
#include "frontend/statistics_page.h"
#include "render/text.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Both charts share bottom, top and width; with the lefts below they span 85 to 385 and 475 to
// 775.
constexpr double chart_bottom = 100, chart_top = 262, chart_width = 300;
constexpr double chart_lefts[2] = {85, 475};
constexpr double text_size = 4;

// The totals' columns: where each figure's text ends.
constexpr double name_x = 40;
// Each figure and its header are right-aligned at the same x, so headers and figures line up.
constexpr double column_ends[5] = {430, 525, 610, 690, 775};
constexpr const char* column_names[5] = {"GAMES", "TIME", "LAYERS", "BEST", "AVERAGE"};

// The name is always drawn, but the figures only when a group exists, so the "NO GAMES YET" row
// shows a name alone.
void draw_totals_row(const std::string& name, const TStatisticsGroup* group, double y) {
    draw_text(name, align_left, name_x, y, text_size);
    if (!group) return;
    const std::string figures[5] = {format_number(0, group->games), played_time_text(group->ticks),
                                    format_number(0, group->layers), format_number(0, group->best),
                                    format_number(0, average_score(*group))};
    for (size_t k = 0; k < 5; ++k)
        draw_text(figures[k], align_right, column_ends[k], y, text_size);
}

// The header row is at y 352, the chosen group's row at 334 and the all-games row at 318.
void draw_totals(const TStatisticsGroup* chosen, const TStatisticsGroup& all) {
    glColor4f(1, 0.6f, 0.1f, 0.9f);
    for (size_t k = 0; k < 5; ++k)
        draw_text(column_names[k], align_right, column_ends[k], 352, text_size);
    glColor4f(1, 1, 1, 0.9f);
    draw_totals_row(chosen ? statistics_group_name(*chosen) : "NO GAMES YET", chosen, 334);
    draw_totals_row("ALL GAMES", &all, 318);
}

// Both axes run 6 units past the plot area, beyond the top and the right.
void draw_axes(const TChartBox& box) {
    glColor4f(1, 1, 1, 0.8f);
    glBegin(GL_LINE_STRIP);
    glVertex2d(box.left, box.top + 6);
    glVertex2d(box.left, box.bottom);
    glVertex2d(box.right + 6, box.bottom);
    glEnd();
}

void draw_bars(const TChartBox& box, const std::vector<int64_t>& scores, int64_t best) {
    glColor4f(0.3f, 0.8f, 1, 0.9f);
    glBegin(GL_QUADS);
    for (size_t k = 0; k < scores.size(); ++k) {
        const std::array<double, 2> edges = statistics_bar_edges(box, static_cast<int32_t>(k));
        // Height is proportional to score over best: with bottom 100, top 262, best 200 and score
        // 50, top = 100 + 162 * 50 / 200 = 140.5.
        const double top = box.bottom + (box.top - box.bottom) * static_cast<double>(scores[k]) / best;
        glVertex2d(edges[0], box.bottom);
        glVertex2d(edges[1], box.bottom);
        glVertex2d(edges[1], top);
        glVertex2d(edges[0], top);
    }
    glEnd();
}

// The axes named, the score axis from 0 to the best of the chart; the games run from the oldest
// shown at the left to the latest.
void draw_axis_labels(const TChartBox& box, int64_t best) {
    glColor4f(1, 0.9f, 0.3f, 1);
    draw_text("SCORE", align_left, box.left - 10, box.top + 16, 3.5);
    draw_text(format_number(0, best), align_right, box.left - 6, box.top, 3.5);
    draw_text("0", align_right, box.left - 6, box.bottom, 3.5);
    draw_text("GAMES, OLDEST TO LATEST", align_centre, (box.left + box.right) / 2, box.bottom - 12, 3.5);
}

void draw_chart(int32_t chart, const std::string& title, const std::vector<int64_t>& scores) {
    const TChartBox box = statistics_chart_box(chart);
    glColor4f(1, 0.6f, 0.1f, 0.9f);
    draw_text(title, align_centre, (box.left + box.right) / 2, box.top + 30, text_size);
    // The best is at least 1, so draw_bars never divides by zero; an empty list draws no bars.
    const int64_t best =
        std::max<int64_t>(1, scores.empty() ? 1 : *std::max_element(scores.begin(), scores.end()));
    // The axes and bars are plain coloured shapes, so 2D texturing is switched off first.
    glDisable(GL_TEXTURE_2D);
    draw_axes(box);
    draw_bars(box, scores, best);
    draw_axis_labels(box, best);
}

} // namespace

TChartBox statistics_chart_box(int32_t chart) {
    // Any chart number other than 0 takes the right-hand position.
    const double left = chart_lefts[chart == 0 ? 0 : 1];
    return {left, chart_bottom, left + chart_width, chart_top};
}

std::array<double, 2> statistics_bar_edges(const TChartBox& box, int32_t k) {
    // Each score gets an equal slot, and the bar is inset 1 unit on each side; a slot of 30 in the
    // left chart gives k = 2 the edges 146 and 174.
    const double slot = (box.right - box.left) / kept_scores;
    return {box.left + slot * k + 1, box.left + slot * (k + 1) - 1};
}

void draw_statistics_page() {
    const TStatistics& statistics = statistics_page.statistics;
    const TStatisticsGroup* chosen = selected_statistics_group();
    glColor4f(0.2f, 1, 0.6f, 0.8f);
    const std::string choice = chosen ? "< " + statistics_group_name(*chosen) + " >" : "NO GAMES COUNTED YET";
    draw_text(choice, align_centre, 400, 400, 6);
    draw_text("LEFT / RIGHT: ANOTHER BLOCK SET OR WELL", align_centre, 400, 382, 3.5);
    draw_totals(chosen, statistics.all);
    const std::string chosen_title = "LAST " + format_number(0, kept_scores) + ": " +
                                     (chosen ? statistics_group_name(*chosen) : std::string("NO GAMES YET"));
    // With no chosen group an empty list is passed, so that chart shows axes and labels with a
    // best of 1 but no bars.
    draw_chart(0, chosen_title, chosen ? chosen->last_scores : std::vector<int64_t>{});
    draw_chart(1, "LAST " + format_number(0, kept_scores) + ": ALL GAMES", statistics.all.last_scores);
}
