#include "base/stream_string.h"

#include <bit>
#include <cstring>

namespace {

// Our own placeholder for the empty text, so a count of 0 never appears in a file.
const std::string empty_text_marker = "\x01\x02";

template <typename T> bool read_little_endian(TByteReader& reader, T& value) {
    if (reader.remaining() < sizeof(T)) return false;
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        bits |= uint64_t{reader.bytes[reader.at + i]} << (8 * i);
    reader.at += sizeof(T);
    if constexpr (sizeof(T) == 8) {
        value = std::bit_cast<T>(bits);
    } else {
        value = static_cast<T>(bits);
    }
    return true;
}

template <typename T> void write_little_endian(TByteWriter& writer, T value) {
    uint64_t bits = 0;
    if constexpr (sizeof(T) == 8) {
        bits = std::bit_cast<uint64_t>(value);
    } else {
        bits = static_cast<std::make_unsigned_t<T>>(value);
    }
    for (size_t i = 0; i < sizeof(T); ++i)
        writer.bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

} // namespace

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

void TByteWriter::write_u8(uint8_t value) {
    bytes.push_back(value);
}
void TByteWriter::write_i32(int32_t value) {
    write_little_endian(*this, value);
}
void TByteWriter::write_i64(int64_t value) {
    write_little_endian(*this, value);
}
void TByteWriter::write_f64(double value) {
    write_little_endian(*this, value);
}

void TByteWriter::write_text(const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void write_stream_string(TByteWriter& writer, const std::string& text) {
    const std::string& stored = text.empty() ? empty_text_marker : text;
    writer.write_i32(static_cast<int32_t>(stored.size()));
    writer.write_text(stored);
}

bool read_stream_string(TByteReader& reader, std::string& text) {
    const size_t start = reader.at;
    int32_t count = 0;
    if (!reader.read_i32(count)) return false;
    if (count < 0 || !reader.read_text(static_cast<size_t>(count), text)) {
        reader.at = start;
        return false;
    }
    if (text == empty_text_marker) text.clear();
    return true;
}
