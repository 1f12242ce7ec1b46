// Which of the display's modes full-screen play uses for the mode of the settings. Plain logic
// over a list, so it is tested without a display.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct TDisplayModeOffer {
    int32_t width = 0, height = 0, bits_per_pixel = 0;
    int32_t refresh_rate = 0; // Hz; 0: the display does not say
};

// The index of the mode to use: the wanted one exactly; else the same size and colour depth at the
// nearest known refresh rate (of two as near, the higher); else that size and depth with an
// unknown rate; nothing when the display has no mode of that size and depth.
std::optional<size_t> choose_display_mode(const std::vector<TDisplayModeOffer>& offered,
                                          const TDisplayModeOffer& wanted);
