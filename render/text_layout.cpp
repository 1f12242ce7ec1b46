/*
 * Maps each byte to a glyph index through a 256-entry table built at compile time, and does the
 * arithmetic that places text and fades the scrolling page. for_each_glyph_place in the header
 * combines glyph_of and text_start_x to position every character of a text.
 */
#include "render/text_layout.h"

#include <array>

namespace {

constexpr int32_t first_letter_glyph = 10;

// Punctuation and Polish letters, as pairs of byte and glyph.
constexpr std::array<std::array<uint8_t, 2>, 37> other_glyphs = {{
    {46, 36},  {58, 37},  {44, 38},  {63, 39},  {33, 40},  {165, 41}, {185, 41}, {198, 42},
    {230, 42}, {202, 43}, {234, 43}, {163, 44}, {179, 44}, {209, 45}, {241, 45}, {211, 46},
    {243, 46}, {140, 47}, {156, 47}, {143, 48}, {159, 48}, {175, 49}, {191, 49}, {45, 50},
    {47, 51},  {64, 52},  {43, 53},  {61, 54},  {40, 55},  {41, 56},  {91, 57},  {93, 58},
    {92, 59},  {39, 60},  {59, 61},  {96, 62},  {95, 63},
}};

// Every byte starts as no_glyph, so a byte that is not listed draws nothing. The pairs are written
// last, so they override a digit or letter entry for the same byte.
constexpr std::array<int8_t, 256> make_glyph_table() {
    std::array<int8_t, 256> table{};
    for (int8_t& glyph : table)
        glyph = no_glyph;
    for (int32_t d = 0; d <= 9; ++d)
        table['0' + d] = static_cast<int8_t>(d);
    for (int32_t l = 0; l < 26; ++l) {
        table['A' + l] = static_cast<int8_t>(first_letter_glyph + l);
        table['a' + l] = static_cast<int8_t>(first_letter_glyph + l);
    }
    for (const auto& [byte, glyph] : other_glyphs)
        table[byte] = static_cast<int8_t>(glyph);
    return table;
}

constexpr std::array<int8_t, 256> glyph_table = make_glyph_table();

constexpr int32_t scroll_fade = 60;

} // namespace

int32_t glyph_of(uint8_t byte) {
    return glyph_table[byte];
}

double text_start_x(int32_t align, double x, double size, size_t byte_count) {
    // Each cell is 2 size wide. For 5 bytes there are 4 cells after the first: centring starts at
    // x - 4 size and right alignment at x - 8 size. An empty text moves nothing, and byte_count -
    // 1 never wraps.
    const double cells_after_first = byte_count > 0 ? static_cast<double>(byte_count - 1) : 0.0;
    if (align == 1) return x - size * cells_after_first;
    if (align == 2) return x - 2 * size * cells_after_first;
    return x;
}

double scroll_line_alpha(double y, int32_t scroll_top, int32_t scroll_bottom) {
    // The bottom test comes first, so in a band narrower than 120 it wins. With scroll_bottom 0
    // and y 30, the result is 1 - 30/60 = 0.5.
    if (y < scroll_bottom + scroll_fade) return 1 - ((scroll_bottom + scroll_fade) - y) / scroll_fade;
    if (y > scroll_top - scroll_fade) return 1 - (y - (scroll_top - scroll_fade)) / scroll_fade;
    return 1.0;
}
