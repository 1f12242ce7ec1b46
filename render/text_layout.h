// The arithmetic of the bitmap font, without GL: which glyph a byte shows, where each character
// of a text goes, and how the scrolling page fades at its edges.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t no_glyph = -1;

// The glyph (0..63) of a Windows-1250 byte; lower-case letters share the capitals' glyphs.
int32_t glyph_of(uint8_t byte);

// Centre x of the first character cell of a text of byte_count bytes drawn with this alignment
// (0 left, 1 centre, 2 right). Line breaks count too, so only single lines align exactly.
double text_start_x(int32_t align, double x, double size, size_t byte_count);

// visit(glyph, x, y) for every byte of the text that has a glyph, at the centre of its cell. The pen
// moves 2 size per byte; a carriage return starts the next line 2 size lower at the first x; a line
// feed neither draws nor moves.
template <typename TVisit>
void for_each_glyph_place(const std::string& text, int32_t align, double x, double y, double size,
                          TVisit visit) {
    const double first_x = text_start_x(align, x, size, text.size());
    double pen_x = first_x, pen_y = y;
    for (const char c : text) {
        const uint8_t byte = static_cast<uint8_t>(c);
        const int32_t glyph = glyph_of(byte);
        if (glyph != no_glyph) visit(glyph, pen_x, pen_y);
        if (byte != 10) pen_x += 2 * size;
        if (byte == 13) {
            pen_x = first_x;
            pen_y -= 2 * size;
        }
    }
}

// Alpha of a scrolling page line at height y inside the band: fading in over the lowest 60 units
// and out over the highest 60.
double scroll_line_alpha(double y, int32_t scroll_top, int32_t scroll_bottom);
