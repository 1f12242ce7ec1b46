// Pictures out: the frame in the GL read buffer, and 8-bit RGB PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Rows top first, 3 bytes a pixel, as a PNG stores them.
struct TRgbPicture {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// Reads the lower-left width x height pixels of the current read buffer.
TRgbPicture read_frame_picture(int32_t width, int32_t height);
// Writes the picture as a PNG file; false with the reason in error, and no file left behind.
bool write_png(const std::string& path, const TRgbPicture& picture, std::string& error);
