#include "base/stream_string.h"

namespace {

// Our own placeholder for the empty text, so a count of 0 never appears in a file.
const std::string empty_text_marker = "\x01\x02";

} // namespace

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
