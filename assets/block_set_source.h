// The readable text form of a block set and its compilation into a .zkloc file.
//
// A piece starts with a line "piece NAME", then "weight N", then pictures of its cubes as seen
// from the front of the well: '#' a cube, '.' no cube, '@' the cube the piece turns about, '+'
// an empty place to turn about. Within a picture the top line is the highest layer (y) and the
// characters run along the width (x); a blank line starts the next picture one step further into
// the depth (z), the first picture being the front. Lines starting with "//" are comments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TSourcePiece {
    std::string name;
    int32_t line = 0; // where the piece starts in the source
    int32_t size_x = 0, size_y = 0, size_z = 0;
    int32_t pivot_x = 0, pivot_y = 0, pivot_z = 0;
    int32_t weight = 0;
    std::vector<uint8_t> cubes; // 0 or 1, z outermost, then y, x innermost (the file's order)
};

struct TBlockSetSource {
    std::vector<TSourcePiece> pieces;
    std::string error; // empty when the source is sound; otherwise "line N: why"
};

constexpr int32_t max_piece_extent = 15; // no well is wider or deeper
constexpr int32_t max_piece_weight = 1000;

TBlockSetSource parse_block_set_source(std::string_view text);
// The .zkloc bytes: piece count, then per piece sizes, pivot, weight and the cube bytes.
std::vector<uint8_t> encode_block_set(const std::vector<TSourcePiece>& pieces);
