/*
 * Encodes and decodes the game's binary fields in little-endian order. TByteReader walks a span
 * with the cursor `at`: the read_ forms only check the bound and report it, while fixed, number,
 * count and take also clear `sound` through fail, after which they read nothing more. TByteWriter
 * appends the mirror encodings, so a writer's `number` or `varint_text` output is read back by the
 * reader's form of the same name.
 */
#include "base/byte_io.h"

#include <bit>
#include <type_traits>

// Gives 0 so a failing reader can return fail() directly; take uses it in a comma expression to
// return an empty vector instead.
uint64_t TByteReader::fail() {
    sound = false;
    return 0;
}

namespace {

// Byte i lands at bits 8*i, so {0x34, 0x12} gives 0x1234.
uint64_t little_endian(const uint8_t* bytes, size_t size) {
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= uint64_t{bytes[i]} << (8 * i);
    return value;
}

// Checks only the bound, not `sound`, and never clears it. Signed types go through the unsigned
// type of the same width, so an int32 read from FF FF FF FF is -1.
template <typename T> bool read_little_endian(TByteReader& reader, T& value) {
    if (reader.remaining() < sizeof(T)) return false;
    const uint64_t bits = little_endian(reader.bytes.data() + reader.at, sizeof(T));
    reader.at += sizeof(T);
    if constexpr (std::is_floating_point_v<T>)
        value = std::bit_cast<T>(bits);
    else
        value = static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
    return true;
}

} // namespace

uint64_t TByteReader::fixed(size_t size) {
    if (!sound || remaining() < size) return fail();
    const uint64_t value = little_endian(bytes.data() + at, size);
    at += size;
    return value;
}

bool TByteReader::read_u8(uint8_t& value) {
    return read_little_endian(*this, value);
}
bool TByteReader::read_i32(int32_t& value) {
    return read_little_endian(*this, value);
}
bool TByteReader::read_i64(int64_t& value) {
    return read_little_endian(*this, value);
}
bool TByteReader::read_f64(double& value) {
    return read_little_endian(*this, value);
}

bool TByteReader::read_text(size_t count, std::string& text) {
    if (remaining() < count) return false;
    text.assign(reinterpret_cast<const char*>(bytes.data() + at), count);
    at += count;
    return true;
}

// Takes at most ten bytes, at shifts 0, 7, ..., 63. 300 is stored as AC 02: 0x2C | 2 << 7 = 300.
// Running out of bytes, a tenth byte with its high bit set, or an unsound reader rewinds `at` and
// fails.
uint64_t TByteReader::number() {
    const size_t start = at;
    uint64_t value = 0;
    for (int shift = 0; shift < 64 && sound && at < bytes.size(); shift += 7) {
        const uint8_t byte = bytes[at++];
        value |= uint64_t{byte & 0x7Fu} << shift;
        if (!(byte & 0x80)) return value;
    }
    at = start;
    return fail();
}

// Zigzag decoding: 3 gives 1 ^ -1 = -2, and 4 gives 2. A failed number gives 0.
int64_t TByteReader::signed_number() {
    const uint64_t value = number();
    return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
}

// Divides instead of multiplying, so a huge count cannot overflow. With 10 bytes left and 4-byte
// items, at most 2 are allowed.
uint64_t TByteReader::count(size_t least_item_bytes) {
    const size_t start = at;
    const uint64_t value = number();
    if (value <= remaining() / least_item_bytes) return value;
    at = start;
    return fail();
}

std::vector<uint8_t> TByteReader::take(size_t size) {
    if (!sound || remaining() < size) return fail(), std::vector<uint8_t>{};
    std::vector<uint8_t> value(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                               bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
    return value;
}

std::string TByteReader::varint_text() {
    std::string text;
    // count has already bounded size by the bytes left, so read_text cannot fail here.
    if (const uint64_t size = count(); sound) read_text(size, text);
    return text;
}

void TByteWriter::fixed(uint64_t value, size_t size) {
    for (size_t i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void TByteWriter::write_u8(uint8_t value) {
    fixed(value, 1);
}
void TByteWriter::write_i32(int32_t value) {
    fixed(static_cast<uint32_t>(value), 4);
}
void TByteWriter::write_i64(int64_t value) {
    fixed(static_cast<uint64_t>(value), 8);
}
void TByteWriter::write_f64(double value) {
    fixed(std::bit_cast<uint64_t>(value), 8);
}
void TByteWriter::write_text(const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// Zero still writes one byte, 00. 300 writes AC then 02.
void TByteWriter::number(uint64_t value) {
    do {
        const uint8_t low = value & 0x7F;
        value >>= 7;
        bytes.push_back(value ? low | 0x80 : low);
    } while (value);
}
// value >> 63 is all ones for a negative value, so -1 becomes 1 and 1 becomes 2.
void TByteWriter::signed_number(int64_t value) {
    number((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}
void TByteWriter::append(std::span<const uint8_t> more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}
void TByteWriter::varint_text(const std::string& text) {
    number(text.size());
    write_text(text);
}
