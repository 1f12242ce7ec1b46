/*
 * Synthesises each sound effect sample by sample into a float buffer of a fixed rate and length,
 * then passes it through finish, which fades both ends and scales the loudest sample to the
 * effect's peak. The generators mix decaying sinusoids, band-limited sawtooths and filtered noise.
 * The noise comes from hash01, so a given index and seed always yield the same sample and every
 * build writes the same audio. encode_wav then turns a finished sound into 16-bit mono PCM bytes,
 * clamping any sample outside -1 .. 1.
 */
#include "tools/datagen/sounds.h"

#include "tools/datagen/picture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979;

TSound silence(int32_t rate, double seconds) {
    // The sample count is rate times seconds, truncated; for example 22050 * 0.24 gives 5292
    // samples.
    return {rate, std::vector<float>(static_cast<size_t>(rate * seconds), 0.0f)};
}

// Repeatable white noise in -1 .. 1.
float noise(int32_t index, int32_t seed) {
    // hash01 lies in [0, 1), so the result lies in [-1, 1). The row argument stays 0, so only the
    // index and the seed vary, and each effect passes its own seed so that their noise differs.
    return 2 * hash01(index, 0, seed) - 1;
}

// Two-pole state-variable filter; its band-pass and low-pass outputs.
struct TFilter {
    // low and band carry the filter's state from one sample to the next, so a TFilter must be
    // stepped once per sample, in order, for a single signal.
    double low = 0, band = 0;
    void step(double input, double rate, double cutoff, double damping) {
        // The cutoff is capped at a sixth of the rate, so f never exceeds 2 sin(pi / 6) = 1. For
        // example, 1700 Hz at 44100 Hz gives f of about 0.242.
        const double f = 2 * std::sin(pi * std::min(cutoff, rate / 6) / rate);
        low += f * band;
        // damping scales the band feedback; a larger damping gives a wider, less resonant peak.
        const double high = input - low - damping * band;
        band += f * high;
    }
};

// 0 at 0, rising smoothly to 1 at 1.
float raised_cosine(double t) {
    return static_cast<float>(0.5 - 0.5 * std::cos(pi * t));
}

// Short fades at both ends so nothing clicks, then the loudest sample is set to `peak`.
TSound finish(TSound sound, float peak) {
    std::vector<float>& s = sound.samples;
    // At 22050 Hz these are 88 and 441 samples; at 44100 Hz they are 176 and 882.
    const size_t fade_in = static_cast<size_t>(sound.sample_rate * 0.004),
                 fade_out = static_cast<size_t>(sound.sample_rate * 0.02);
    // The size checks guard sounds shorter than a fade. The first sample gets weight 0. A
    // zero-length fade runs no iterations, so it never divides by zero.
    for (size_t i = 0; i < fade_in && i < s.size(); ++i)
        s[i] *= raised_cosine(static_cast<double>(i) / fade_in);
    // This loop counts from the end, so the last sample gets weight 0.
    for (size_t i = 0; i < fade_out && i < s.size(); ++i)
        s[s.size() - 1 - i] *= raised_cosine(static_cast<double>(i) / fade_out);
    // Normalising after the fades keeps the fades from changing the final peak. The loudest > 0
    // check leaves an all-silent buffer untouched rather than dividing by zero.
    float loudest = 0;
    for (float value : s)
        loudest = std::max(loudest, std::abs(value));
    if (loudest > 0)
        for (float& value : s)
            value *= peak / loudest;
    return sound;
}

// Sums the Fourier series of a sawtooth with harmonics strictly below limit, so nothing aliases.
// Here phase is in cycles. For example, frequency 98 with limit 6000 gives k = 1 .. 61, because 61
// * 98 = 5978 and 62 * 98 = 6076. The 2 / pi factor brings the ramp to about -1 .. 1.
double sawtooth(double phase, double frequency, double limit) {
    double sum = 0;
    for (int32_t k = 1; k * frequency < limit; ++k)
        sum += std::sin(2 * pi * k * phase) / k;
    return sum * 2 / pi;
}

} // namespace

TSound make_knock() {
    TSound sound = silence(22050, 0.24);
    // Each row holds a mode's frequency in Hz, its amplitude and its decay rate per second; the
    // lowest mode rings longest.
    const double modes[][3] = {{150, 1.0, 26}, {343, 0.55, 38}, {721, 0.3, 55}, {1353, 0.14, 80}};
    TFilter click;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = static_cast<double>(i) / sound.sample_rate;
        // bend starts at 1.12 and falls to about 1.03 by 50 ms, so every mode starts slightly
        // sharp and settles to its pitch.
        const double bend = 1 + 0.12 * std::exp(-t * 70);
        double value = 0;
        for (const auto& mode : modes)
            value += mode[1] * std::exp(-t * mode[2]) * std::sin(2 * pi * mode[0] * bend * t);
        // The filter is stepped on every sample, even after the click has died away, so its state
        // stays continuous. exp(-t * 350) confines the band-passed noise to the first few
        // milliseconds.
        click.step(noise(static_cast<int32_t>(i), 1), sound.sample_rate, 2400, 0.7);
        value += 1.6 * click.band * std::exp(-t * 350);
        sound.samples[i] = static_cast<float>(value);
    }
    return finish(sound, 0.8f);
}

TSound make_buzz() {
    TSound sound = silence(44100, 0.72);
    TFilter tone;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = static_cast<double>(i) / sound.sample_rate;
        // pulse_time repeats every 0.36 s, so the 0.72 s sound holds two pulses. The gate rises
        // over 12 ms, holds at 1 until 0.26 s and falls to 0 at 0.3 s. It then stays silent until
        // the next pulse.
        const double pulse_time = std::fmod(t, 0.36);
        const double gate = std::min({1.0, pulse_time / 0.012, std::max(0.0, (0.3 - pulse_time) / 0.04)});
        // This adds a vibrato of ±0.6 % at 6 Hz to both sawtooths.
        const double wobble = 0.006 * std::sin(2 * pi * 6 * t);
        const double raw =
            sawtooth(98 * t * (1 + wobble), 98, 6000) + 0.6 * sawtooth(147.5 * t * (1 + wobble), 147.5, 6000);
        // The 1700 Hz low-pass softens the sawtooths. The tremolo then swings the gain between 0.3
        // and 1.0 at 28 Hz.
        tone.step(raw, sound.sample_rate, 1700, 0.5);
        const double tremolo = 0.65 + 0.35 * std::sin(2 * pi * 28 * t);
        sound.samples[i] = static_cast<float>(tone.low * tremolo * gate);
    }
    return finish(sound, 0.8f);
}

TSound make_explosion() {
    TSound sound = silence(44100, 1.4);
    TFilter rumble, crackle;
    // The thump's phase is accumulated from its changing frequency, so the glide from 92 Hz down
    // toward 32 Hz has no jumps.
    double thump_phase = 0;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = static_cast<double>(i) / sound.sample_rate;
        const double attack = std::min(1.0, t / 0.004);
        // The rumble's cutoff starts at 2980 Hz and sinks toward 180 Hz as the noise darkens.
        rumble.step(noise(static_cast<int32_t>(i), 2), sound.sample_rate, 180 + 2800 * std::exp(-t * 5), 0.9);
        double value = rumble.low * attack * std::exp(-t * 3.0) * 2.2;
        thump_phase += (32 + 60 * std::exp(-t * 4)) / sound.sample_rate;
        value += 0.9 * std::sin(2 * pi * thump_phase) * attack * std::exp(-t * 4.5);
        // Time is cut into 90 slots a second. A hashed 35 % of the slots before 0.8 s each get a
        // spark that falls as exp(-6 * fraction) within its slot.
        const int32_t grain = static_cast<int32_t>(t * 90);
        const double spark =
            hash01(grain, 9, 3) < 0.35 && t < 0.8 ? std::exp(-std::fmod(t * 90, 1.0) * 6) : 0;
        crackle.step(noise(static_cast<int32_t>(i), 4) * spark, sound.sample_rate, 1600, 0.6);
        value += 0.8 * crackle.band * std::exp(-t * 2.5);
        // tanh softly limits the peaks before finish rescales the whole sound to 0.61.
        sound.samples[i] = static_cast<float>(std::tanh(1.8 * value)); // a little grit and weight
    }
    return finish(sound, 0.61f);
}

TSound make_tick() {
    TSound sound = silence(44100, 0.07);
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = static_cast<double>(i) / sound.sample_rate;
        // A 1320 Hz tone with its octave at 0.3 strength, decaying at 85 per second; by the end of
        // the 70 ms it is at about 0.0026.
        const double body = std::sin(2 * pi * 1320 * t) + 0.3 * std::sin(2 * pi * 2640 * t);
        sound.samples[i] = static_cast<float>(body * std::exp(-t * 85));
    }
    return finish(sound, 0.4f);
}

TSound make_pop() {
    TSound sound = silence(44100, 0.13);
    double phase = 0;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = static_cast<double>(i) / sound.sample_rate;
        // The phase accumulates a rising glide from 350 Hz toward 1400 Hz with an 18 ms time
        // constant. The envelope has a 3 ms attack and then decays at 42 per second.
        phase += (350 + 1050 * (1 - std::exp(-t / 0.018))) / sound.sample_rate;
        const double envelope = std::min(1.0, t / 0.003) * std::exp(-t * 42);
        sound.samples[i] = static_cast<float>(std::sin(2 * pi * phase) * envelope);
    }
    return finish(sound, 0.54f);
}

TSound make_swish() {
    TSound sound = silence(44100, 0.2);
    TFilter air;
    // length equals the sound's duration, so the squared sine goes 0, 1, 0 across exactly the
    // whole sound. Over that time the cutoff rises from 700 Hz to 3500 Hz.
    const double length = 0.2;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = static_cast<double>(i) / sound.sample_rate;
        air.step(noise(static_cast<int32_t>(i), 5), sound.sample_rate, 700 * std::pow(5.0, t / length), 0.45);
        const double shape = std::pow(std::sin(pi * t / length), 2.0);
        sound.samples[i] = static_cast<float>(air.band * shape);
    }
    return finish(sound, 0.8f);
}

TSound make_whoosh() {
    TSound sound = silence(44100, 0.38);
    TFilter air, body;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = static_cast<double>(i) / sound.sample_rate;
        // Both filters take the same noise sample. air is a band-pass sweeping from 3020 Hz down
        // toward 220 Hz, and body is a steady 300 Hz low-pass that adds weight.
        const double n = noise(static_cast<int32_t>(i), 6);
        air.step(n, sound.sample_rate, 2800 * std::exp(-t * 6.5) + 220, 0.8);
        body.step(n, sound.sample_rate, 300, 1.0);
        // The envelope ramps up over 40 ms and then decays from that same point, so it is
        // continuous at its peak.
        const double envelope = std::min(1.0, t / 0.04) * std::exp(-std::max(0.0, t - 0.04) * 7);
        sound.samples[i] = static_cast<float>((air.band + 0.6 * body.low) * envelope);
    }
    return finish(sound, 0.8f);
}

TSound make_chime() {
    TSound sound = silence(22050, 1.2);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = static_cast<double>(i) / sound.sample_rate;
        double value = 0;
        for (size_t k = 0; k < std::size(notes); ++k) {
            // The notes enter 90 ms apart, and a note contributes nothing before its start.
            const double local = t - 0.09 * k;
            if (local < 0) continue;
            // In this frequency-modulated bell the modulator runs at twice the note's frequency.
            // Its index starts at 1.3 and decays faster than the tone, so the brightness fades
            // first. An extra partial at 2.76 times the note is added.
            const double index = 1.3 * std::exp(-local * 7);
            const double modulator = index * std::sin(2 * pi * 2 * notes[k] * local);
            const double bell = std::sin(2 * pi * notes[k] * local + modulator) +
                                0.25 * std::sin(2 * pi * 2.76 * notes[k] * local);
            value += bell * std::min(1.0, local / 0.003) * std::exp(-local * 3.6);
        }
        sound.samples[i] = static_cast<float>(value);
    }
    return finish(sound, 0.45f);
}

TSound make_shimmer() {
    TSound sound = silence(44100, 0.9);
    TFilter air;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = static_cast<double>(i) / sound.sample_rate;
        double value = 0;
        for (int32_t k = 0; k < 48; ++k) {
            // Each of the 48 sparkles draws its start, pitch (2000 .. 6000 Hz) and level (0.4 ..
            // 1.0) from hash01 with fixed arguments. That makes them constant across every sample.
            // The square root pushes the start times toward the end of the first 0.6 s.
            const double start = 0.6 * std::sqrt(hash01(k, 1, 8));
            const double local = t - start;
            if (local < 0) continue;
            const double frequency = 2000 + 4000 * hash01(k, 2, 8);
            value += (0.4 + 0.6 * hash01(k, 3, 8)) * std::sin(2 * pi * frequency * local) *
                     std::min(1.0, local / 0.002) * std::exp(-local * 28);
        }
        // The noise band rises from 1500 Hz to 6000 Hz over the 0.9 s under a half-sine swell, and
        // everything decays at 1.5 per second.
        air.step(noise(static_cast<int32_t>(i), 7), sound.sample_rate, 1500 * std::pow(4.0, t / 0.9), 0.3);
        value += 1.5 * air.band * std::sin(pi * t / 0.9);
        sound.samples[i] = static_cast<float>(value * std::exp(-t * 1.5));
    }
    return finish(sound, 0.8f);
}

std::vector<uint8_t> encode_wav(const TSound& sound) {
    std::vector<uint8_t> out;
    // Every multi-byte field is written little-endian, as RIFF requires. u16 writes only the low
    // two bytes of its argument.
    auto text = [&](const char* four) { out.insert(out.end(), four, four + 4); };
    auto u32 = [&](uint32_t v) {
        for (int32_t k = 0; k < 4; ++k)
            out.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    auto u16 = [&](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Each sample takes two bytes. The RIFF size, 36 plus the data, counts the whole file except
    // the first 8 bytes.
    const uint32_t data_bytes = static_cast<uint32_t>(sound.samples.size() * 2);
    text("RIFF");
    u32(36 + data_bytes);
    text("WAVE");
    text("fmt ");
    // The fmt chunk is 16 bytes. The byte rate is rate * 2 and the block align is 2, because each
    // frame is one 2-byte channel.
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<uint32_t>(sound.sample_rate));
    u32(static_cast<uint32_t>(sound.sample_rate * 2));
    u16(2);
    u16(16);
    text("data");
    u32(data_bytes);
    for (float value : sound.samples)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767))));
    return out;
}
