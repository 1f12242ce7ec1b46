#include "render/palettes.h"

#include "core/palette.h"

#include <algorithm>

namespace {

// The layer tables keep every two layers up to three apart, and the marks from every layer, far
// apart (CIEDE2000) under a simulation of the colour vision each is made for; the palette test
// measures them. Their layers are measured as drawn too: four colours, no channel over 0.8, for
// the lit layer bar and cube faces show no more and brighter ones look alike.
const std::array<TColourPaletteTable, 4> tables = {{
    {.layers = {},
     .hole_core = {0.08f, 0, 0, 0.75f},
     .hole_rim = {1, 0.25f, 0.1f, 1},
     .fill_slot_one_short = {1, 0.85f, 0.2f, 0.45f},
     .fill_one_short = {1, 0.95f, 0.4f, 1},
     .shadow = {0, 0, 0, 0.4f}},
    // Red-green: blue against yellow and light against dark, which protan and deutan eyes keep.
    {.layers = {{0.59, 0.29, 0.76}, {0.48, 0.41, 0.41}, {0.62, 0.76, 0.74}, {0.66, 0.48, 0}},
     .hole_core = {0.13f, 0, 0.27f, 0.75f},
     .hole_rim = {0.13f, 0, 0.27f, 1},
     .fill_slot_one_short = {1, 1, 0.05f, 0.45f},
     .fill_one_short = {1, 1, 0.05f, 1},
     .shadow = {0, 0, 0, 0.5f},
     .item_marker = true,
     .selected_item = {1, 1, 1, 1},
     .item_dim = 0.7f,
     .row_dim = 0.6f},
    // Blue-yellow: red against green-cyan and light against dark, which tritan eyes keep.
    {.layers = {{0.49, 0.18, 0.09}, {0.57, 0.47, 0.67}, {0.27, 0.46, 0}, {0.35, 0.76, 0.73}},
     .hole_core = {0.13f, 0, 0.32f, 0.75f},
     .hole_rim = {0.13f, 0, 0.32f, 1},
     .fill_slot_one_short = {0.94f, 0.99f, 0.15f, 0.45f},
     .fill_one_short = {0.94f, 0.99f, 0.15f, 1},
     .shadow = {0, 0, 0, 0.5f},
     .item_marker = true,
     .selected_item = {1, 1, 1, 1},
     .item_dim = 0.7f,
     .row_dim = 0.6f},
    // High contrast: four layer colours apart under every simulation, walls dark enough that each
    // stands 3:1 off them, light opaque texts on dark veils.
    {.layers = {{0.74, 0.47, 0.08}, {0.45, 0.44, 0.42}, {0.13, 0.77, 0.79}, {0.36, 0.42, 0.8}},
     .hole_core = {0.18f, 0.03f, 0.35f, 0.9f},
     .hole_rim = {0.18f, 0.03f, 0.35f, 1},
     .fill_slot_one_short = {0.91f, 0.99f, 0.35f, 0.6f},
     .fill_one_short = {0.91f, 0.99f, 0.35f, 1},
     .shadow = {0, 0, 0, 0.7f},
     .wall_light = 0.2,
     .wall_in_line = 0.08,
     .text_lift = 0.75f,
     .text_alpha_floor = 1,
     .veil_dim = 0.1f,
     .veil_alpha_floor = 0.92f,
     .item_marker = true,
     .selected_item = {1, 1, 1, 1},
     .item_dim = 0.92f,
     .row_dim = 0.9f},
}};

float lifted(float component, float lift) {
    return component + (1 - component) * lift;
}

} // namespace

const TColourPaletteTable& palette_table(int32_t palette) {
    return tables[size_t(std::clamp(palette, int32_t(palette_design), int32_t(palette_high_contrast)))];
}

const TColourPaletteTable& shown_palette() {
    return palette_table(ini_settings.colour_palette);
}

TPaletteEntry shown_palette_entry(int32_t p) {
    const std::vector<TColour>& layers = shown_palette().layers;
    if (layers.empty()) return game.level_look.palette[p];
    return palette_entry(layers[size_t(p) % layers.size()]);
}

TRgba shown_text_colour(const TRgba& designed) {
    const TColourPaletteTable& t = shown_palette();
    return {lifted(designed[0], t.text_lift), lifted(designed[1], t.text_lift),
            lifted(designed[2], t.text_lift), std::max(designed[3], t.text_alpha_floor)};
}

TRgba shown_veil_colour(const TRgba& designed) {
    const TColourPaletteTable& t = shown_palette();
    return {designed[0] * t.veil_dim, designed[1] * t.veil_dim, designed[2] * t.veil_dim,
            std::max(designed[3], t.veil_alpha_floor)};
}
