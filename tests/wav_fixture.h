// Small WAV files made by the tests themselves.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

// A RIFF file around the given PCM bytes, with the plain PCM header.
inline std::vector<uint8_t> wav_file_bytes(int channels, int rate, int bits,
                                           const std::vector<uint8_t>& pcm) {
    std::vector<uint8_t> bytes;
    // Copies exactly four characters, so the string's terminating zero is left out.
    auto text = [&](const char* four) { bytes.insert(bytes.end(), four, four + 4); };
    // Little-endian, low byte first; u32 writes its low half and then its high half the same way.
    auto u16 = [&](uint32_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // Bytes per frame, also used as the block alignment: 2 channels of 16 bits give 4.
    const uint32_t frame = static_cast<uint32_t>(channels * bits / 8);
    text("RIFF");
    // The RIFF size counts everything after its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and
    // 8 for the data chunk header make 36, plus the samples.
    u32(static_cast<uint32_t>(36 + pcm.size()));
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<uint32_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Byte rate, for example 44100 * 4 = 176400 for 16-bit stereo.
    u32(static_cast<uint32_t>(rate) * frame);
    u16(frame);
    u16(static_cast<uint32_t>(bits));
    text("data");
    u32(static_cast<uint32_t>(pcm.size()));
    bytes.insert(bytes.end(), pcm.begin(), pcm.end());
    return bytes;
}

// Mono 16-bit samples of wave(frame index), each in -1 .. 1.
inline std::vector<uint8_t> mono16(int frames, const std::function<double(int)>& wave) {
    std::vector<uint8_t> pcm;
    for (int i = 0; i < frames; ++i) {
        // Scales -1 .. 1 to -32767 .. 32767 and stores each value low byte first, as the 16-bit
        // PCM layout expects.
        const auto value = static_cast<int16_t>(std::lround(wave(i) * 32767));
        pcm.push_back(static_cast<uint8_t>(value & 0xFF));
        pcm.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
    return pcm;
}

inline std::vector<uint8_t> tone_wav(int rate, int frames, double hz, double amplitude = 0.5) {
    // Phase advance per frame in radians: 440 Hz at 22050 frames per second gives about 0.1254.
    const double step = 2 * M_PI * hz / rate;
    return wav_file_bytes(1, rate, 16, mono16(frames, [&](int i) { return amplitude * std::sin(i * step); }));
}
