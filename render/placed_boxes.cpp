/*
 * Records the window rectangles that drawn items occupy into placed_boxes while its recording flag
 * is set. Rectangles and point sets in model-view space are passed through gluProject with the
 * current matrices and viewport, and their window bounding box is kept; window rectangles are
 * stored as given. Each record returns the new box's index, so a later box can name it as inside,
 * or -1 when nothing is recorded.
 */
#include "render/placed_boxes.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>

TPlacedBoxes placed_boxes;

int32_t record_window_box(const std::string& what, double left, double bottom, double right, double top,
                          int32_t inside) {
    if (!placed_boxes.recording) return -1;
    placed_boxes.boxes.push_back({what, left, bottom, right, top, inside});
    // The index is the box's position in boxes; it stays valid only until the boxes are cleared.
    return static_cast<int32_t>(placed_boxes.boxes.size()) - 1;
}

int32_t record_placed_points(const std::string& what, const std::vector<std::array<double, 3>>& points,
                             int32_t inside) {
    // An empty point list records nothing.
    if (!placed_boxes.recording || points.empty()) return -1;
    std::array<GLdouble, 16> model{}, projection{};
    std::array<GLint, 4> viewport{};
    glGetDoublev(GL_MODELVIEW_MATRIX, model.data());
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    // The ±1e18 starting bounds give way to the first projected point.
    double low_x = 1e18, low_y = 1e18, high_x = -1e18, high_y = -1e18;
    for (const auto& [x, y, z] : points) {
        GLdouble wx = 0, wy = 0, wz = 0;
        gluProject(x, y, z, model.data(), projection.data(), viewport.data(), &wx, &wy, &wz);
        // Only window x and y are kept; the projected depth is dropped.
        low_x = std::min(low_x, wx);
        low_y = std::min(low_y, wy);
        high_x = std::max(high_x, wx);
        high_y = std::max(high_y, wy);
    }
    return record_window_box(what, low_x, low_y, high_x, high_y, inside);
}

int32_t record_placed_box(const std::string& what, double left, double bottom, double right, double top,
                          int32_t inside) {
    if (!placed_boxes.recording) return -1;
    // The corners sit at z 0. Under a turned or perspective view the projected shape may not be a
    // rectangle, so its bounding box is recorded.
    return record_placed_points(
        what, {{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}}, inside);
}

void place_last_box_inside(int32_t inside) {
    if (placed_boxes.recording && !placed_boxes.boxes.empty()) placed_boxes.boxes.back().inside = inside;
}

void hide_placed_boxes_under_veil() {
    // Clears the boxes even when recording is off.
    placed_boxes.boxes.clear();
}
