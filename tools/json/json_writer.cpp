/*
 * Builds JSON text in one string as calls arrive. The begin and end calls push and pop a stack of
 * levels, and key or before_value writes the comma each member needs from that level's member
 * count. Callers must pair each begin with its end and call key before each value inside an
 * object. Strings go through json_quoted and floating-point numbers through json_number.
 */
#include "tools/json/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string json_quoted(const std::string& utf8_text) {
    std::string quoted = "\"";
    // Bytes are copied as they are, so UTF-8 passes through unchanged; only the quote, the
    // backslash and bytes below 0x20 are escaped.
    for (char c : utf8_text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        case '\b':
            quoted += "\\b";
            break;
        case '\f':
            quoted += "\\f";
            break;
        default:
            if (byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                quoted += escape;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

namespace {

template <typename TReal> std::string shortest_text(TReal number) {
    // NaN and the infinities have no JSON form, so they are written as null.
    if (!std::isfinite(number)) return "null";
    char text[32];
    // to_chars without a format gives the shortest text that reads back to the same value, and 32
    // bytes hold any double.
    const auto result = std::to_chars(text, text + sizeof text, number);
    return std::string(text, result.ptr);
}

} // namespace

std::string json_number(double number) {
    return shortest_text(number);
}

std::string json_number(float number) {
    return shortest_text(number);
}

void TJsonWriter::before_value() {
    // A value outside any container needs no separator.
    if (levels.empty()) return;
    TLevel& level = levels.back();
    if (level.is_object) return; // the key has placed the separator
    // An array counts its members here, so the first one gets no comma.
    if (level.members++ > 0) out += ",";
}

TJsonWriter& TJsonWriter::begin_object() {
    before_value();
    out += "{";
    levels.push_back({true});
    return *this;
}

TJsonWriter& TJsonWriter::end_object() {
    // In multi-line mode, the outermost object closes on its own line and the text ends with a
    // newline.
    const bool outermost = levels.size() == 1;
    levels.pop_back();
    out += outermost && !one_line ? "\n}\n" : "}";
    return *this;
}

TJsonWriter& TJsonWriter::begin_array() {
    before_value();
    out += "[";
    levels.push_back({false});
    return *this;
}

TJsonWriter& TJsonWriter::end_array() {
    levels.pop_back();
    out += "]";
    return *this;
}

TJsonWriter& TJsonWriter::key(const std::string& name) {
    TLevel& level = levels.back();
    // key counts the member itself, which is why before_value skips objects. Only members of the
    // outermost object start on a new line with a two-space indent.
    if (level.members++ > 0) out += ",";
    if (levels.size() == 1 && !one_line) out += "\n  ";
    out += json_quoted(name) + ":";
    return *this;
}

TJsonWriter& TJsonWriter::value(const std::string& utf8_text) {
    before_value();
    out += json_quoted(utf8_text);
    return *this;
}

TJsonWriter& TJsonWriter::value(int64_t number) {
    before_value();
    out += std::to_string(number);
    return *this;
}

TJsonWriter& TJsonWriter::value(double number) {
    before_value();
    out += json_number(number);
    return *this;
}

TJsonWriter& TJsonWriter::value(float number) {
    before_value();
    out += json_number(number);
    return *this;
}

TJsonWriter& TJsonWriter::value(bool flag) {
    before_value();
    out += flag ? "true" : "false";
    return *this;
}

TJsonWriter& TJsonWriter::null() {
    before_value();
    out += "null";
    return *this;
}
