// Reader of the game's TGA pictures: uncompressed (type 2) and run-length-encoded (type 10)
// true colour, 24 or 32 bits. No GL here, so tests and tools read pictures without a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class TPixelFormat { rgb, rgba };

struct TTgaImage {
    std::vector<uint8_t> data; // red, green, blue (, alpha) per pixel, rows in the file's order
    int32_t bits_per_pixel = 0;
    int32_t width = 0, height = 0;
    TPixelFormat format = TPixelFormat::rgb;
    int32_t image_type = 0; // 2 or 10, as the file said
};

// A picture needing more pixel memory than this is refused before anything is allocated: a
// 4096 x 2048 picture with alpha, far beyond the game's own, with room for the rest of the game.
constexpr int64_t max_texture_bytes = 32ll * 1024 * 1024;

// True with the image filled; otherwise false after the failure's message box (image emptied).
bool read_tga(TTgaImage& image, const std::string& path);
