/*
 * Checks read_wav and read_wav_file against WAV bytes built in memory by the fixture. Each
 * supported PCM layout must read back with its channel count, rate, bit depth and whole frames.
 * Each broken header must be refused with its own error text. A file that cannot be opened, or is
 * too large, must be refused with a message naming the path. The helpers patch one byte of a good
 * file, or rebuild its header in the extensible form, so each case differs from a valid file in
 * one place.
 */
#include "sound/wav_file.h"
#include "test_support.h"
#include "wav_fixture.h"

#include <gtest/gtest.h>

namespace {

// Takes the bytes by value, so the shared good file stays intact between cases; at() throws
// std::out_of_range for an offset past the end instead of writing there.
std::vector<uint8_t> with_byte(std::vector<uint8_t> bytes, size_t at, uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

// The plain header rewritten as the extensible one, with the given sub-format tag.
std::vector<uint8_t> extensible(const std::vector<uint8_t>& plain, uint8_t sub_format) {
    // The first 36 bytes are the 12-byte RIFF/WAVE header plus the 8-byte fmt chunk header and its
    // 16-byte body; the data chunk, which starts at offset 36, is appended again after the
    // extension.
    std::vector<uint8_t> bytes(plain.begin(), plain.begin() + 36);
    bytes.reserve(plain.size() + 24);
    // 16 bytes of plain format plus the 24 bytes of extension added below.
    bytes[16] = 40;                     // fmt chunk length
    bytes[20] = 0xFE, bytes[21] = 0xFF; // format tag
    // Extension layout: a 2-byte size of 22, 16 valid bits, a 4-byte channel mask of 3, then the
    // 16-byte sub-format whose first byte carries the tag; unlisted bytes stay zero.
    const uint8_t extension[24] = {22, 0, 16, 0, 3, 0, 0, 0, sub_format};
    bytes.insert(bytes.end(), extension, extension + 24);
    bytes.insert(bytes.end(), plain.begin() + 36, plain.end());
    return bytes;
}

TEST(WavFile, ReadsThePcmLayouts) {
    const std::vector<uint8_t> pcm = {1, 2, 3, 4, 5, 6, 7, 8};
    struct TCase {
        std::vector<uint8_t> bytes;
        int channels, rate, bits, frames;
    };
    // Expected frames are bytes / (channels * bits / 8): 8 / 1 = 8, 8 / 4 = 2, 8 / 2 = 4, and 6 /
    // 4 = 1 with 2 bytes left over.
    const TCase cases[] = {
        {wav_file_bytes(1, 22050, 8, pcm), 1, 22050, 8, 8},
        {wav_file_bytes(2, 44100, 16, pcm), 2, 44100, 16, 2},
        {extensible(wav_file_bytes(1, 44100, 16, pcm), 1), 1, 44100, 16, 4},
        {wav_file_bytes(2, 8000, 16, {1, 2, 3, 4, 5, 6}), 2, 8000, 16, 1}, // a torn last frame is dropped
    };
    for (const TCase& c : cases) {
        const TWavResult result = read_wav(c.bytes);
        ASSERT_EQ(result.error, "");
        EXPECT_EQ(result.sample.channels, c.channels);
        EXPECT_EQ(result.sample.sample_rate, c.rate);
        EXPECT_EQ(result.sample.bits, c.bits);
        EXPECT_EQ(result.sample.frame_count(), c.frames);
        // Only whole frames are kept: in the torn case 1 * 2 * 16 / 8 = 4 of the 6 bytes.
        EXPECT_EQ(result.sample.data.size(), static_cast<size_t>(c.frames * c.channels * c.bits / 8));
    }
}

TEST(WavFile, RefusesBrokenFilesWithAReason) {
    const std::vector<uint8_t> good = wav_file_bytes(1, 22050, 16, {1, 2, 3, 4});
    struct TCase {
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // Patched offsets: 8 is the first letter of WAVE, 16 the fmt length, 20 the format tag, 22 the
    // channel count, 34 the bit depth, 36 the data chunk id, and 43 the top byte of the data
    // length.
    const TCase cases[] = {
        {{}, "not a RIFF WAVE file"},
        {with_byte(good, 8, 'X'), "not a RIFF WAVE file"},
        {with_byte(good, 20, 3), "not PCM"},
        {extensible(good, 3), "not PCM"},
        {with_byte(good, 22, 6), "unsupported sample format"},  // six channels
        {with_byte(good, 34, 24), "unsupported sample format"}, // 24 bits
        {with_byte(good, 16, 12), "format chunk too short"},
        {with_byte(good, 43, 0x7F), "chunk runs past the end of the file"},
        {with_byte(good, 36, 'X'), "format or data chunk missing"},
        {wav_file_bytes(1, 22050, 16, {}), "no sound data"},
        {wav_file_bytes(2, 22050, 16, {1, 2}), "no sound data"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(read_wav(c.bytes).error, c.error);
}

// A missing file and a directory both fail with the same text, and a file padded with zeros to 65
// MiB is refused by its size.
TEST(WavFile, MissingAndOversizedFilesAreRefused) {
    TScratchDir dir;
    EXPECT_EQ(read_wav_file((dir.path / "none.wav").string()).error,
              "cannot open " + (dir.path / "none.wav").string());
    EXPECT_EQ(read_wav_file(dir.path.string()).error, "cannot open " + dir.path.string());
    const auto huge = dir.path / "huge.wav";
    write_bytes(huge, tone_wav(22050, 10, 440));
    std::filesystem::resize_file(huge, 65u << 20);
    EXPECT_EQ(read_wav_file(huge.string()).error, huge.string() + " is too large for a sound sample");
}

} // namespace
