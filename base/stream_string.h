// Little-endian byte reader and writer for the game's binary files, and the stream string:
// a signed 32-bit count, then the bytes. The empty text is stored as count 2 and 0x01 0x02.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Reads from bytes starting at `at`. A read that would pass the end fails, returns false and
// leaves `at` where it was; the file is never trusted.
struct TByteReader {
    std::span<const uint8_t> bytes;
    size_t at = 0;

    size_t remaining() const { return bytes.size() - at; }
    bool read_u8(uint8_t& value);
    bool read_i32(int32_t& value);
    bool read_i64(int64_t& value);
    bool read_f64(double& value);
    // Exactly count bytes into text.
    bool read_text(size_t count, std::string& text);
};

// Appends to bytes.
struct TByteWriter {
    std::vector<uint8_t> bytes;

    void write_u8(uint8_t value);
    void write_i32(int32_t value);
    void write_i64(int64_t value);
    void write_f64(double value);
    void write_text(const std::string& text);
};

void write_stream_string(TByteWriter& writer, const std::string& text);
// False (and `at` unchanged) when the count is negative or larger than what is left.
bool read_stream_string(TByteReader& reader, std::string& text);
