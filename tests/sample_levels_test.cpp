// The levels of the nine generated samples: below full scale, without a click at either end, and
// balanced so that no effect drowns another.
#include "sound/wav_file.h"
#include "sound_levels.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const std::filesystem::path data_dir = std::filesystem::path(QUADRELON_GAME_DIR) / "dane";

const char* const sample_files[] = {"klocopad2.wav", "bzium1.wav", "bum.wav",  "wyb.wav",  "pop.wav",
                                    "obrot.wav",     "spusc.wav",  "etap.wav", "znik3.wav"};

constexpr double highest_peak = 0.8;   // -2 dBFS
constexpr double ramp_seconds = 0.003; // the ends rise from and fall to silence over this time
constexpr double widest_spread_db = 9; // loudest against quietest
constexpr double faintest_loudness_db = -24;
constexpr float one_step = 1.0f / 32768; // a rounding of the 16-bit values

// The first index whose value rises above a straight ramp from 0 to highest_peak over the
// ramp time, reading from the given end; -1 when none does.
int32_t first_above_ramp(const std::vector<float>& values, int32_t rate, bool from_the_end) {
    const int32_t ramp = static_cast<int32_t>(rate * ramp_seconds);
    for (int32_t i = 0; i < ramp && i < static_cast<int32_t>(values.size()); ++i) {
        const float value = values[from_the_end ? values.size() - 1 - i : static_cast<size_t>(i)];
        if (std::abs(value) > highest_peak * i / ramp + one_step) return i;
    }
    return -1;
}

TEST(SampleLevels, EverySampleStaysBelowFullScaleAndRampsAtBothEnds) {
    for (const char* name : sample_files) {
        const TWavResult wav = read_wav_file((data_dir / name).string());
        ASSERT_EQ(wav.error, "") << name;
        const std::vector<float> values = channel_values(wav.sample);
        ASSERT_FALSE(values.empty()) << name;
        EXPECT_LE(peak_of(values), highest_peak) << name;
        EXPECT_EQ(first_above_ramp(values, wav.sample.sample_rate, false), -1) << name << " start";
        EXPECT_EQ(first_above_ramp(values, wav.sample.sample_rate, true), -1) << name << " end";
    }
}

TEST(SampleLevels, NoEffectIsFarLouderThanTheQuietest) {
    double loudest = -200, quietest = 0;
    for (const char* name : sample_files) {
        const TWavResult wav = read_wav_file((data_dir / name).string());
        ASSERT_EQ(wav.error, "") << name;
        const std::vector<float> values = channel_values(wav.sample);
        const double loudness = loudness_db(values, wav.sample.sample_rate);
        std::printf("%-14s peak %.3f  loudness %6.1f dB\n", name, peak_of(values), loudness);
        EXPECT_GE(loudness, faintest_loudness_db) << name;
        loudest = std::max(loudest, loudness);
        quietest = std::min(quietest, loudness);
    }
    EXPECT_LE(loudest - quietest, widest_spread_db);
}

// The measure itself: a steady tone with silence around it reads as its own RMS.
TEST(SampleLevels, LoudnessIsTheRmsOfTheSoundingPart) {
    std::vector<float> values(44100, 0.0f);
    for (size_t i = 11025; i < 22050; ++i)
        values[i] = 0.5f * static_cast<float>(std::sin(2 * 3.14159265358979 * 441 * i / 44100.0));
    EXPECT_NEAR(loudness_db(values, 44100), 20 * std::log10(0.5 / std::sqrt(2.0)), 0.05);
    EXPECT_EQ(loudness_db(std::vector<float>(4410, 0.0f), 44100), -200);
}

} // namespace
