/*
 * Tests read_tga on files written to a scratch folder. tga builds an 18-byte header from a
 * TTgaHeader and appends the payload. The fixture writes the result to t.tga and reads it into
 * image. Failures are checked through the message boxes the test world records. Uncompressed type
 * 2 and run-length type 10 files at 24 and 32 bits must load, and each listed bad file must fail
 * with exactly one box.
 */
#include "assets/tga_reader.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

struct TTgaHeader {
    // The defaults give a valid uncompressed 2 × 2, 24-bit image, and each test changes only what
    // it needs.
    uint8_t type = 2;
    uint16_t width = 2, height = 2;
    uint8_t bits = 24;
    uint8_t id_length = 0;
    uint8_t descriptor = 0;
};

std::vector<uint8_t> tga(const TTgaHeader& h, const std::vector<uint8_t>& payload) {
    // The header holds id length, colour-map type and image type, then nine zero bytes of colour
    // map and origin. After that come little-endian width and height, bits per pixel and the
    // descriptor. Any id field must open the payload.
    std::vector<uint8_t> bytes = {h.id_length,
                                  0,
                                  h.type,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  static_cast<uint8_t>(h.width & 0xFF),
                                  static_cast<uint8_t>(h.width >> 8),
                                  static_cast<uint8_t>(h.height & 0xFF),
                                  static_cast<uint8_t>(h.height >> 8),
                                  h.bits,
                                  h.descriptor};
    bytes.reserve(bytes.size() + payload.size());
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

class TgaReader : public ::testing::Test {
  protected:
    TTestWorld world;
    TScratchDir dir;
    TTgaImage image;

    bool read(const std::vector<uint8_t>& bytes) {
        write_bytes(dir.path / "t.tga", bytes);
        return read_tga(image, (dir.path / "t.tga").string());
    }
    std::vector<uint8_t> pixel(int index, int bytes_per_pixel) const {
        // Pixels are packed with no row padding, so pixel i starts at i × bytes_per_pixel.
        auto start = image.data.begin() + index * bytes_per_pixel;
        return {start, start + bytes_per_pixel};
    }
};

TEST_F(TgaReader, UncompressedPixelsComeRedFirst) {
    ASSERT_TRUE(read(tga({}, {10, 20, 30, 1, 2, 3, 4, 5, 6, 7, 8, 9})));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.bits_per_pixel, 24);
    EXPECT_EQ(image.format, TPixelFormat::rgb);
    EXPECT_EQ(image.image_type, 2);
    // The file stores blue, green, red, so 10, 20, 30 comes back as 30, 20, 10.
    EXPECT_EQ(image.data, (std::vector<uint8_t>{30, 20, 10, 3, 2, 1, 6, 5, 4, 9, 8, 7}));
    EXPECT_TRUE(world.boxes.empty());
}

TEST_F(TgaReader, ThirtyTwoBitsKeepAlpha) {
    ASSERT_TRUE(read(tga({.width = 1, .height = 1, .bits = 32}, {10, 20, 30, 77})));
    EXPECT_EQ(image.format, TPixelFormat::rgba);
    // Alpha stays fourth; only the first three bytes swap.
    EXPECT_EQ(image.data, (std::vector<uint8_t>{30, 20, 10, 77}));
}

TEST_F(TgaReader, RowsStayInFileOrderWhateverTheDescriptorSays) {
    // 0x20 is the descriptor's top-origin bit, yet the first row in the file stays first.
    ASSERT_TRUE(read(tga({.width = 1, .height = 2, .descriptor = 0x20}, {1, 1, 1, 2, 2, 2})));
    EXPECT_EQ(pixel(0, 3), (std::vector<uint8_t>{1, 1, 1}));
    EXPECT_EQ(pixel(1, 3), (std::vector<uint8_t>{2, 2, 2}));
}

TEST_F(TgaReader, IdFieldIsSkipped) {
    ASSERT_TRUE(read(tga({.width = 1, .height = 1, .id_length = 3}, {'a', 'b', 'c', 10, 20, 30})));
    EXPECT_EQ(image.data, (std::vector<uint8_t>{30, 20, 10}));
}

TEST_F(TgaReader, RunPacketRepeatsOnePixel) {
    // 131 is 128 + 3: a run packet whose single pixel repeats 3 + 1 = 4 times, filling all 2 × 2
    // cells.
    ASSERT_TRUE(read(tga({.type = 10}, {131, 10, 20, 30})));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pixel(i, 3), (std::vector<uint8_t>{30, 20, 10})) << i;
    EXPECT_EQ(image.image_type, 10);
}

TEST_F(TgaReader, RawAndRunPacketsMix) {
    // raw 0: one pixel; run 128: one pixel once; raw 1: two pixels
    ASSERT_TRUE(
        read(tga({.type = 10, .bits = 32}, {0, 1, 2, 3, 4, 128, 5, 6, 7, 8, 1, 9, 9, 9, 9, 10, 11, 12, 13})));
    EXPECT_EQ(image.data, (std::vector<uint8_t>{3, 2, 1, 4, 7, 6, 5, 8, 9, 9, 9, 9, 12, 11, 10, 13}));
}

TEST_F(TgaReader, BytesAfterTheLastPixelAreIgnored) {
    // The run already gives all 4 pixels, so the three extra bytes are never needed.
    ASSERT_TRUE(read(tga({.type = 10}, {131, 10, 20, 30, 255, 255, 255})));
}

struct TFailureCase {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* caption;
    const char* text;
};

TEST_F(TgaReader, FailuresShowTheirMessageAndLeaveNoImage) {
    // The 11-byte file fails the first header read, while the 15-byte one passes it and fails the
    // info header. A 2 × 2, 24-bit image needs 12 pixel bytes, so 9 is refused up front, and so
    // are run-length files too short for their size. 132 and raw 4 each ask for 5 of 4 pixels. 129
    // gives 2 of 4 with no packet after. Raw 3 needs 12 bytes but has 6, and the run's pixel has 2
    // of 3 bytes.
    const TFailureCase cases[] = {
        {"short header", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}, "ERROR", "Could not read file header"},
        {"colour-mapped", tga({.type = 1}, {}), "Invalid Image", "TGA file be type 2 or type 10\r\nJest=1"},
        {"grey-scale", tga({.type = 3}, {}), "Invalid Image", "TGA file be type 2 or type 10\r\nJest=3"},
        {"short info header",
         {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1},
         "ERROR",
         "Could not read info header"},
        {"zero width", tga({.width = 0}, {}), "ERROR", "Invalid texture information"},
        {"zero height", tga({.height = 0}, {}), "ERROR", "Invalid texture information"},
        {"16 bits", tga({.bits = 16}, {1, 2, 3, 4, 5, 6, 7, 8}), "ERROR", "Invalid texture information"},
        {"huge header alone", tga({.width = 65535, .height = 65535, .bits = 32}, {}), "ERROR",
         "Invalid texture information"},
        {"huge run-length header",
         tga({.type = 10, .width = 65535, .height = 65535, .bits = 32}, {255, 1, 2, 3, 4}), "ERROR",
         "Invalid texture information"},
        // More pixels than the rest of the file can hold: refused before reading.
        {"pixels missing", tga({}, {1, 2, 3, 4, 5, 6, 7, 8, 9}), "ERROR", "Invalid texture information"},
        {"large picture, few pixels", tga({.width = 2048, .height = 2048}, {1, 2, 3}), "ERROR",
         "Invalid texture information"},
        {"large run-length picture, one packet",
         tga({.type = 10, .width = 2048, .height = 2048}, {255, 1, 2, 3}), "ERROR",
         "Invalid texture information"},
        {"run past the end", tga({.type = 10}, {132, 10, 20, 30}), "ERROR", "Too many pixels read"},
        {"raw packet past the end", tga({.type = 10}, {4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}),
         "ERROR", "Too many pixels read"},
        {"no next packet", tga({.type = 10}, {129, 10, 20, 30}), "ERROR", "Could not read RLE header"},
        {"raw packet short", tga({.type = 10}, {3, 1, 2, 3, 4, 5, 6}), "ERROR", "Could not read image data"},
        {"run pixel short", tga({.type = 10}, {131, 10, 20}), "ERROR", "Could not read from file"},
    };
    for (const TFailureCase& c : cases) {
        // Cleared for each case, so only this file's one box is checked.
        world.boxes.clear();
        EXPECT_FALSE(read(c.bytes)) << c.what;
        ASSERT_EQ(world.boxes.size(), 1u) << c.what;
        EXPECT_EQ(world.boxes[0].caption, c.caption) << c.what;
        EXPECT_EQ(design_text_of(world.boxes[0].text), c.text) << c.what;
        EXPECT_NE(help_line_of(world.boxes[0].text).find("t.tga is damaged"), std::string::npos) << c.what;
        // image is shared by all cases, and none of them may leave pixel data in it.
        EXPECT_TRUE(image.data.empty()) << c.what;
    }
}

TEST_F(TgaReader, MissingFileNamesThePath) {
    const std::string path = (dir.path / "nothing.tga").string();
    // A missing file gives the whole box text: the line with the path, then a help line saying it
    // is missing.
    EXPECT_FALSE(read_tga(image, path));
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].caption, "ERROR");
    EXPECT_EQ(world.boxes[0].text, "Nie mozna otworzyc tekstury! " + path + "\n" + path +
                                       " is missing. Reinstall the game to restore it.");
    // A folder path fails too, with the system's reason in parentheses in the help line.
    EXPECT_FALSE(read_tga(image, dir.path.string()));
    EXPECT_EQ(design_text_of(world.boxes.back().text), "Nie mozna otworzyc tekstury! " + dir.path.string());
    EXPECT_EQ(help_line_of(world.boxes.back().text),
              dir.path.string() + " cannot be read (Is a directory). Reinstall the game to restore it.");
}

} // namespace
