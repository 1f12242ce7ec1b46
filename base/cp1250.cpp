#include "base/cp1250.h"

#include <array>
#include <cstdint>

namespace {

// Unicode code points of the bytes 0x80 .. 0xFF; 0xFFFD where the code page has no character.
constexpr std::array<uint16_t, 128> high_half = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021, 0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

void append_utf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Returns 0xFFFFFFFF on a malformed sequence.
uint32_t next_code_point(const std::string& text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    uint8_t lead = byte(i);
    int extra = lead < 0x80             ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    if (extra < 0) return 0xFFFFFFFF;
    uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) return 0xFFFFFFFF;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // An overlong form would smuggle in bytes such as NUL under another spelling.
    constexpr uint32_t shortest_start[] = {0, 0x80, 0x800, 0x10000};
    if (code < shortest_start[extra]) return 0xFFFFFFFF;
    i += extra + 1;
    return code;
}

// The Windows-1250 byte of a code point, or -1 when the code page has none.
int cp1250_byte_of(uint32_t code) {
    if (code < 0x80) return static_cast<int>(code);
    for (size_t found = 0; found < high_half.size(); ++found)
        if (high_half[found] == code && code != 0xFFFD) return static_cast<int>(0x80 + found);
    return -1;
}

constexpr char unknown_mark = '?';

// Control bytes would break or hide a line on screen; bytes the code page leaves empty have no letter.
char shown_byte(uint8_t byte) {
    if (byte < 0x20 || byte == 0x7F) return unknown_mark;
    if (byte >= 0x80 && high_half[byte - 0x80] == 0xFFFD) return unknown_mark;
    return static_cast<char>(byte);
}

// Accents written as separate marks after their letter (as some file systems store names): the
// letter alone reads better than the letter and a mark.
bool is_combining_mark(uint32_t code) {
    return code >= 0x0300 && code <= 0x036F;
}

} // namespace

std::string cp1250_to_utf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        uint8_t b = static_cast<uint8_t>(c);
        append_utf8(out, b < 0x80 ? b : high_half[b - 0x80]);
    }
    return out;
}

std::optional<std::string> utf8_to_cp1250(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        uint32_t code = next_code_point(text, i);
        if (code == 0xFFFFFFFF) return std::nullopt;
        const int byte = cp1250_byte_of(code);
        if (byte < 0) return std::nullopt;
        out += static_cast<char>(byte);
    }
    return out;
}

std::string utf8_to_cp1250_for_display(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const uint32_t code = next_code_point(text, i);
        if (code == 0xFFFFFFFF) {
            // Not UTF-8: a name from an older Windows copy is already Windows-1250.
            out += shown_byte(static_cast<uint8_t>(text[start]));
            i = start + 1;
            continue;
        }
        if (is_combining_mark(code)) continue;
        const int byte = cp1250_byte_of(code);
        out += byte < 0 ? unknown_mark : shown_byte(static_cast<uint8_t>(byte));
    }
    return out;
}
