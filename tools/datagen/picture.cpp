/*
 * Shared painting helpers and the two file encoders. Pictures hold float colours that the encoders
 * clamp to 0..1 and round to bytes. hash01, tile_noise and tile_fbm give repeatable noise that
 * wraps at a whole period, so a texture sampled over one period tiles. encode_tga writes 24- or
 * 32-bit TGA, raw or run-length encoded per row, bottom row first; encode_png hands top-first
 * 8-bit RGBA rows to libpng, collecting its output in a vector.
 */
#include "tools/datagen/picture.h"

#include <algorithm>
#include <cmath>
#include <png.h>

TPicture::TPicture(int32_t width, int32_t height, TColourF fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Eases a clamped 0..1 position by 3t² - 2t³: halfway gives 0.5, a quarter of the way 0.15625.
float smoothstep(float edge0, float edge1, float value) {
    float t = clamp01((value - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

TColourF mix(const TColourF& a, const TColourF& b, float t) {
    return {mix(a[0], b[0], t), mix(a[1], b[1], t), mix(a[2], b[2], t), mix(a[3], b[3], t)};
}

TColourF grey(float level, float alpha) {
    return {level, level, level, alpha};
}

// The top 24 bits of the mixed value over 2^24 give a number in [0, 1) set by x, y and seed alone.
float hash01(int32_t x, int32_t y, int32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 static_cast<uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float tile_noise(float x, float y, int32_t period, int32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const float tx = smoothstep(0, 1, x - fx), ty = smoothstep(0, 1, y - fy);
    auto corner = [&](int32_t dx, int32_t dy) {
        int32_t cx = (static_cast<int32_t>(fx) + dx) % period, cy = (static_cast<int32_t>(fy) + dy) % period;
        // % keeps a negative left side's sign, so -1 with period 4 gives -1, moved to 3; this wrap
        // makes x and x + period agree.
        return hash01(cx < 0 ? cx + period : cx, cy < 0 ? cy + period : cy, seed);
    };
    return mix(mix(corner(0, 0), corner(1, 0), tx), mix(corner(0, 1), corner(1, 1), tx), ty);
}

// Each octave doubles frequency and period, keeping the wrap, at half the weight under its own
// seed; dividing by the summed weights keeps 0..1, e.g. two octaves weigh 0.5 + 0.25 = 0.75.
float tile_fbm(float x, float y, int32_t period, int32_t octaves, int32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int32_t octave = 0; octave < octaves; ++octave) {
        sum += weight * tile_noise(x, y, period, seed + octave * 101);
        total += weight;
        x *= 2;
        y *= 2;
        period *= 2;
        weight *= 0.5f;
    }
    return sum / total;
}

namespace {

uint8_t to_byte(float value) {
    return static_cast<uint8_t>(std::lround(clamp01(value) * 255.0f));
}

// Blue, green, red (, alpha) of the pixels of one row.
std::vector<std::vector<uint8_t>> file_pixels(const TPicture& picture, int32_t y, int32_t bytes_per_pixel) {
    std::vector<std::vector<uint8_t>> row;
    for (int32_t x = 0; x < picture.width; ++x) {
        const TColourF& c = picture.at(x, y);
        std::vector<uint8_t> pixel = {to_byte(c[2]), to_byte(c[1]), to_byte(c[0])};
        if (bytes_per_pixel == 4) pixel.push_back(to_byte(c[3]));
        row.push_back(pixel);
    }
    return row;
}

// Run packets for repeats, raw packets between them; packets never cross a row.
void append_run_length_row(std::vector<uint8_t>& out, const std::vector<std::vector<uint8_t>>& row) {
    size_t at = 0;
    while (at < row.size()) {
        size_t run = 1;
        while (at + run < row.size() && run < 128 && row[at + run] == row[at])
            ++run;
        if (run >= 2) {
            // The top bit marks a run and the low seven bits hold the count less one: 127 + run is
            // 128 + (run - 1), 130 for three.
            out.push_back(static_cast<uint8_t>(127 + run));
            out.insert(out.end(), row[at].begin(), row[at].end());
            at += run;
            continue;
        }
        size_t raw = 1;
        // A raw packet stops before a pixel equal to the next, which then starts a run. Example: A
        // A A B C C gives a run of three A (header 130), raw B (header 0) and a run of two C
        // (header 129).
        while (at + raw < row.size() && raw < 128 &&
               !(at + raw + 1 < row.size() && row[at + raw] == row[at + raw + 1]))
            ++raw;
        out.push_back(static_cast<uint8_t>(raw - 1));
        for (size_t i = 0; i < raw; ++i)
            out.insert(out.end(), row[at + i].begin(), row[at + i].end());
        at += raw;
    }
}

} // namespace

std::vector<uint8_t> encode_tga(const TPicture& picture, int32_t type, int32_t bits) {
    // The 18-byte header: no ID or colour map, image type at byte 2, width and height
    // little-endian at bytes 12 to 15, then bits per pixel and a descriptor giving 32-bit pictures
    // 8 alpha bits.
    std::vector<uint8_t> out = {0,
                                0,
                                static_cast<uint8_t>(type),
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                static_cast<uint8_t>(picture.width & 0xFF),
                                static_cast<uint8_t>(picture.width >> 8),
                                static_cast<uint8_t>(picture.height & 0xFF),
                                static_cast<uint8_t>(picture.height >> 8),
                                static_cast<uint8_t>(bits),
                                static_cast<uint8_t>(bits == 32 ? 8 : 0)};
    // The descriptor leaves the origin at the bottom left, so the last row is written first.
    for (int32_t y = picture.height - 1; y >= 0; --y) {
        std::vector<std::vector<uint8_t>> row = file_pixels(picture, y, bits / 8);
        if (type == 10)
            append_run_length_row(out, row);
        else
            for (const std::vector<uint8_t>& pixel : row)
                out.insert(out.end(), pixel.begin(), pixel.end());
    }
    return out;
}

namespace {

void append_png_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

} // namespace

// libpng reports errors by longjmp; nothing here needs unwinding, and an error gives no bytes.
std::vector<uint8_t> encode_png(const TPicture& picture) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> row(static_cast<size_t>(picture.width) * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp returns again, non-zero, when libpng longjmps here on an error; that and a failed
    // setup both free the structures and yield no bytes.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, append_png_bytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x)
            for (int32_t k = 0; k < 4; ++k)
                row[static_cast<size_t>(x) * 4 + k] = to_byte(picture.at(x, y)[k]);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}
