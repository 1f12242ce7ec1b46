/*
 * Checks the byte stream pair and its counted texts. TByteWriter appends numbers little-endian to
 * bytes, and TByteReader reads them back from its position at. write_stream_string puts a 32-bit
 * count before each text, and read_stream_string checks that count. A failed read must leave both
 * the output and the position as they were.
 */
#include "base/stream_string.h"

#include <gtest/gtest.h>

TEST(StreamString, NumbersAreLittleEndianAndComeBack) {
    TByteWriter writer;
    writer.write_i32(-2);
    writer.write_i64(0x0102030405060708);
    writer.write_f64(-0.1);
    writer.write_u8(0xFE);
    // Two's-complement -2 gives FE FF FF FF, and the i64 is written lowest byte first as 08 07 …
    // 01. The double's eight bytes are checked only by its round trip.
    EXPECT_EQ(std::vector<uint8_t>(writer.bytes.begin(), writer.bytes.begin() + 12),
              (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 8, 7, 6, 5, 4, 3, 2, 1}));

    TByteReader reader{writer.bytes};
    int32_t i32 = 0;
    int64_t i64 = 0;
    double f64 = 0;
    uint8_t u8 = 0;
    ASSERT_TRUE(reader.read_i32(i32) && reader.read_i64(i64) && reader.read_f64(f64) && reader.read_u8(u8));
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(i64, 0x0102030405060708);
    EXPECT_EQ(f64, -0.1);
    EXPECT_EQ(u8, 0xFE);
    // 4 + 8 + 8 + 1 = 21 bytes were written and all have been read, so one more byte is past the
    // end.
    EXPECT_FALSE(reader.read_u8(u8));
}

TEST(StreamString, ReadPastTheEndFailsAndLeavesThePosition) {
    const std::vector<uint8_t> bytes = {1, 2, 3};
    // Starts at offset 1, so two bytes remain where read_i32 needs four.
    TByteReader reader{bytes, 1};
    int32_t value = 7;
    EXPECT_FALSE(reader.read_i32(value));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(reader.at, 1u);
}

TEST(StreamString, TextsComeBackAndTheEmptyTextIsStoredAsOneTwo) {
    for (const std::string& text : {std::string(), std::string("PLAYER"), std::string(300, 'x'),
                                    std::string("\x01"), std::string("\xA3\xB9", 2)}) {
        TByteWriter writer;
        write_stream_string(writer, text);
        TByteReader reader{writer.bytes};
        // Filled with junk so a read that appended instead of replacing would show.
        std::string back = "junk";
        ASSERT_TRUE(read_stream_string(reader, back)) << text;
        EXPECT_EQ(back, text);
        EXPECT_EQ(reader.remaining(), 0u);
    }
    TByteWriter writer;
    write_stream_string(writer, "");
    // The empty text is written as count 2 with bytes 1 and 2, yet the loop above reads it back as
    // empty.
    EXPECT_EQ(writer.bytes, (std::vector<uint8_t>{2, 0, 0, 0, 1, 2}));
}

TEST(StreamString, ALyingCountIsAFailedRead) {
    const std::vector<std::vector<uint8_t>> files = {
        {0xFF, 0xFF, 0xFF, 0xFF, 'A'},      // negative
        {0xFF, 0xFF, 0xFF, 0x7F, 'A', 'B'}, // far more than the file holds
        {3, 0, 0, 0, 'A', 'B'},             // one byte short
        {3, 0, 0},                          // the count itself cut short
    };
    for (const auto& bytes : files) {
        TByteReader reader{bytes};
        std::string text;
        EXPECT_FALSE(read_stream_string(reader, text));
        // Some cases read a whole count before failing, so a failed read_stream_string also
        // rewinds past the count.
        EXPECT_EQ(reader.at, 0u);
    }
}
