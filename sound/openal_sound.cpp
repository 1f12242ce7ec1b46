#include "sound/openal_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

namespace {

// Playback rates are held within these bounds: at 0 Hz a sound would never end and would keep its
// channel for ever.
constexpr int32_t lowest_frequency = 100;
constexpr int32_t highest_frequency = 705600;

// The mixer works a little ahead of the program's clock and starts a play at its next block:
// the headroom looks at each voice as if it had started this much later.
constexpr double mixer_lead_seconds = 0.05;
// A gain change reaches silence within one block of the mixer; a stop waits for a few.
constexpr auto fade_out_time = std::chrono::milliseconds(60);

ALenum buffer_format(const TWavSample& wav) {
    if (wav.channels == 2) return wav.bits == 16 ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8;
    return wav.bits == 16 ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8;
}

// 0 and an AL error when the device refuses the data.
ALuint make_buffer(const TWavSample& wav, const std::vector<uint8_t>& data) {
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, buffer_format(wav), data.data(), static_cast<ALsizei>(data.size()), wav.sample_rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

std::vector<uint8_t> reversed_frames(const TWavSample& wav) {
    const size_t frame = static_cast<size_t>(wav.frame_bytes());
    std::vector<uint8_t> reversed(wav.data.size());
    for (size_t at = 0, back = wav.data.size() - frame; at < wav.data.size(); at += frame, back -= frame)
        std::copy_n(wav.data.begin() + static_cast<std::ptrdiff_t>(at), frame,
                    reversed.begin() + static_cast<std::ptrdiff_t>(back));
    return reversed;
}

// The library's own version needs a context; a loopback device gives one without touching any
// output.
double read_running_version() {
    auto open_loopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!open_loopback) return 0;
    ALCdevice* loopback = open_loopback(nullptr);
    if (!loopback) return 0;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 44100,
                                 0};
    double version = 0;
    if (ALCcontext* probe = alcCreateContext(loopback, attributes)) {
        ALCcontext* previous = alcGetCurrentContext();
        alcMakeContextCurrent(probe);
        if (const ALchar* text = alGetString(AL_VERSION)) version = openal_soft_version(text);
        alcMakeContextCurrent(previous);
        alcDestroyContext(probe);
    }
    alcCloseDevice(loopback);
    return version;
}

float length_of(const TVector3f& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

TVector3f cross(const TVector3f& a, const TVector3f& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float dot(const TVector3f& a, const TVector3f& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

} // namespace

double openal_soft_version(const std::string& al_version) {
    const size_t at = al_version.find("ALSOFT ");
    if (at == std::string::npos) return 0;
    int major = 0, minor = 0, patch = 0;
    if (std::sscanf(al_version.c_str() + at + 7, "%d.%d.%d", &major, &minor, &patch) < 2) return 0;
    if (major < 0 || minor < 0 || minor > 99 || patch < 0) return 0;
    return major + minor / 100.0 +
           std::min(patch, 99) / 10000.0; // a long patch number must not reach the minor
}

double TOpenALSound::version() const {
    static const double running = read_running_version();
    return running;
}

bool TOpenALSound::fail(const std::string& why) {
    last_error = why;
    close();
    return false;
}

bool TOpenALSound::init(int32_t mix_rate, int32_t channel_count, bool output_enabled) {
    close();
    last_error.clear();
    if (!output_enabled) return true;
    device = alcOpenDevice(nullptr);
    if (!device) return fail("the default sound device could not be opened");
    const ALCint attributes[] = {ALC_FREQUENCY, mix_rate, 0};
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) return fail("the sound device refused to start mixing");
    alGetError();
    std::vector<ALuint> sources(static_cast<size_t>(std::max(channel_count, 0)));
    alGenSources(static_cast<ALsizei>(sources.size()), sources.data());
    if (alGetError() != AL_NO_ERROR)
        return fail("the sound device has fewer than " + std::to_string(sources.size()) + " voices");
    for (ALuint source : sources) {
        TChannel channel;
        channel.source = source;
        channels.push_back(channel);
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    apply_headroom();
    if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
        defer_updates = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
        process_updates = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
    }
    if (defer_updates && process_updates) defer_updates();
    return true;
}

// Cutting voices off mid-sound clicks: the mix is faded to silence first.
void TOpenALSound::fade_out_and_stop() {
    bool audible = false;
    for (const TChannel& channel : channels) {
        ALint state = AL_STOPPED;
        alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
        audible = audible || state == AL_PLAYING;
    }
    if (audible && listener_gain > 0) {
        alListenerf(AL_GAIN, 0);
        if (process_updates) process_updates();
        std::this_thread::sleep_for(fade_out_time);
    }
    for (const TChannel& channel : channels)
        alSourceStop(channel.source);
}

void TOpenALSound::close() {
    if (context) {
        alcMakeContextCurrent(context);
        fade_out_and_stop();
        for (TChannel& channel : channels)
            alDeleteSources(1, &channel.source);
        for (TLoadedSample& sample : samples) {
            if (sample.forward) alDeleteBuffers(1, &sample.forward);
            if (sample.backward) alDeleteBuffers(1, &sample.backward);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    device = nullptr;
    context = nullptr;
    defer_updates = nullptr;
    process_updates = nullptr;
    channels.clear();
    samples.clear();
    listener_gain = -1;
}

int32_t TOpenALSound::sample_load(const std::string& path) {
    TWavResult wav = read_wav_file(path);
    if (!wav.error.empty()) {
        last_error = wav.error;
        return 0;
    }
    TLoadedSample sample;
    sample.wav = std::move(wav.sample);
    sample.forward_peaks = rest_peaks(sample.wav, false);
    sample.backward_peaks = rest_peaks(sample.wav, true);
    if (output_open()) {
        sample.forward = make_buffer(sample.wav, sample.wav.data);
        if (!sample.forward) {
            last_error = "the sound device refused the samples of " + path;
            return 0;
        }
    }
    samples.push_back(std::move(sample));
    return static_cast<int32_t>(samples.size());
}

TOpenALSound::TLoadedSample* TOpenALSound::find_sample(int32_t sample) {
    if (sample < 1 || sample > static_cast<int32_t>(samples.size())) return nullptr;
    return &samples[static_cast<size_t>(sample - 1)];
}

TOpenALSound::TChannel* TOpenALSound::find_channel(int32_t channel) {
    if (!output_open() || channel < 0 || channel >= static_cast<int32_t>(channels.size())) return nullptr;
    return &channels[static_cast<size_t>(channel)];
}

void TOpenALSound::sample_set_min_max_distance(int32_t sample, float min_distance, float max_distance) {
    if (TLoadedSample* loaded = find_sample(sample)) {
        loaded->min_distance = min_distance;
        loaded->max_distance = max_distance;
    }
}

void TOpenALSound::sample_set_loop(int32_t sample, bool loop) {
    if (TLoadedSample* loaded = find_sample(sample)) loaded->loop = loop;
}

// A channel the program paused stays taken like a playing one.
bool TOpenALSound::channel_free(const TChannel& channel) const {
    if (channel.pending) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    return state == AL_INITIAL || state == AL_STOPPED;
}

int32_t TOpenALSound::play_paused(int32_t sample) {
    TLoadedSample* loaded = find_sample(sample);
    if (!loaded) return -1;
    if (!output_open()) return 0; // accepted, nothing to hear
    for (size_t index = 0; index < channels.size(); ++index) {
        TChannel& channel = channels[index];
        if (!channel_free(channel)) continue;
        const ALuint source = channel.source;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(loaded->forward));
        alSourcei(source, AL_LOOPING, loaded->loop ? AL_TRUE : AL_FALSE);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcef(source, AL_PITCH, 1);
        alSourcef(source, AL_REFERENCE_DISTANCE, loaded->min_distance);
        alSourcef(source, AL_MAX_DISTANCE, loaded->max_distance);
        channel.pending = true;
        channel.sample = sample;
        channel.pitch = 1;
        channel.backward = false;
        channel.relative = true;
        channel.position = {};
        return static_cast<int32_t>(index);
    }
    return -1; // every voice busy: the play is dropped
}

void TOpenALSound::set_position(int32_t channel, const TVector3f& position) {
    TChannel* playing = find_channel(channel);
    if (!playing) return;
    alSourcei(playing->source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(playing->source, AL_POSITION, position[0], position[1], position[2]);
    playing->relative = false;
    playing->position = position;
}

ALuint TOpenALSound::backward_buffer(TLoadedSample& sample) {
    if (!sample.backward) sample.backward = make_buffer(sample.wav, reversed_frames(sample.wav));
    return sample.backward;
}

// At 0 Hz or below the sample plays backwards at the absolute rate.
void TOpenALSound::set_frequency(int32_t channel, int32_t frequency) {
    TChannel* playing = find_channel(channel);
    if (!playing) return;
    TLoadedSample* loaded = find_sample(playing->sample);
    if (!loaded || !playing->pending) return; // the buffer can change only before the play starts
    const bool backward = frequency <= 0;
    const int32_t rate = std::clamp(std::abs(frequency), lowest_frequency, highest_frequency);
    const ALuint buffer = backward ? backward_buffer(*loaded) : loaded->forward;
    if (buffer) alSourcei(playing->source, AL_BUFFER, static_cast<ALint>(buffer));
    playing->backward = backward && buffer;
    playing->pitch = static_cast<float>(rate) / static_cast<float>(loaded->wav.sample_rate);
    alSourcef(playing->source, AL_PITCH, playing->pitch);
}

void TOpenALSound::set_paused(int32_t channel, bool paused) {
    TChannel* playing = find_channel(channel);
    if (!playing) return;
    if (paused) {
        ALint state = AL_STOPPED;
        alGetSourcei(playing->source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) alSourcePause(playing->source);
        return;
    }
    playing->pending = false;
    playing->started = std::chrono::steady_clock::now();
    apply_headroom(); // before the play, so the new voice never sounds over the limit
    alSourcePlay(playing->source);
}

void TOpenALSound::set_master_volume(int32_t volume) {
    master_volume = std::clamp(volume, 0, 255);
    if (!output_open()) return;
    apply_headroom();
    // Heard at once: a sound played right after a volume step must have the new volume.
    update();
}

// forward points from the scene back to the eye; OpenAL wants where the listener looks.
void TOpenALSound::set_listener(const TVector3f& position, const TVector3f& velocity,
                                const TVector3f& forward, const TVector3f& top) {
    if (!output_open()) return;
    listener_position = position;
    alListener3f(AL_POSITION, position[0], position[1], position[2]);
    alListener3f(AL_VELOCITY, velocity[0], velocity[1], velocity[2]);
    const TVector3f at{-forward[0], -forward[1], -forward[2]};
    // No direction (eye on the centre) or looking along up: keep the last orientation.
    const TVector3f right = cross(at, top);
    const float right_length = length_of(right);
    if (right_length < 1e-6f) return;
    listener_right = {right[0] / right_length, right[1] / right_length, right[2] / right_length};
    const ALfloat orientation[] = {at[0], at[1], at[2], top[0], top[1], top[2]};
    alListenerfv(AL_ORIENTATION, orientation);
}

// What a voice may still add to each channel: its loudest value to come at its distance and side.
TStereoGain TOpenALSound::loudest_to_come(const TChannel& channel,
                                          std::chrono::steady_clock::time_point now) {
    if (channel.pending) return {};
    ALint state = AL_STOPPED;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    const double seconds = std::chrono::duration<double>(now - channel.started).count() - mixer_lead_seconds;
    const bool starting = seconds < mixer_lead_seconds; // its play may not have reached the mixer yet
    const TLoadedSample* loaded = find_sample(channel.sample);
    if ((state != AL_PLAYING && !starting) || !loaded) return {};
    const float peak = rest_peak_at(channel.backward ? loaded->backward_peaks : loaded->forward_peaks,
                                    seconds, channel.pitch);
    const TVector3f& at = channel.position;
    const TVector3f offset = channel.relative
                                 ? at
                                 : TVector3f{at[0] - listener_position[0], at[1] - listener_position[1],
                                             at[2] - listener_position[2]};
    const float distance = length_of(offset);
    const float gain = peak * distance_gain(distance, loaded->min_distance, loaded->max_distance);
    // A relative source is placed in the listener's own frame, where right is +x.
    const float side =
        distance < 1e-3f ? 0 : (channel.relative ? offset[0] : dot(offset, listener_right)) / distance;
    const TStereoGain pan = pan_bound(side);
    return {gain * pan.left, gain * pan.right};
}

// The listener gain is the master volume, turned down only while the voices playing could
// together pass the limit; OpenAL glides between gains, so the change itself makes no click.
void TOpenALSound::apply_headroom() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<TStereoGain> voices;
    for (const TChannel& channel : channels)
        voices.push_back(loudest_to_come(channel, now));
    const float master = static_cast<float>(master_volume) / 255.0f;
    const float gain = master * headroom_factor(voices, master);
    if (gain == listener_gain) return;
    listener_gain = gain;
    alListenerf(AL_GAIN, gain);
}

void TOpenALSound::update() {
    if (!output_open()) return;
    apply_headroom();
    if (!defer_updates || !process_updates) return;
    process_updates();
    defer_updates();
}
