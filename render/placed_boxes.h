// Where the texts and pictures of a frame land in the window, as they are drawn: a layout check
// turns the record on, draws the screens and looks for boxes that overlap or leave the window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TPlacedBox {
    std::string what;
    double left = 0, bottom = 0, right = 0, top = 0; // window pixels, origin at the bottom left
    int32_t inside = -1; // the box this one belongs in (a picture's own label, say); -1: the window
};

struct TPlacedBoxes {
    bool recording = false;
    std::vector<TPlacedBox> boxes;
};

extern TPlacedBoxes placed_boxes;

// Records the rectangle from (left, bottom) to (right, top) of the current model-view space as the
// current matrices and viewport put it in the window; returns its index, or -1 when not recording.
int32_t record_placed_box(const std::string& what, double left, double bottom, double right, double top,
                          int32_t inside = -1);
// A rectangle already in window pixels.
int32_t record_window_box(const std::string& what, double left, double bottom, double right, double top,
                          int32_t inside = -1);
// The box round points of the current model-view space as the window shows them.
int32_t record_placed_points(const std::string& what, const std::vector<std::array<double, 3>>& points,
                             int32_t inside = -1);
// The box recorded last belongs inside another (a cell's own label).
void place_last_box_inside(int32_t inside);
// A veil that hides what was drawn before it: the boxes recorded so far no longer show.
void hide_placed_boxes_under_veil();
