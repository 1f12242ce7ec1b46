// OpenAL Soft rendering into a wave file instead of a sound card. The wave writer mixes in real
// time, so each case lets its sounds run for a good while and compares energies with wide margins.
#include "mix_figures.h"
#include "sound/mix_headroom.h"
#include "sound/openal_sound.h"
#include "test_support.h"
#include "wav_fixture.h"
#include "wave_output.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

// One object serves the whole file. load writes sample files into its dir, and read_output reads
// the rendered output from its file.
TWaveOutput wave_output;

// The energies are sums of squared signed 16-bit values. left_samples keeps the left channel in
// order for step checks, and its size is the frame count that rms divides by.
struct TStereo {
    double left = 0, right = 0; // energy: sum of squares
    std::vector<int16_t> left_samples;
};

// The result is the square root of the mean square. For example, 100 frames all at 600 give an
// energy of 36,000,000, and the square root of 360,000 is 600. No frames give 0 rather than a
// division by zero.
double rms(double energy, const TStereo& heard) {
    return heard.left_samples.empty() ? 0
                                      : std::sqrt(energy / static_cast<double>(heard.left_samples.size()));
}

TStereo read_output() {
    const TWavResult wav = read_wav_file(wave_output.file.string());
    EXPECT_EQ(wav.error, "");
    EXPECT_EQ(wav.sample.channels, 2);
    EXPECT_EQ(wav.sample.bits, 16);
    TStereo heard;
    const std::vector<uint8_t>& d = wav.sample.data;
    // Each frame is four bytes: the left value, then the right, each as little-endian 16 bits. A
    // partial frame at the end is ignored.
    for (size_t at = 0; at + 4 <= d.size(); at += 4) {
        // The cast to int16_t turns values above 32767 negative; for example, bytes 0x00 then 0x80
        // give -32768.
        const auto left = static_cast<int16_t>(d[at] | (d[at + 1] << 8));
        const auto right = static_cast<int16_t>(d[at + 2] | (d[at + 3] << 8));
        heard.left += double(left) * left;
        heard.right += double(right) * right;
        heard.left_samples.push_back(left);
    }
    return heard;
}

int32_t load(TOpenALSound& sound, const std::vector<uint8_t>& wav) {
    // The counter gives every load a new file name within the run, so no sample file is written
    // over another.
    static int count = 0;
    const auto path = wave_output.dir.path / ("sample" + std::to_string(count++) + ".wav");
    write_bytes(path, wav);
    const int32_t sample = sound.sample_load(path.string());
    // A sample handle of 0 means failure, as the missing-file case below shows.
    EXPECT_GT(sample, 0) << sound.error_text();
    // These are the same near and far distances that the distance_gain cases use.
    sound.sample_set_min_max_distance(sample, 50, 5000);
    return sample;
}

void play(TOpenALSound& sound, int32_t sample, const TVector3f* position = nullptr, int32_t frequency = 0) {
    // The channel starts paused, so position and frequency are set before any of it is heard, and
    // unpausing comes last. The ASSERT_GE inside this void helper returns from play when no
    // channel is free.
    const int32_t channel = sound.play_paused(sample);
    ASSERT_GE(channel, 0);
    if (position) sound.set_position(channel, *position);
    if (frequency != 0) sound.set_frequency(channel, frequency);
    sound.set_paused(channel, false);
}

// One tick of plays on a fresh device, then the output that was heard.
TStereo render(const std::function<void(TOpenALSound&)>& tick) {
    {
        // The block ends the sound object's life before read_output, so the file is read once the
        // device is done with it. The 500 ms sleep lets the real-time writer render the tick's
        // sounds.
        TOpenALSound sound;
        EXPECT_TRUE(sound.init(44100, 32, true)) << sound.error_text();
        tick(sound);
        sound.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return read_output();
}

std::vector<uint8_t> tone() {
    return tone_wav(44100, 6615, 440);
} // 0.15 s

TEST(OpenALSound, APlayedSampleIsHeardOnBothSides) {
    // The sound is unpositioned, so both sides carry over 500 RMS, with energies within 10% of
    // each other.
    const TStereo heard = render([](TOpenALSound& sound) { play(sound, load(sound, tone())); });
    EXPECT_GT(rms(heard.left, heard), 500);
    EXPECT_GT(rms(heard.right, heard), 500);
    EXPECT_NEAR(heard.left / heard.right, 1.0, 0.1);
}

TEST(OpenALSound, APositionedSoundIsHeardOnTheSideTheCameraSeesItOn) {
    struct TCase {
        TVector3f listener;
        // The listener looks along the opposite of forward. With forward (0,0,1) it faces -z, so a
        // source at x = 30 is on its right.
        std::vector<TVector3f> forwards; // eye minus centre, set in this order
        TVector3f source;
        bool on_the_right;
    };
    const TCase cases[] = {
        {{0, 0, 0}, {{0, 0, 1}}, {30, 0, -5}, true},
        {{0, 0, 0}, {{0, 0, 1}}, {-30, 0, -5}, false},
        {{10, 20, 30}, {{1, 0, 0}}, {10, 20, 0}, true},            // looking along -x, right is -z
        {{10, 20, 30}, {{1, 0, 0}, {0, 0, 0}}, {10, 20, 0}, true}, // no direction keeps the last one
    };
    for (const TCase& c : cases) {
        const TStereo heard = render([&](TOpenALSound& sound) {
            for (const TVector3f& forward : c.forwards)
                sound.set_listener(c.listener, {0, 0, 0}, forward, {0, 1, 0});
            play(sound, load(sound, tone()), &c.source);
        });
        const double near_side = c.on_the_right ? heard.right : heard.left;
        const double far_side = c.on_the_right ? heard.left : heard.right;
        EXPECT_GT(rms(near_side, heard), 500) << c.source[0] << " " << c.source[2];
        // The near side needs more than four times the far side's energy, not just more.
        EXPECT_GT(near_side, 4 * far_side) << c.source[0] << " " << c.source[2];
    }
}

TEST(OpenALSound, APlayBeyondThirtyTwoBusyChannelsIsDropped) {
    TOpenALSound sound;
    ASSERT_TRUE(sound.init(44100, 32, true)) << sound.error_text();
    // The tone lasts 3 s, so no channel frees itself during the checks.
    const int32_t long_sample = load(sound, tone_wav(44100, 44100 * 3, 440, 0.01));
    std::set<int32_t> channels;
    for (int i = 0; i < 32; ++i)
        channels.insert(sound.play_paused(long_sample)); // handed out, not yet started
    EXPECT_EQ(channels.size(), 32u);
    EXPECT_FALSE(channels.count(-1));
    EXPECT_EQ(sound.play_paused(long_sample), -1);
    for (int32_t channel : channels)
        sound.set_paused(channel, false);
    // Starting the paused channels frees none of them.
    EXPECT_EQ(sound.play_paused(long_sample), -1);
    sound.close();

    // Channels come back when their sound has ended.
    ASSERT_TRUE(sound.init(44100, 32, true));
    // At 441 frames, the short tone lasts 10 ms at 44100 Hz.
    const int32_t short_sample = load(sound, tone_wav(44100, 441, 440, 0.01));
    for (int i = 0; i < 32; ++i)
        play(sound, short_sample);
    int32_t freed = -1;
    // Polls every 10 ms, for at most 300 tries or about 3 s, until an ended sound has given its
    // channel back.
    for (int wait = 0; wait < 300 && freed < 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        freed = sound.play_paused(short_sample);
    }
    EXPECT_GE(freed, 0);
}

// A sawtooth rises slowly and falls at once; played backwards it falls slowly.
double rising_share(const TStereo& heard) {
    // Only steps between 50 and 2000 in size count. This leaves out the sawtooth's large jump and
    // near-flat stretches. With no counted steps the share is 0.5.
    int rising = 0, falling = 0;
    for (size_t i = 1; i < heard.left_samples.size(); ++i) {
        const int step = heard.left_samples[i] - heard.left_samples[i - 1];
        if (step >= 50 && step <= 2000) ++rising;
        if (step <= -50 && step >= -2000) ++falling;
    }
    return rising + falling ? double(rising) / (rising + falling) : 0.5;
}

TEST(OpenALSound, AFrequencyBelowZeroPlaysTheSampleBackwards) {
    const std::vector<uint8_t> sawtooth =
        wav_file_bytes(1, 44100, 16, mono16(8820, [](int i) { return (i % 100) / 100.0 - 0.5; }));
    struct TCase {
        int32_t frequency;
        bool backwards;
    };
    // A rate of -22050 plays backwards at half speed and must still fall slowly rather than rise.
    for (const TCase& c : {TCase{44100, false}, TCase{-44100, true}, TCase{-22050, true}}) {
        const TStereo heard =
            render([&](TOpenALSound& sound) { play(sound, load(sound, sawtooth), nullptr, c.frequency); });
        EXPECT_GT(rms(heard.left, heard), 500) << c.frequency;
        if (c.backwards)
            EXPECT_LT(rising_share(heard), 0.1) << c.frequency;
        else
            EXPECT_GT(rising_share(heard), 0.9) << c.frequency;
    }
}

TEST(OpenALSound, MasterVolumeScalesEverySound) {
    auto at_volume = [](int32_t volume) {
        return render([&](TOpenALSound& sound) {
            sound.set_master_volume(volume);
            play(sound, load(sound, tone()));
        });
    };
    // 64 of 255 is close to a quarter of full volume. The square root of the energy ratio is the
    // amplitude ratio, so it should come out near 0.25.
    const TStereo full = at_volume(255), quarter = at_volume(64), silent = at_volume(0);
    EXPECT_GT(rms(full.left, full), 500);
    EXPECT_NEAR(std::sqrt(quarter.left / full.left), 0.25, 0.08);
    EXPECT_LT(rms(silent.left, silent), 5);
    EXPECT_LT(rms(silent.right, silent), 5);
}

TEST(OpenALSound, WithoutOutputSamplesAreCheckedAndPlaysAcceptedSilently) {
    std::filesystem::remove(wave_output.file);
    TOpenALSound sound;
    // Passing false as the third argument starts without an output device. Loading still reads and
    // checks files.
    ASSERT_TRUE(sound.init(44100, 32, false));
    const int32_t sample = load(sound, tone());
    EXPECT_EQ(sound.sample_load((wave_output.dir.path / "missing.wav").string()), 0);
    EXPECT_NE(sound.error_text().find("cannot open"), std::string::npos);
    // Forty plays, more than the 32 channels and at a negative rate, are all accepted with nothing
    // heard.
    for (int i = 0; i < 40; ++i)
        play(sound, sample, nullptr, -20000);
    sound.set_master_volume(100);
    sound.set_listener({1, 2, 3}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    sound.update();
    sound.close();
    EXPECT_FALSE(std::filesystem::exists(wave_output.file)); // no device was opened
}

// Sounds still playing when the library closes (the program ends) fade out instead of being cut:
// the device's last output is silence, reached without a jump.
TEST(OpenALSound, ClosingFadesPlayingSoundsOut) {
    // The tone is 2 s long at 0.7 of full scale. close is called after 300 ms while it still
    // plays, and the block closes it again when it ends.
    const TStereo heard = render([](TOpenALSound& sound) {
        play(sound, load(sound, tone_wav(44100, 44100 * 2, 440, 0.7))); // a cut would jump by 0.4 or so
        sound.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sound.close();
    });
    const TMixFigures figures = mix_figures(read_wav_file(wave_output.file.string()).sample);
    std::printf("closing: peak %.3f, worst step ratio %.2f\n", figures.peak[0], figures.worst_step_ratio);
    EXPECT_GT(figures.peak[0], 0.3); // the tone was heard
    EXPECT_LT(figures.worst_step_ratio, 2) << "at " << figures.worst_step_second << " s";
    ASSERT_GT(heard.left_samples.size(), 441u);
    // The last 441 frames, 10 ms, must all be below 300 in size.
    for (size_t at = heard.left_samples.size() - 441; at < heard.left_samples.size(); ++at)
        ASSERT_LT(std::abs(heard.left_samples[at]), 300)
            << "frame " << at << " of " << heard.left_samples.size();
}

TEST(MixHeadroom, RestPeaksLookFromEachBlockToTheEnd) {
    // 10 ms blocks at 1000 Hz: 10 frames each; loudest 0.5 in the first block, 0.25 in the third.
    const std::vector<uint8_t> bytes = wav_file_bytes(1, 1000, 16, mono16(30, [](int i) {
                                                          return i == 3 ? 0.5 : i == 25 ? -0.25 : 0.0;
                                                      }));
    const TWavSample wav = read_wav(bytes).sample;
    // forward[k] is the loudest value from block k to the end, and backward[k] the loudest from
    // block k back to the start.
    const std::vector<float> forward = rest_peaks(wav, false), backward = rest_peaks(wav, true);
    ASSERT_EQ(forward.size(), 3u);
    EXPECT_NEAR(forward[0], 0.5, 1e-3);
    EXPECT_NEAR(forward[1], 0.25, 1e-3);
    EXPECT_NEAR(forward[2], 0.25, 1e-3);
    EXPECT_NEAR(backward[0], 0.5, 1e-3);
    EXPECT_NEAR(backward[1], 0.5, 1e-3);
    EXPECT_NEAR(backward[2], 0.5, 1e-3);

    struct TCase {
        double seconds, pitch;
        float peak;
    };
    // The time into the sample is seconds times pitch. For example, 0.0075 s at pitch 2 is 15 ms,
    // block 1, giving 0.25; 0.07 s at pitch 0.5 is 35 ms, past the end, giving 0. A negative time
    // reads block 0.
    const TCase cases[] = {{-0.05, 1, 0.5}, {0, 1, 0.5},       {0.015, 1, 0.25},  {0.0075, 2, 0.25},
                           {0.03, 1, 0},    {0.02, 0.5, 0.25}, {0.04, 0.5, 0.25}, {0.07, 0.5, 0}};
    for (const TCase& c : cases)
        EXPECT_NEAR(rest_peak_at(forward, c.seconds, c.pitch), c.peak, 1e-3)
            << c.seconds << " s x" << c.pitch;
}

TEST(MixHeadroom, DistanceAndSideBoundWhatReachesEachChannel) {
    // The gain is the near distance over the distance, kept at 1 inside 50 and measured at no more
    // than 5000. So 100 gives 50/100 = 0.5, and 10000 gives 50/5000 = 0.01.
    EXPECT_FLOAT_EQ(distance_gain(0, 50, 5000), 1);
    EXPECT_FLOAT_EQ(distance_gain(50, 50, 5000), 1);
    EXPECT_FLOAT_EQ(distance_gain(100, 50, 5000), 0.5f);
    EXPECT_FLOAT_EQ(distance_gain(10000, 50, 5000), 0.01f);
    struct TCase {
        float side;
        float left, right;
    };
    const TCase cases[] = {{0, 0.6f, 0.6f}, {1, 0, 1}, {-1, 1, 0}, {0.3f, 0.42f, 0.9f}, {-0.5f, 1, 0.3f}};
    for (const TCase& c : cases) {
        const TStereoGain pan = pan_bound(c.side);
        EXPECT_NEAR(pan.left, c.left, 1e-6) << c.side;
        EXPECT_NEAR(pan.right, c.right, 1e-6) << c.side;
    }
}

TEST(MixHeadroom, TheMixIsTurnedDownOnlyWhenTheVoicesTogetherCouldPassTheLimit) {
    struct TCase {
        std::vector<TStereoGain> voices;
        float master, factor;
    };
    // The cases imply a limit of 0.9 per side. A left sum of 1.2 gives 0.9/1.2 = 0.75, and three
    // voices at 0.5 give 0.9/1.5 = 0.6. At a master of 0.5 the sum is 0.6, below the limit, so the
    // factor stays 1.
    const TCase cases[] = {
        {{}, 1, 1},
        {{{0.9f, 0.9f}}, 1, 1},                   // alone at the limit
        {{{0.8f, 0.1f}, {0.1f, 0.8f}}, 1, 1},     // one on each side
        {{{0.6f, 0.3f}, {0.6f, 0.3f}}, 1, 0.75f}, // the left side sums to 1.2
        {{{0.6f, 0.3f}, {0.6f, 0.3f}}, 0.5f, 1},  // a low master volume leaves room
        {{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}, 1, 0.6f},
    };
    for (const TCase& c : cases)
        EXPECT_NEAR(headroom_factor(c.voices, c.master), c.factor, 1e-5)
            << c.voices.size() << " " << c.master;
}

TEST(OpenALSound, VersionOfTheRunningLibrary) {
    struct TCase {
        const char* text;
        double version;
    };
    // The version after ALSOFT reads as major plus minor/100 plus patch/10000, with the patch
    // capped at 99. So 1.19.1 gives 1.1901 and 1.9.563 gives 1 + 0.09 + 0.0099 = 1.0999. Text
    // without ALSOFT, or with no number after it, gives 0.
    const TCase cases[] = {
        {"1.1 ALSOFT 1.19.1", 1.1901},
        {"1.1 ALSOFT 1.23.1", 1.2301},
        {"1.1 ALSOFT 1.9.563", 1.0999},
        {"1.1 ALSOFT 1.18.200", 1.1899},
        {"1.1 ALSOFT 1.19", 1.19},
        {"1.1 Creative Labs", 0},
        {"1.1 ALSOFT x", 0},
        {"", 0},
    };
    for (const TCase& c : cases)
        EXPECT_NEAR(openal_soft_version(c.text), c.version, 1e-9) << c.text;
    TOpenALSound sound;
    EXPECT_EQ(sound.name(), "OpenAL Soft");
    EXPECT_GE(sound.version(), sound.minimum_version());
    EXPECT_LT(sound.version(), 100);
}

} // namespace
