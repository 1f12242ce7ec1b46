#include "render/how_to_play_page.h"

#include "frontend/how_to_play.h"
#include "render/palettes.h"
#include "render/text.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <string>

namespace {

constexpr double unit = 15; // a cube's side in screen units
constexpr double moves_y = 300, turns_y = 150;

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

void draw_move_arrow(TFlat middle, int32_t dx, int32_t dz) {
    const TFlat from = project(middle, 0.6 * dx, -1.6, 0.6 * dz), to = project(middle, 2.8 * dx, -1.6, 2.8 * dz);
    glBegin(GL_LINES);
    line(from, to);
    arrow_head(to, from);
    glEnd();
}

// A quarter and a bit round the pivot, from the cube's place to where the turn takes it.
void draw_turn_arrow(TFlat middle, const std::array<int32_t, 3>& from, const std::array<int32_t, 3>& to) {
    const double radius = 1.9;
    const auto at = [&](double angle) {
        const double c = std::cos(angle) * radius, s = std::sin(angle) * radius;
        return project(middle, c * from[0] + s * to[0], c * from[1] + s * to[1], c * from[2] + s * to[2]);
    };
    const double first = -0.5, last = M_PI / 2 + 0.25;
    glBegin(GL_LINE_STRIP);
    for (int32_t k = 0; k <= 16; ++k)
        glVertex2d(at(first + (last - first) * k / 16).x, at(first + (last - first) * k / 16).y);
    glEnd();
    glBegin(GL_LINES);
    arrow_head(at(last), at(last - 0.3));
    glEnd();
}

void draw_picture(const THowToPicture& picture, TFlat middle) {
    draw_small_piece(middle);
    glColor4f(0.3f, 1, 0.5f, 1);
    glLineWidth(2);
    if (picture.turn)
        draw_turn_arrow(middle, picture.from, picture.to);
    else
        draw_move_arrow(middle, picture.dx, picture.dz);
    glLineWidth(1);
    glColor4fv(shown_text_colour({1, 0.9f, 0.3f, 1}).data());
    const std::array<std::string, 2> label = how_to_play_key_label(picture.key);
    draw_text(label[0], align_centre, middle.x, middle.y - 58, 6);
    draw_text(label[1], align_centre, middle.x, middle.y - 74, 3.2);
}

} // namespace

void draw_how_to_play_page() {
    glColor4fv(shown_text_colour({1, 1, 1, 0.9f}).data());
    for (size_t k = 0; k < how_to_play_goal.size(); ++k)
        draw_text(how_to_play_goal[k], align_centre, 400, 405 - 16.0 * k, 4);
    glColor4fv(shown_text_colour({1, 0.6f, 0.1f, 0.9f}).data());
    draw_text("MOVE", align_left, 40, moves_y + 45, 7);
    draw_text("TURN", align_left, 40, turns_y + 45, 7);
    glDisable(GL_TEXTURE_2D);
    const std::array<THowToPicture, 10> pictures = how_to_play_pictures();
    for (size_t k = 0; k < 4; ++k)
        draw_picture(pictures[k], {400 + (static_cast<double>(k) - 1.5) * 150, moves_y});
    for (size_t k = 4; k < 10; ++k)
        draw_picture(pictures[k], {400 + (static_cast<double>(k) - 6.5) * 122, turns_y});
}
