// How far the mix must be turned down so that overlapping sounds stay below full scale, worked out
// from what is playing: each sample's loudest value from any point to its end, the distance and
// side of each voice and the master volume. A sound heard alone is never turned down.
#pragma once

#include "sound/wav_file.h"

#include <cstdint>
#include <vector>

// The mix stays at or below this part of full scale.
constexpr float mix_peak_limit = 0.9f;
// Length of the blocks of rest_peaks.
constexpr double rest_peak_block_seconds = 0.01;

// For each block of the sample (played forwards, or backwards when asked), the loudest value
// from that block to the end, 1 = full scale.
std::vector<float> rest_peaks(const TWavSample& wav, bool backward);

// The loudest value still to come of a voice that started `seconds` ago playing `pitch` times
// faster than recorded; 0 once it is over.
float rest_peak_at(const std::vector<float>& peaks, double seconds, double pitch);

// The inverse-distance gain of a source: 1 up to min_distance, then min_distance / distance,
// held from max_distance on.
float distance_gain(float distance, float min_distance, float max_distance);

// The most of a source that reaches each output channel.
struct TStereoGain {
    float left = 0, right = 0;
};

// OpenAL Soft's stereo panning, bounded from above (measured on 1.19): a source straight ahead
// reaches each side with 0.6, one 45 degrees or more to a side reaches that side whole and the
// other hardly at all. side is the direction to the source along the listener's right, -1 .. 1;
// a source on the listener itself sounds as one straight ahead (side 0).
TStereoGain pan_bound(float side);

// The factor 0 .. 1 on the master volume that keeps the sum of the voices' loudest values to
// come in each channel (each with its distance gain and pan bound) at or below mix_peak_limit.
float headroom_factor(const std::vector<TStereoGain>& voices, float master_gain);
