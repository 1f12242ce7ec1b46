// The STATISTICS page drawn in the 800 x 480 units of the flat screen: the totals of the chosen
// block set and well and of all games, and a bar chart of the last scores of each.
#pragma once

#include <array>
#include <cstdint>

// A chart's plot area in screen units: the bars stand on bottom, the best score reaches top.
struct TChartBox {
    double left, bottom, right, top;
};
// 0: the chosen set and well, 1: all games.
TChartBox statistics_chart_box(int32_t chart);
// The bar of the k-th score (0 the oldest shown): its left and right edges.
std::array<double, 2> statistics_bar_edges(const TChartBox& box, int32_t k);

void draw_statistics_page();
