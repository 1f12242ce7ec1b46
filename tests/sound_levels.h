// How loud a sound is, measured the same way on the sample files and on the recorded mix.
#pragma once

#include "sound/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// One channel of 16-bit PCM as values in -1 .. 1.
inline std::vector<float> channel_values(const TWavSample& wav, int32_t channel = 0) {
    std::vector<float> values;
    const size_t frame = static_cast<size_t>(wav.frame_bytes()), at = static_cast<size_t>(channel) * 2;
    for (size_t start = 0; wav.bits == 16 && start + frame <= wav.data.size(); start += frame)
        values.push_back(static_cast<int16_t>(wav.data[start + at] | (wav.data[start + at + 1] << 8)) /
                         32768.0f);
    return values;
}

inline double peak_of(const std::vector<float>& values) {
    double peak = 0;
    for (float v : values)
        peak = std::max(peak, static_cast<double>(std::abs(v)));
    return peak;
}

// Loudness in dB of full scale: the RMS over the sound's active part, which is every 10 ms block
// whose own RMS is within 20 dB of the loudest block. Silence before, between and after the
// sound does not count, so short and long sounds compare as heard. -200 for silence.
inline double loudness_db(const std::vector<float>& values, int32_t rate) {
    const size_t block = static_cast<size_t>(rate / 100);
    std::vector<double> energies;
    for (size_t start = 0; block > 0 && start + block <= values.size(); start += block) {
        double energy = 0;
        for (size_t i = start; i < start + block; ++i)
            energy += static_cast<double>(values[i]) * values[i];
        energies.push_back(energy / block);
    }
    const double loudest = energies.empty() ? 0 : *std::max_element(energies.begin(), energies.end());
    double sum = 0;
    int32_t active = 0;
    for (double energy : energies)
        if (energy >= loudest / 100 && energy > 0) {
            sum += energy;
            ++active;
        }
    return active ? 10 * std::log10(sum / active) : -200;
}
