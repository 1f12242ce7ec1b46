/*
 * Builds one line of JSON by appending to a single string. Each value call first goes through
 * start_value, which adds the separating comma and the quoted key. The begin calls clear the comma
 * flag so the first member of an object or array gets none. Nesting is not tracked, so the caller
 * must pair every begin with its end.
 */
#include "tools/assets/json_writer.h"

#include <cmath>
#include <cstdio>

namespace {

std::string quoted(const std::string& value) {
    std::string out = "\"";
    // Reading each byte as unsigned keeps UTF-8 bytes from 0x80 up out of the c < 0x20 branch, so
    // they are copied unchanged.
    for (unsigned char c : value) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

} // namespace

void TJsonWriter::start_value(const char* key) {
    if (need_comma) out += ", ";
    if (key) out += quoted(key) + ": ";
    need_comma = true;
}

TJsonWriter& TJsonWriter::begin_object(const char* key) {
    start_value(key);
    out += "{";
    // A fresh container has no member yet, so its first member gets no comma.
    need_comma = false;
    return *this;
}

TJsonWriter& TJsonWriter::end_object() {
    out += "}";
    need_comma = true;
    return *this;
}

TJsonWriter& TJsonWriter::begin_array(const char* key) {
    start_value(key);
    out += "[";
    need_comma = false;
    return *this;
}

TJsonWriter& TJsonWriter::end_array() {
    out += "]";
    need_comma = true;
    return *this;
}

TJsonWriter& TJsonWriter::text(const char* key, const std::string& value) {
    start_value(key);
    out += quoted(value);
    return *this;
}

TJsonWriter& TJsonWriter::number(const char* key, double value) {
    start_value(key);
    char buffer[40];
    // JSON has no NaN or infinity, so such values are written as 0. With %.6g, 3.14159265 becomes
    // 3.14159.
    std::snprintf(buffer, sizeof buffer, "%.6g", std::isfinite(value) ? value : 0.0);
    out += buffer;
    return *this;
}

TJsonWriter& TJsonWriter::integer(const char* key, long long value) {
    start_value(key);
    out += std::to_string(value);
    return *this;
}

TJsonWriter& TJsonWriter::boolean(const char* key, bool value) {
    start_value(key);
    out += value ? "true" : "false";
    return *this;
}
