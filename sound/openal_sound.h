// The sound library of the game window: OpenAL Soft on the default output device.
#pragma once

#include "sound/mix_headroom.h"
#include "sound/sound_library.h"
#include "sound/wav_file.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <chrono>
#include <string>
#include <vector>

class TOpenALSound : public TSoundLibrary {
  public:
    TOpenALSound() = default;
    TOpenALSound(const TOpenALSound&) = delete;
    TOpenALSound& operator=(const TOpenALSound&) = delete;
    ~TOpenALSound() override { close(); }

    std::string name() const override { return "OpenAL Soft"; }
    double version() const override; // of the library running now, see openal_soft_version
    double minimum_version() const override { return 1.19; }

    bool init(int32_t mix_rate, int32_t channels, bool output_enabled) override;
    std::string error_text() const override { return last_error; }
    void close() override;

    int32_t sample_load(const std::string& path) override;
    void sample_set_min_max_distance(int32_t sample, float min_distance, float max_distance) override;
    void sample_set_loop(int32_t sample, bool loop) override;

    int32_t play_paused(int32_t sample) override;
    void set_position(int32_t channel, const TVector3f& position) override;
    void set_frequency(int32_t channel, int32_t frequency) override;
    void set_paused(int32_t channel, bool paused) override;

    void set_master_volume(int32_t volume) override;
    void set_listener(const TVector3f& position, const TVector3f& velocity, const TVector3f& forward,
                      const TVector3f& top) override;
    void update() override;

  private:
    struct TLoadedSample {
        TWavSample wav;
        ALuint forward = 0;
        ALuint backward = 0;                              // made on the first backward play
        std::vector<float> forward_peaks, backward_peaks; // see rest_peaks
        float min_distance = 1;
        float max_distance = 1e30f;
        bool loop = false;
    };
    struct TChannel {
        ALuint source = 0;
        bool pending = false; // handed out, not yet unpaused
        int32_t sample = 0;
        // What the headroom needs of a play: when it started, how fast and from where.
        std::chrono::steady_clock::time_point started;
        float pitch = 1;
        bool backward = false;
        bool relative = true;
        TVector3f position{};
    };

    bool output_open() const { return context != nullptr; }
    TLoadedSample* find_sample(int32_t sample);
    TChannel* find_channel(int32_t channel);
    bool channel_free(const TChannel& channel) const;
    ALuint backward_buffer(TLoadedSample& sample);
    bool fail(const std::string& why);
    TStereoGain loudest_to_come(const TChannel& channel, std::chrono::steady_clock::time_point now);
    void apply_headroom();
    void fade_out_and_stop();

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Listener and source changes of one tick reach the mixer together, at update().
    LPALDEFERUPDATESSOFT defer_updates = nullptr;
    LPALPROCESSUPDATESSOFT process_updates = nullptr;
    std::vector<TChannel> channels;
    std::vector<TLoadedSample> samples;
    std::string last_error;
    int32_t master_volume = 255;
    TVector3f listener_position{};
    TVector3f listener_right{1, 0, 0};
    float listener_gain = -1; // as last set; -1 = not yet
};

// The OpenAL Soft version in an AL_VERSION text ("1.1 ALSOFT 1.19.1") as
// major + minor / 100 + patch / 10000 (1.1901, patches above 99 count as 99); 0 when the text names
// no OpenAL Soft version.
double openal_soft_version(const std::string& al_version);
