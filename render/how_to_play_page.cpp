#include "render/how_to_play_page.h"

#include "frontend/how_to_play.h"
#include "frontend/text_scale.h"
#include "render/palettes.h"
#include "render/placed_boxes.h"
#include "render/text.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double unit = 15; // a cube's side in screen units
constexpr double moves_y = 300, turns_y = 150;
// The moves take the left part of their band, the other keys' lines the right part.
constexpr double moves_centre_x = 225, keys_left = 440;
constexpr double keys_top = 352, keys_bottom = 236;
constexpr double heading_gap = 4;

struct TFlat {
    double x, y;
};

// The well as the 3-D side view first shows it: width to the right, height up, depth toward the
// player down and to the left.
TFlat project(TFlat middle, double x, double y, double z) {
    return {middle.x + unit * (x - 0.45 * z), middle.y + unit * (y - 0.3 * z)};
}

void line(TFlat a, TFlat b) {
    glVertex2d(a.x, a.y);
    glVertex2d(b.x, b.y);
}

// An L of three cubes with its pivot cube in the middle of the picture.
void draw_small_piece(TFlat middle) {
    const std::array<std::array<double, 3>, 3> cubes = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
    glColor4f(1, 1, 1, 0.85f);
    glBegin(GL_LINES);
    for (const auto& c : cubes)
        for (int32_t a = 0; a < 3; ++a) // the four edges along each axis
            for (int32_t s = 0; s < 4; ++s) {
                std::array<double, 3> from{}, to{};
                const int32_t b = (a + 1) % 3, d = (a + 2) % 3;
                from[a] = c[a] - 0.5;
                to[a] = c[a] + 0.5;
                from[b] = to[b] = c[b] + (s & 1 ? 0.5 : -0.5);
                from[d] = to[d] = c[d] + (s & 2 ? 0.5 : -0.5);
                line(project(middle, from[0], from[1], from[2]), project(middle, to[0], to[1], to[2]));
            }
    glEnd();
}

void arrow_head(TFlat tip, TFlat back) {
    const double dx = tip.x - back.x, dy = tip.y - back.y, length = std::hypot(dx, dy);
    if (length == 0) return;
    const double ux = dx / length * 6, uy = dy / length * 6;
    line(tip, {tip.x - ux - uy * 0.7, tip.y - uy + ux * 0.7});
    line(tip, {tip.x - ux + uy * 0.7, tip.y - uy - ux * 0.7});
}

// A move's arrow, from near the piece outward along the step, or a turn's: a quarter and a bit
// round the pivot, from the cube's place to where the turn takes it.
struct TArrow {
    std::vector<TFlat> points;
    TFlat back; // where the head points from
};

TArrow arrow_of(const THowToPicture& picture, TFlat middle) {
    if (!picture.turn) {
        const TFlat from = project(middle, 0.6 * picture.dx, -1.6, 0.6 * picture.dz);
        return {{from, project(middle, 2.8 * picture.dx, -1.6, 2.8 * picture.dz)}, from};
    }
    const auto at = [&](double angle) {
        const double c = std::cos(angle) * 1.9, s = std::sin(angle) * 1.9;
        const std::array<int32_t, 3>& from = picture.from;
        const std::array<int32_t, 3>& to = picture.to;
        return project(middle, c * from[0] + s * to[0], c * from[1] + s * to[1], c * from[2] + s * to[2]);
    };
    const double first = -0.5, last = M_PI / 2 + 0.25;
    TArrow arrow{{}, at(last - 0.3)};
    for (int32_t k = 0; k <= 16; ++k)
        arrow.points.push_back(at(first + (last - first) * k / 16));
    return arrow;
}

void draw_arrow(const TArrow& arrow) {
    glBegin(GL_LINE_STRIP);
    for (const TFlat& p : arrow.points)
        glVertex2d(p.x, p.y);
    glEnd();
    glBegin(GL_LINES);
    arrow_head(arrow.points.back(), arrow.back);
    glEnd();
}

// The layout check's box round the piece and its arrow, the head's reach included.
void record_picture(TFlat middle, const TArrow& arrow) {
    std::vector<std::array<double, 3>> corners;
    for (const TFlat& p : arrow.points)
        corners.push_back({p.x, p.y, 0});
    for (const double reach : {-6.0, 6.0})
        corners.push_back({arrow.points.back().x + reach, arrow.points.back().y + reach, 0});
    for (const double x : {-0.5, 1.5})
        for (const double y : {-0.5, 1.5})
            for (const double z : {-0.5, 0.5}) {
                const TFlat p = project(middle, x, y, z);
                corners.push_back({p.x, p.y, 0});
            }
    record_placed_points("picture", corners);
}

// The key labels' sizes and their drops under a picture's middle.
struct TLabels {
    double size, small_size, drop, small_drop;
};

void draw_picture(const THowToPicture& picture, TFlat middle, const TLabels& labels) {
    draw_small_piece(middle);
    glColor4f(0.3f, 1, 0.5f, 1);
    glLineWidth(2);
    const TArrow arrow = arrow_of(picture, middle);
    draw_arrow(arrow);
    glLineWidth(1);
    record_picture(middle, arrow);
    glColor4fv(shown_text_colour({1, 0.9f, 0.3f, 1}).data());
    const std::array<std::string, 2> label = how_to_play_key_label(picture.key);
    draw_text(label[0], align_centre, middle.x, middle.y - labels.drop, labels.size);
    draw_text(label[1], align_centre, middle.x, middle.y - labels.small_drop, labels.small_size);
}

// At 100 % as designed; larger, each label grows as far as the gap between pictures allows and
// the labels drop by what they grew.
TLabels labels_at(double scale, double spacing, size_t chars, size_t small_chars) {
    if (scale == 1) return {6, 3.2, 58, 74};
    const double size = fitted_text_size(scaled_text_size(6, scale), chars, spacing - 4);
    const double small_size = fitted_text_size(scaled_text_size(3.2, scale), small_chars, spacing - 4);
    const double drop = 58 + (size - 6);
    return {size, small_size, drop, drop + size + small_size + 2};
}

// The longest first and second label lines of the pictures from first to end.
std::array<size_t, 2> longest_labels(const std::array<THowToPicture, 10>& pictures, size_t first,
                                     size_t end) {
    std::array<size_t, 2> longest{1, 1};
    for (size_t k = first; k < end; ++k) {
        const std::array<std::string, 2> label = how_to_play_key_label(pictures[k].key);
        longest = {std::max(longest[0], label[0].size()), std::max(longest[1], label[1].size())};
    }
    return longest;
}

// A row's spacing, its design spacing grown as far as room across allows, and its labels.
struct TRow {
    double spacing;
    TLabels labels;
};

TRow row_layout(const std::array<THowToPicture, 10>& pictures, size_t first, size_t end,
                double design_spacing, double room, double scale) {
    const double count = static_cast<double>(end - first);
    const double spacing = scale == 1 ? design_spacing : std::min(design_spacing * scale, room / count);
    const std::array<size_t, 2> longest = longest_labels(pictures, first, end);
    return {spacing, labels_at(scale, spacing, longest[0], longest[1])};
}

// A row of pictures about centre_x.
void draw_picture_row(const std::array<THowToPicture, 10>& pictures, size_t first, size_t end,
                      const TRow& row, double centre_x, double y) {
    const double count = static_cast<double>(end - first);
    for (size_t k = first; k < end; ++k)
        draw_picture(pictures[k],
                     {centre_x + (static_cast<double>(k - first) - (count - 1) / 2) * row.spacing, y},
                     row.labels);
}

// The other keys, a line each, in the column right of the moves, down from the MOVE heading to
// just over the TURN heading; larger text grows as far as that column allows.
void draw_key_lines(double left, double right, double scale) {
    const std::vector<std::string> lines = how_to_play_key_lines();
    size_t longest = 1;
    for (const std::string& line : lines)
        longest = std::max(longest, line.size());
    const double height = keys_top - keys_bottom, count = static_cast<double>(lines.size());
    const double size = std::min({fitted_text_size(scaled_text_size(3.5, scale), longest, right - left),
                                  (height / count - 3) / 2});
    const double pitch = height / count;
    glColor4fv(shown_text_colour({0.9f, 0.95f, 1, 0.9f}).data());
    for (size_t k = 0; k < lines.size(); ++k)
        draw_text(lines[k], align_left, left + size, keys_top - pitch * (static_cast<double>(k) + 0.5), size);
}

} // namespace

void draw_how_to_play_page(const TScreenExtent& extent, double scale) {
    glColor4fv(shown_text_colour({1, 1, 1, 0.9f}).data());
    const double goal_size = scaled_text_size(4, scale);
    for (size_t k = 0; k < how_to_play_goal.size(); ++k) {
        const std::string& line = how_to_play_goal[k];
        draw_text(line, align_centre, 400, 405 - 16.0 * scale * k,
                  scale == 1 ? goal_size
                             : fitted_text_size(goal_size, line.size(), extent.right - extent.left - 16));
    }
    const std::array<THowToPicture, 10> pictures = how_to_play_pictures();
    const double heading_size = scaled_text_size(7, scale);
    const double label_x = scale == 1 ? 40 : std::max(40.0, extent.left + 8 + heading_size);
    const double moves_left = scale == 1 ? 0 : std::max(label_x, extent.left + 8);
    const TRow moves = row_layout(pictures, 0, 4, 105, keys_left - moves_left, scale);
    const TRow turns = row_layout(pictures, 4, 10, 122, extent.right - extent.left - 16, scale);
    // However far larger text grows the move labels, the TURN heading keeps a gap under them.
    const double moves_bottom = moves_y - moves.labels.small_drop - moves.labels.small_size;
    const double turn_heading_y = std::min(turns_y + 45, moves_bottom - heading_gap - heading_size);
    glColor4fv(shown_text_colour({1, 0.6f, 0.1f, 0.9f}).data());
    draw_text("MOVE", align_left, label_x, moves_y + 45, heading_size);
    draw_text("TURN", align_left, label_x, turn_heading_y, heading_size);
    glDisable(GL_TEXTURE_2D);
    draw_picture_row(pictures, 0, 4, moves, scale == 1 ? moves_centre_x : (moves_left + keys_left) / 2,
                     moves_y);
    draw_picture_row(pictures, 4, 10, turns, 400, turns_y);
    draw_key_lines(keys_left, extent.right - 8, scale);
}
