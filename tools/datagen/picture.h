// A picture being painted: floating-point RGBA, row 0 at the top, and the few painting tools
// the textures need (tileable noise, soft shapes). Everything is a pure function of its inputs,
// so the same build gives the same bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using TColourF = std::array<float, 4>; // red, green, blue, alpha in 0..1

struct TPicture {
    int32_t width = 0, height = 0;
    std::vector<TColourF> pixels;

    TPicture(int32_t width, int32_t height, TColourF fill = {0, 0, 0, 1});
    TColourF& at(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const TColourF& at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

float clamp01(float value);
float smoothstep(float edge0, float edge1, float value);
float mix(float a, float b, float t);
TColourF mix(const TColourF& a, const TColourF& b, float t);
TColourF grey(float level, float alpha = 1);

// A repeatable hash of integers into [0, 1).
float hash01(int32_t x, int32_t y, int32_t seed);
// Smooth value noise in [0, 1) that repeats every `period` lattice cells in x and y.
float tile_noise(float x, float y, int32_t period, int32_t seed);
// Several octaves of tile_noise; x and y in lattice cells of the first octave.
float tile_fbm(float x, float y, int32_t period, int32_t octaves, int32_t seed);

// TGA type 2 (uncompressed) or 10 (run-length encoded), 24 or 32 bits, bottom row first.
std::vector<uint8_t> encode_tga(const TPicture& picture, int32_t type, int32_t bits);
// 8-bit RGBA PNG, top row first.
std::vector<uint8_t> encode_png(const TPicture& picture);
