/*
 * Parses RIFF WAVE bytes into a TWavSample. read_wav_file checks the size limit, reads the whole
 * file and passes the bytes to read_wav. read_wav walks the chunks after the 12-byte header, takes
 * the format from "fmt " and the frames from "data", and skips every other chunk. Each refusal
 * goes through refuse, so the result carries an empty sample and the reason.
 */
#include "sound/wav_file.h"

#include "base/atomic_file.h"

#include <cstring>
#include <filesystem>

namespace {

// Far beyond any sound effect (a minute and a half of CD sound); the file and its samples held
// together stay well within what the game may take.
constexpr uintmax_t largest_wav_file = 16u << 20;

constexpr uint16_t format_pcm = 1;
constexpr uint16_t format_extensible = 0xFFFE;

uint32_t le32(const uint8_t* p) {
    // p[3] is widened to uint32_t before the 24-bit shift, so a byte of 0x80 or more cannot land
    // in the sign bit of an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

TWavResult refuse(const std::string& why) {
    return {{}, why};
}

// Plain PCM, or the extensible header whose sub-format is PCM.
bool is_pcm(const uint8_t* fmt, uint32_t length) {
    const uint16_t tag = le16(fmt);
    if (tag == format_pcm) return true;
    // In the extensible header the sub-format tag sits at offset 24 of the format body, so the
    // body must be at least 40 bytes.
    return tag == format_extensible && length >= 40 && le16(fmt + 24) == format_pcm;
}

} // namespace

TWavResult read_wav(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return refuse("not a RIFF WAVE file");
    TWavResult result;
    bool have_format = false, have_data = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        uint32_t length = le32(chunk + 4);
        size_t body = at + 8;
        // Compares against the bytes left rather than computing body + length, so a huge length
        // cannot overflow; body never exceeds the size because of the loop test.
        if (length > bytes.size() - body) return refuse("chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) return refuse("format chunk too short");
            const uint8_t* fmt = bytes.data() + body;
            if (!is_pcm(fmt, length)) return refuse("not PCM");
            result.sample.channels = le16(fmt + 2);
            result.sample.sample_rate = static_cast<int32_t>(le32(fmt + 4));
            result.sample.bits = le16(fmt + 14);
            have_format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A later data or format chunk overwrites an earlier one; the last one of each kind
            // wins.
            result.sample.data.assign(bytes.begin() + body, bytes.begin() + body + length);
            have_data = true;
        }
        // Chunks are padded to an even length: a 5-byte chunk starting at 12 puts the next chunk
        // at 12 + 8 + 5 + 1 = 26.
        at = body + length + (length & 1);
    }
    if (!have_format || !have_data) return refuse("format or data chunk missing");
    TWavSample& s = result.sample;
    if (s.channels < 1 || s.channels > 2 || (s.bits != 8 && s.bits != 16) || s.sample_rate < 1 ||
        s.sample_rate > 384000)
        return refuse("unsupported sample format");
    if (s.frame_count() == 0) return refuse("no sound data");
    // With stereo 16-bit frames (4 bytes), a 10-byte data chunk holds 2 frames, so the data is cut
    // to 8 bytes.
    s.data.resize(static_cast<size_t>(s.frame_count()) * s.frame_bytes()); // a torn last frame is dropped
    return result;
}

TWavResult read_wav_file(const std::string& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return refuse("cannot open " + path);
    // The size is checked before any read, and read_whole_file is given the same limit as well.
    if (size > largest_wav_file) return refuse(path + " is too large for a sound sample");
    std::vector<uint8_t> bytes;
    if (!read_whole_file(path, bytes, largest_wav_file)) return refuse("cannot read " + path);
    return read_wav(bytes);
}
