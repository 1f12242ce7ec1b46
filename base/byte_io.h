// The one little-endian byte reader and writer of every binary file of the game: settings, high
// scores, block sets, replays and saved states. Fixed-size numbers take their size in bytes;
// `number` is a varint (7 bits a byte, low first, the high bit set on all but the last) and
// `signed_number` a zigzag-coded varint.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Reads from bytes starting at `at`; the bytes are never trusted. A read that would pass the end
// fails and leaves `at` where it was. The read_ forms say whether they succeeded; the others give
// 0 (or nothing) and clear `sound` for good, so a run of them is checked once at its end.
struct TByteReader {
    std::span<const uint8_t> bytes;
    size_t at = 0;
    bool sound = true;

    size_t remaining() const { return bytes.size() - at; }
    bool at_end() const { return sound && at == bytes.size(); }

    bool read_u8(uint8_t& value);
    bool read_i32(int32_t& value);
    bool read_i64(int64_t& value);
    bool read_f64(double& value);
    // Exactly count bytes into text.
    bool read_text(size_t count, std::string& text);

    // An unsigned number of size bytes (1 .. 8).
    uint64_t fixed(size_t size);
    uint64_t number();
    int64_t signed_number();
    // A number that counts items of least_item_bytes bytes each at least: larger than the bytes
    // left could hold fails.
    uint64_t count(size_t least_item_bytes = 1);
    std::vector<uint8_t> take(size_t size);
    // A varint length, then the text.
    std::string varint_text();

  private:
    uint64_t fail();
};

// Appends to bytes.
struct TByteWriter {
    std::vector<uint8_t> bytes;

    void write_u8(uint8_t value);
    void write_i32(int32_t value);
    void write_i64(int64_t value);
    void write_f64(double value);
    void write_text(const std::string& text);

    void fixed(uint64_t value, size_t size);
    void number(uint64_t value);
    void signed_number(int64_t value);
    void append(std::span<const uint8_t> more);
    void varint_text(const std::string& text);
};
