/*
 * Reads the GL frame into a top-first RGB picture and writes such pictures as 8-bit RGB PNG files
 * with libpng. read_frame_picture turns GL's bottom-up rows over. write_png checks the picture's
 * size, opens the file and passes it to write_png_stream, which sets up libpng with setjmp
 * recovery. On any failure write_png deletes the file and keeps the failing errno.
 */
#include "render/png_writer.h"

#include <GL/gl.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <png.h>

TRgbPicture read_frame_picture(int32_t width, int32_t height) {
    TRgbPicture picture{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 3)};
    std::vector<uint8_t> bottom_up(picture.pixels.size());
    // Pack alignment 1 keeps rows tightly packed: at the default of 4, a 5-pixel row of 15 bytes
    // would be padded to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottom_up.data());
    const size_t row = size_t(width) * 3;
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(&picture.pixels[size_t(y) * row], &bottom_up[size_t(height - 1 - y) * row], row);
    return picture;
}

namespace {

// libpng reports errors by longjmp; everything it touches lives in this frame only.
bool write_png_stream(std::FILE* file, const TRgbPicture& picture) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error longjmps back to this branch, which frees both structures and reports
    // failure.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t row = size_t(picture.width) * 3;
    for (int32_t y = 0; y < picture.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&picture.pixels[size_t(y) * row]));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool write_png(const std::string& path, const TRgbPicture& picture, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != size_t(picture.width) * size_t(picture.height) * 3) {
        error = "the picture is empty";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create '" + path + "': " + std::strerror(errno);
        return false;
    }
    const bool written = write_png_stream(file, picture);
    // The file is closed even after a failed write; a failed close also counts, since buffered
    // bytes are flushed there.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        const int reason = errno; // of the write or the close that failed, as the caller may tell
        error = "cannot write '" + path + "': " + std::strerror(reason);
        std::remove(path.c_str());
        // The errno is saved before remove, which may change it, and set back afterwards.
        errno = reason;
        return false;
    }
    return true;
}
