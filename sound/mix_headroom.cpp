/*
 * Works out how far to turn the mix down, from plain numbers. rest_peaks reduces a sample to the
 * loudest value left per block, and rest_peak_at looks one up by time and pitch. distance_gain and
 * pan_bound scale that value into each output channel, and headroom_factor sums all voices per
 * channel into a factor on the master volume.
 */
#include "sound/mix_headroom.h"

#include <algorithm>
#include <cmath>

namespace {

float value_at(const TWavSample& wav, size_t frame, int32_t channel) {
    const size_t at = frame * static_cast<size_t>(wav.frame_bytes()) +
                      static_cast<size_t>(channel) * static_cast<size_t>(wav.bits / 8);
    // 16-bit data is signed little-endian and 8-bit data unsigned around 128, so byte 0 reads as
    // -1.
    if (wav.bits == 16) return static_cast<int16_t>(wav.data[at] | (wav.data[at + 1] << 8)) / 32768.0f;
    return (wav.data[at] - 128) / 128.0f;
}

} // namespace

std::vector<float> rest_peaks(const TWavSample& wav, bool backward) {
    const size_t frames = static_cast<size_t>(wav.frame_count());
    const size_t block = std::max<size_t>(1, static_cast<size_t>(wav.sample_rate * rest_peak_block_seconds));
    std::vector<float> peaks((frames + block - 1) / block, 0.0f);
    for (size_t frame = 0; frame < frames; ++frame) {
        const size_t played = backward ? frames - 1 - frame : frame;
        for (int32_t channel = 0; channel < wav.channels; ++channel)
            peaks[played / block] = std::max(peaks[played / block], std::abs(value_at(wav, frame, channel)));
    }
    // A running maximum from the last block down makes each entry the loudest of its own block and
    // all later ones.
    for (size_t index = peaks.size(); index-- > 1;)
        peaks[index - 1] = std::max(peaks[index - 1], peaks[index]);
    return peaks;
}

float rest_peak_at(const std::vector<float>& peaks, double seconds, double pitch) {
    // 0.25 s at pitch 2 reads block 50; a time before the start reads block 0.
    const double block = std::max(0.0, seconds * pitch / rest_peak_block_seconds);
    if (block >= static_cast<double>(peaks.size())) return 0;
    return peaks[static_cast<size_t>(block)];
}

float distance_gain(float distance, float min_distance, float max_distance) {
    const float held = std::clamp(distance, min_distance, std::max(min_distance, max_distance));
    return held > 0 ? min_distance / held : 1.0f;
}

TStereoGain pan_bound(float side) {
    const float near = std::min(1.0f, 0.6f + std::abs(side)), far = 0.6f * (1 - std::abs(side));
    return side < 0 ? TStereoGain{near, far} : TStereoGain{far, near};
}

float headroom_factor(const std::vector<TStereoGain>& voices, float master_gain) {
    TStereoGain sum;
    for (const TStereoGain& voice : voices) {
        sum.left += voice.left;
        sum.right += voice.right;
    }
    const float loudest = std::max(sum.left, sum.right) * master_gain;
    // Two voices of 0.6 per channel at master 1 sum to 1.2, giving 0.9 / 1.2 = 0.75.
    return loudest > mix_peak_limit ? mix_peak_limit / loudest : 1.0f;
}
