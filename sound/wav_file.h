// Reader of the WAV samples: RIFF PCM (plain or extensible header), 8 or 16 bits, mono or stereo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TWavSample {
    int32_t channels = 0;
    int32_t sample_rate = 0;
    int32_t bits = 0;
    std::vector<uint8_t> data; // the PCM frames as stored

    int32_t frame_bytes() const { return channels * bits / 8; }
    int32_t frame_count() const {
        return frame_bytes() > 0 ? static_cast<int32_t>(data.size() / frame_bytes()) : 0;
    }
};

// Empty error on success; otherwise why the file is refused.
struct TWavResult {
    TWavSample sample;
    std::string error;
};

TWavResult read_wav(const std::vector<uint8_t>& bytes);
TWavResult read_wav_file(const std::string& path);
