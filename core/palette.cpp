/*
 * Draws the level colours. make_palette keeps drawing until count colours pass acceptable, with no
 * cap on attempts, and palette_entry derives a brighter and a softer shade from each base colour.
 */
#include "core/palette.h"

#include "base/random.h"

#include <algorithm>
#include <cmath>

namespace {

TColour draw_colour() {
    TColour colour;
    for (double& component : colour)
        component = 0.2 + 0.8 * random_real();
    return colour;
}

bool all_within(const TColour& a, const TColour& b, double distance) {
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) >= distance) return false;
    return true;
}

bool too_dark(const TColour& colour) {
    return std::all_of(colour.begin(), colour.end(), [](double component) { return component < 0.3; });
}

// A draw is refused when it lies within 0.2 of any earlier base in all three components, when
// every component is below 0.3, or when it lies within 0.4 of the last base in all three.
bool acceptable(const std::vector<TPaletteEntry>& earlier, const TColour& colour) {
    for (const TPaletteEntry& entry : earlier)
        if (all_within(entry.base, colour, 0.2)) return false;
    if (too_dark(colour)) return false;
    return earlier.empty() || !all_within(earlier.back().base, colour, 0.4);
}

} // namespace

TPaletteEntry palette_entry(const TColour& base) {
    TPaletteEntry entry;
    entry.base = base;
    for (size_t i = 0; i < base.size(); ++i) {
        // For example, a base component of 0.3 gives a bright component of 1.0 and a soft one of
        // 0.78.
        entry.bright[i] = std::min(1.0, (base[i] + 0.2) * 2);
        entry.soft[i] = std::min(1.0, (base[i] + 0.3) * 1.3);
    }
    return entry;
}

std::vector<TPaletteEntry> make_palette(int32_t count) {
    std::vector<TPaletteEntry> palette;
    while (static_cast<int32_t>(palette.size()) < count) {
        const TColour colour = draw_colour();
        if (acceptable(palette, colour)) palette.push_back(palette_entry(colour));
    }
    return palette;
}

TColour draw_top_layer_colour(const TColour& below) {
    TColour colour;
    do
        colour = draw_colour();
    while (all_within(colour, below, 0.4) || too_dark(colour));
    return colour;
}
