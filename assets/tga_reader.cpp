/*
 * Reads a TGA picture of 24 or 32 bits, type 2 (uncompressed) or type 10 (run-length), into a
 * TTgaImage with red first. read_tga opens the file at its end to learn its size. decode then
 * reads the 18-byte header and refuses sizes that max_texture_bytes or the rest of the file cannot
 * hold before taking memory. It skips any ID field and colour map and passes on to one of the two
 * decoders. Every failure empties the image and shows one message box: the failure's caption and
 * text with a help line, or for a file that will not open the texture message with the path.
 */
#include "assets/tga_reader.h"

#include "base/cp1250.h"
#include "base/fatal_messages.h"
#include "base/message_box.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <utility>

namespace {

constexpr int32_t type_uncompressed = 2;
constexpr int32_t type_run_length = 10;
constexpr int64_t pixels_per_run_packet = 128;
const char* const not_a_picture = "it is not a picture the game reads (TGA, type 2 or 10, 24 or 32 bits)";

struct TTgaFailure {
    std::string caption;
    std::string text;
};

std::optional<TTgaFailure> fail(std::string text) {
    return TTgaFailure{Fatal::texture.caption, std::move(text)};
}

bool read_exactly(std::istream& file, uint8_t* into, int64_t count) {
    file.read(reinterpret_cast<char*>(into), count);
    return file.gcount() == count;
}

int32_t le16(const uint8_t* p) {
    // Little-endian: bytes 0x20, 0x01 give 288.
    return p[0] | (p[1] << 8);
}

// The file stores blue, green, red (, alpha); the game wants red first.
void store_pixel(uint8_t* to, const uint8_t* from, int32_t bytes_per_pixel) {
    to[0] = from[2];
    to[1] = from[1];
    to[2] = from[0];
    if (bytes_per_pixel == 4) to[3] = from[3];
}

// How many pixels the bytes left in the file could possibly describe, so a lying header costs nothing.
int64_t pixel_capacity(int32_t type, int64_t bytes_left, int32_t bytes_per_pixel) {
    if (bytes_left <= 0) return 0;
    if (type == type_uncompressed) return bytes_left / bytes_per_pixel;
    // Each packet costs at least 1 + bytes_per_pixel bytes and gives at most 128 pixels; the
    // division rounds up. Example: 8 bytes left at 3 bytes per pixel give 2 packets, 256 pixels.
    int64_t packets = (bytes_left + bytes_per_pixel) / (1 + bytes_per_pixel);
    return packets * pixels_per_run_packet;
}

std::optional<TTgaFailure> decode_uncompressed(std::istream& file, TTgaImage& image,
                                               int32_t bytes_per_pixel) {
    if (!read_exactly(file, image.data.data(), static_cast<int64_t>(image.data.size())))
        return fail("Could not read image data");
    // Swaps blue and red in place; alpha stays where it is.
    for (size_t at = 0; at < image.data.size(); at += bytes_per_pixel)
        std::swap(image.data[at], image.data[at + 2]);
    return std::nullopt;
}

// The pixel memory grows packet by packet (within what was reserved); a file that ends early
// fails with the message of the place where its data ends.
std::optional<TTgaFailure> decode_run_length(std::istream& file, TTgaImage& image, int32_t bytes_per_pixel) {
    const int64_t total = static_cast<int64_t>(image.width) * image.height;
    // Large enough for a raw packet of 128 pixels at 4 bytes each.
    std::array<uint8_t, 128 * 4> packet{};
    int64_t written = 0;
    while (written < total) {
        uint8_t header = 0;
        if (!read_exactly(file, &header, 1)) return fail("Could not read RLE header");
        const bool run = header >= 128;
        // Header 128 gives a run of 1 and 255 a run of 128; header 0 gives 1 raw pixel and 127
        // gives 128.
        const int64_t count = run ? header - 127 : header + 1;
        // A packet may not run past the picture.
        if (written + count > total) return fail("Too many pixels read");
        // Stays within the reserved capacity, so the pixel memory does not move while it grows.
        image.data.resize((written + count) * bytes_per_pixel);
        uint8_t* to = image.data.data() + written * bytes_per_pixel;
        if (run) {
            if (!read_exactly(file, packet.data(), bytes_per_pixel)) return fail("Could not read from file");
            for (int64_t i = 0; i < count; ++i)
                store_pixel(to + i * bytes_per_pixel, packet.data(), bytes_per_pixel);
        } else {
            if (!read_exactly(file, packet.data(), count * bytes_per_pixel))
                return fail("Could not read image data");
            for (int64_t i = 0; i < count; ++i)
                store_pixel(to + i * bytes_per_pixel, packet.data() + i * bytes_per_pixel, bytes_per_pixel);
        }
        written += count;
    }
    return std::nullopt;
}

std::optional<TTgaFailure> decode(std::istream& file, int64_t file_size, TTgaImage& image) {
    std::array<uint8_t, 18> header{};
    // The first 12 bytes are read before the type check, so a wrong type gets its own caption and
    // the number found.
    if (!read_exactly(file, header.data(), 12)) return fail("Could not read file header");
    const int32_t type = header[2];
    if (type != type_uncompressed && type != type_run_length)
        return TTgaFailure{"Invalid Image", "TGA file be type 2 or type 10\r\nJest=" + std::to_string(type)};
    if (!read_exactly(file, header.data() + 12, 6)) return fail("Could not read info header");

    image.image_type = type;
    image.width = le16(&header[12]);
    image.height = le16(&header[14]);
    image.bits_per_pixel = header[16];
    if (image.width == 0 || image.height == 0 || (image.bits_per_pixel != 24 && image.bits_per_pixel != 32))
        return fail("Invalid texture information");
    image.format = image.bits_per_pixel == 32 ? TPixelFormat::rgba : TPixelFormat::rgb;
    const int32_t bytes_per_pixel = image.bits_per_pixel / 8;

    // An ID field or a colour map before the pixels is skipped rather than read as pixels.
    const int64_t id_length = header[0];
    // Bytes 5-6 hold the colour map length and byte 7 its entry size in bits: 256 entries of 24
    // bits take 768 bytes.
    const int64_t colour_map_bytes = header[1] != 0 ? le16(&header[5]) * ((header[7] + 7) / 8) : 0;
    const int64_t pixel_start = 18 + id_length + colour_map_bytes;
    const int64_t pixels = static_cast<int64_t>(image.width) * image.height;
    // A header claiming a huge picture, or more pixels than the rest of the file can hold, is
    // refused before any pixel memory is taken.
    if (pixels * bytes_per_pixel > max_texture_bytes ||
        pixel_capacity(type, file_size - pixel_start, bytes_per_pixel) < pixels)
        return fail("Invalid texture information");
    file.seekg(pixel_start);

    try {
        // A type 2 picture gets its full size now for one read; a type 10 picture only reserves
        // it.
        if (type == type_uncompressed)
            image.data.resize(pixels * bytes_per_pixel);
        else
            image.data.reserve(pixels * bytes_per_pixel);
    } catch (const std::bad_alloc&) {
        return fail("Could not allocate memory for image");
    }
    return type == type_uncompressed ? decode_uncompressed(file, image, bytes_per_pixel)
                                     : decode_run_length(file, image, bytes_per_pixel);
}

} // namespace

bool read_tga(TTgaImage& image, const std::string& path) {
    image = {};
    std::error_code ignored;
    std::ifstream file;
    // A folder is not opened; its message uses EISDIR in place of errno.
    const bool folder = std::filesystem::is_directory(path, ignored);
    // Opening at the end lets tellg give the file size, which decode needs for its capacity check.
    if (!folder) file.open(path, std::ios::binary | std::ios::ate);
    if (!file.is_open()) {
        const std::string help = unreadable_file_help(path, folder ? EISDIR : errno, reinstall_remedy);
        show_message_box(Fatal::texture.caption,
                         with_help_line(Fatal::texture.text + utf8_to_cp1250_for_display(path), help));
        return false;
    }
    const int64_t file_size = file.tellg();
    file.seekg(0);
    std::optional<TTgaFailure> failure = decode(file, file_size, image);
    if (!failure) return true;
    // A failed decode can leave part of the pixels, so the image is emptied before the message.
    image = {};
    const std::string help = damaged_file_help(path, not_a_picture, reinstall_remedy);
    show_message_box(failure->caption, with_help_line(failure->text, help));
    return false;
}
