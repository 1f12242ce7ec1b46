// The bitmap font and the texts, menu and scrolling page drawn with it on the 800 x 480 overlay.
#pragma once

#include "frontend/mouse.h"

#include <cstdint>
#include <string>

enum TTextAlign : int32_t { align_left = 0, align_centre = 1, align_right = 2 };

// One glyph of the font sheet as a 2 size square centred on (x, y); the caller sets the colour.
void draw_glyph(int32_t glyph, double x, double y, double size);
// (x, y) is the centre of the first character cell once the alignment has moved it.
void draw_text(const std::string& text, int32_t align, double x, double y, double size);
// Inside glBegin(GL_QUADS) with the font bound: the text centred at (x, z) lying on the level
// plane at height, its lines running along x.
void text_quads_lying(const std::string& text, double x, double height, double z, double size);
// The open menu where the text size places it in the extent, the selected item pulsing pink.
void draw_menu(const TScreenExtent& extent);
// The visible lines of the title screen's scrolling page, faded at the top and bottom of the band:
// right of left, under top and over bottom (overlay units), as large as that room allows.
void draw_scroller(double left, double top, double bottom);
// The same with larger text, grown as far as the room right of left allows.
void draw_scaled_scroller(const TScreenExtent& extent, double left);
