/*
 * Decides where the game window opens among the desktop's displays. fit_window_to_displays
 * resolves any centred axis on the asked display, then checks whether some display shows enough of
 * that rectangle; if none does, the window moves without centring to the display nearest its
 * top-left corner. On the display it ends on, a window that is too large is cut to the display's
 * size and clamped onto it, and a one-line note reports a move or a shrink.
 */
#include "shell/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace {

// How much of the window a display must show for the player to reach and drag it.
constexpr int32_t least_shown = 64;

// Length shared by two spans, 0 when they lie apart; the ends are summed in 64 bits so that spans
// near int32_t's limit do not overflow.
int64_t overlap(int32_t start, int32_t length, int32_t other_start, int32_t other_length) {
    const int64_t low = std::max<int64_t>(start, other_start);
    const int64_t high = std::min<int64_t>(int64_t(start) + length, int64_t(other_start) + other_length);
    return std::max<int64_t>(0, high - low);
}

bool shows(const TScreenRect& display, const TScreenRect& window) {
    // Each axis needs 64 shared pixels, or the window's whole side when that is smaller, so one
    // display must show a 64 x 64 patch.
    return overlap(window.x, window.width, display.x, display.width) >= std::min(least_shown, window.width) &&
           overlap(window.y, window.height, display.y, display.height) >=
               std::min(least_shown, window.height);
}

// How far a point lies outside the span, 0 inside it.
int64_t gap(int32_t point, int32_t start, int32_t length) {
    if (point < start) return int64_t(start) - point;
    return std::max<int64_t>(0, int64_t(point) - (int64_t(start) + length));
}

int32_t nearest_display(const TScreenRect& window, const std::vector<TScreenRect>& displays) {
    int32_t nearest = 0;
    int64_t best = INT64_MAX;
    for (size_t i = 0; i < displays.size(); ++i) {
        const int64_t dx = gap(window.x, displays[i].x, displays[i].width);
        const int64_t dy = gap(window.y, displays[i].y, displays[i].height);
        // Squared distance from the window's top-left corner; because of the strict <, the first
        // of equally near displays wins.
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = int32_t(i);
        }
    }
    return nearest;
}

// The rectangle the window takes, a centred axis in the middle of its display.
TScreenRect placed(const TWindowAsked& asked, const TScreenRect& display) {
    TScreenRect rect = asked.rect;
    // Integer halving: a 1000-wide window on a 1920-wide display at x 0 gets x 460.
    if (asked.centered_x) rect.x = display.x + (display.width - rect.width) / 2;
    if (asked.centered_y) rect.y = display.y + (display.height - rect.height) / 2;
    return rect;
}

std::string describe(const TScreenRect& rect) {
    return std::to_string(rect.width) + " x " + std::to_string(rect.height) + " at " +
           std::to_string(rect.x) + "," + std::to_string(rect.y);
}

} // namespace

TWindowFit fit_window_to_displays(const TWindowAsked& asked, const std::vector<TScreenRect>& displays) {
    TWindowFit fit{asked, ""};
    if (asked.display < 0 || size_t(asked.display) >= displays.size()) return fit;
    const TScreenRect wanted = placed(asked, displays[size_t(asked.display)]);
    const bool shown = std::any_of(displays.begin(), displays.end(),
                                   [&](const TScreenRect& display) { return shows(display, wanted); });
    if (!shown) {
        // With centring off, the clamped x and y below stand: an 800-wide window asked at x 3000
        // beside a 1920-wide display at 0 ends at x 1120.
        fit.place.display = nearest_display(wanted, displays);
        fit.place.centered_x = fit.place.centered_y = false;
    }
    const TScreenRect& display = displays[size_t(fit.place.display)];
    TScreenRect& rect = fit.place.rect;
    // A 2560 x 1440 window at 100,50 on a 1920 x 1080 display at 0,0 is shown but too large, so it
    // becomes 1920 x 1080 at 0,0.
    const bool too_wide = rect.width > display.width, too_tall = rect.height > display.height;
    rect.width = std::min(rect.width, display.width);
    rect.height = std::min(rect.height, display.height);
    // A window moved or shrunk lies wholly on its display; one the player left half off it stays.
    if (!shown || too_wide) rect.x = std::clamp(wanted.x, display.x, display.x + display.width - rect.width);
    if (!shown || too_tall)
        rect.y = std::clamp(wanted.y, display.y, display.y + display.height - rect.height);
    const TScreenRect now = placed(fit.place, display);
    const std::string where =
        "; it opens " + describe(now) + " on display " + std::to_string(fit.place.display);
    if (!shown)
        fit.note = "no display shows the window of " + describe(wanted) + " in Quadrelon.ini" + where;
    else if (now.width != wanted.width || now.height != wanted.height)
        fit.note =
            "the window of " + describe(wanted) + " in Quadrelon.ini is larger than its display" + where;
    return fit;
}

TScreenRect first_window_size(const TScreenRect& display) {
    // Steps of 4 x 3 pixels keep the shape exact.
    const int64_t steps = std::max<int64_t>(
        80, std::min(int64_t{display.width} * 8 / 10 / 4, int64_t{display.height} * 8 / 10 / 3));
    // For 1920 x 1080, 1536 / 4 = 384 and 864 / 3 = 288 steps, so the window is 1152 x 864.
    return {0, 0, int32_t(steps * 4), int32_t(steps * 3)};
}
