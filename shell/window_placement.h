// Bringing a remembered window place onto a display that can show it: plain rectangles, no SDL,
// so the rule can be tested without a display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A rectangle of the desktop, in pixels.
struct TScreenRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
};

// Where the window is asked to open. On a centred axis the window sits in the middle of its
// display, and that axis's coordinate is not used.
struct TWindowAsked {
    TScreenRect rect;
    bool centered_x = false, centered_y = false;
    int32_t display = 0; // an index into the displays
};

struct TWindowFit {
    TWindowAsked place;
    std::string note; // one line when the place changed, else empty
};

// A window larger than the display it opens on is shrunk to that display's size and put wholly on
// it; a window of which no display shows a 64-pixel corner (enough to grab and drag it) moves onto
// the nearest display, to its nearest edge. Nothing changes when the asked display is unknown.
TWindowFit fit_window_to_displays(const TWindowAsked& asked, const std::vector<TScreenRect>& displays);

// The size of the first window, when none is remembered: the 800 x 600 picture scaled to the
// largest 4:3 size that fits 80 % of the display (at least 320 x 240).
TScreenRect first_window_size(const TScreenRect& display);
