// The bitmap font and the texts, menu and scrolling page drawn with it on the 800 x 480 overlay.
#pragma once

#include <cstdint>
#include <string>

enum TTextAlign : int32_t { align_left = 0, align_centre = 1, align_right = 2 };

void draw_glyph(int32_t glyph, double x, double y, double size);
void draw_text(const std::string& text, int32_t align, double x, double y, double size);
void draw_menu();
void draw_scroller();
