// The block colours: one palette entry per layer (and one more), each a base colour with its
// bright and soft shades.
#pragma once

#include "core/game_state.h"

TPaletteEntry palette_entry(const TColour& base);
// count entries, each well apart from every earlier one and from the one before it.
std::vector<TPaletteEntry> make_palette(int32_t count);
// A new colour for the top layer after a layer is removed: not too dark and not close to
// `below` (the base of the layer under it).
TColour draw_top_layer_colour(const TColour& below);
