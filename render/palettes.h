// The colours that carry meaning, by the palette chosen in Quadrelon.ini: the design's, or one made
// for red-green or blue-yellow colour vision, or high contrast. The design's layer colours are the
// game's own (drawn at random each game); the others are fixed tables, repeated up the well.
#pragma once

#include "config/ini_settings.h"
#include "core/game_state.h"

#include <array>
#include <cstdint>
#include <vector>

using TRgba = std::array<float, 4>;

struct TColourPaletteTable {
    // Layer colours from the floor up, repeated; a piece colour c takes entry c. Empty: the game's.
    std::vector<TColour> layers;
    TRgba hole_core, hole_rim;                 // the x-ray's mark of a buried hole
    TRgba fill_slot_one_short, fill_one_short; // the layer fill's highlight: one cube clears the layer
    TRgba shadow;
    // The walls' share of the light colour: where nothing is in line with them, and where something is.
    double wall_light = 0.8, wall_in_line = 0.3;
    // Texts: lifted toward white by this share, and drawn at least this opaque.
    float text_lift = 0, text_alpha_floor = 0;
    // Veils and bands behind texts: their colour times dim, at least this opaque.
    float veil_dim = 1, veil_alpha_floor = 0;
    // Without hue: the selected menu item bright with a bar beside it, the others times item_dim;
    // red-leaning scroll lines (every other best-players row) times row_dim.
    bool item_marker = false;
    TRgba selected_item{};
    float item_dim = 1, row_dim = 1;
};

const TColourPaletteTable& palette_table(int32_t palette);
// The table of the palette this run uses (ini_settings.colour_palette).
const TColourPaletteTable& shown_palette();

// The entry a block of palette index p shows (its layer with level colouring, else its colour).
TPaletteEntry shown_palette_entry(int32_t p);
TRgba shown_text_colour(const TRgba& designed);
TRgba shown_veil_colour(const TRgba& designed);
