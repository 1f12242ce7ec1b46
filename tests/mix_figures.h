// Figures of a recorded stereo mix: the peak of each channel and the clicks, measured the same way
// on a short test capture and on a long recording of a game.
#pragma once

#include "sound/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

// A click is a sample-to-sample step far above every step of the sound around it: a source cut
// off mid-sound jumps by its whole level once, while the sound itself moves by much less. Each
// step is compared with the largest step within 5 ms either side, leaving out the two next to
// it (the resampler smears a cut over a couple of samples). Steps quieter than this count for
// nothing: a faded end is far below it.
constexpr double click_floor = 0.01;
constexpr int32_t click_guard = 2;

struct TMixFigures {
    double peak[2] = {0, 0};     // of the left and the right channel, 1 = full scale
    int64_t above[2] = {0, 0};   // values above the peak limit given to mix_figures
    double worst_step_ratio = 0; // the largest step against the largest step around it
    double worst_step_second = 0;
    int64_t clicks = 0; // steps at least click_ratio times the steps around them
};

// The largest value of each run of `width` values starting at each index (the tail is shorter).
inline std::vector<float> running_max(const std::vector<float>& values, size_t width) {
    std::vector<float> result(values.size(), 0);
    std::deque<size_t> candidates;
    for (size_t end = values.size(); end-- > 0;) {
        while (!candidates.empty() && values[candidates.back()] <= values[end])
            candidates.pop_back();
        candidates.push_back(end);
        if (candidates.front() >= end + width) candidates.pop_front();
        result[end] = values[candidates.front()];
    }
    return result;
}

inline void add_channel(TMixFigures& figures, const std::vector<float>& values, int32_t channel, int32_t rate,
                        double peak_limit, double click_ratio) {
    for (float v : values) {
        figures.peak[channel] = std::max(figures.peak[channel], static_cast<double>(std::abs(v)));
        if (std::abs(v) > peak_limit) ++figures.above[channel];
    }
    if (values.size() < 2) return;
    std::vector<float> steps(values.size(), 0);
    for (size_t i = 1; i < values.size(); ++i)
        steps[i] = std::abs(values[i] - values[i - 1]);
    const size_t reach = static_cast<size_t>(rate / 200), width = reach - click_guard;
    const std::vector<float> around = running_max(steps, width);
    for (size_t i = reach; i + reach < steps.size(); ++i) {
        if (steps[i] < click_floor) continue;
        const double before = around[i - reach], after = around[i + click_guard + 1];
        const double ratio = steps[i] / std::max({before, after, 1e-6});
        if (ratio >= click_ratio) ++figures.clicks;
        if (ratio > figures.worst_step_ratio) {
            figures.worst_step_ratio = ratio;
            figures.worst_step_second = static_cast<double>(i) / rate;
        }
    }
}

// 16-bit stereo only; other layouts give empty figures.
inline TMixFigures mix_figures(const TWavSample& wav, double peak_limit = 0.9, double click_ratio = 4) {
    TMixFigures figures;
    if (wav.bits != 16 || wav.channels != 2) return figures;
    for (int32_t channel = 0; channel < 2; ++channel) {
        std::vector<float> values;
        values.reserve(static_cast<size_t>(wav.frame_count()));
        for (size_t at = static_cast<size_t>(channel) * 2; at + 1 < wav.data.size(); at += 4)
            values.push_back(static_cast<int16_t>(wav.data[at] | (wav.data[at + 1] << 8)) / 32768.0f);
        add_channel(figures, values, channel, wav.sample_rate, peak_limit, click_ratio);
    }
    return figures;
}
