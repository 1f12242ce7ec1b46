// The calls the game makes of its sound library. The window uses OpenAL Soft; tests and the
// headless runner use a recorder.
#pragma once

#include <array>
#include <cstdint>
#include <string>

using TVector3f = std::array<float, 3>;

class TSoundLibrary {
  public:
    virtual ~TSoundLibrary() = default;

    virtual std::string name() const = 0;
    virtual double version() const = 0;
    virtual double minimum_version() const = 0;

    // Opens the output at mix_rate with the given number of channels; with output_enabled false
    // no device is opened but samples still load and plays are still accepted.
    virtual bool init(int32_t mix_rate, int32_t channels, bool output_enabled) = 0;
    virtual std::string error_text() const = 0;
    virtual void close() = 0;

    // A sample handle, 0 when the file cannot be loaded.
    virtual int32_t sample_load(const std::string& path) = 0;
    virtual void sample_set_min_max_distance(int32_t sample, float min_distance, float max_distance) = 0;
    virtual void sample_set_loop(int32_t sample, bool loop) = 0;

    // Starts the sample paused on a free channel; -1 when every channel is busy (the play is dropped).
    virtual int32_t play_paused(int32_t sample) = 0;
    virtual void set_position(int32_t channel, const TVector3f& position) = 0;
    // Playback frequency in Hz; at 0 or below the sample plays backwards at the absolute rate.
    virtual void set_frequency(int32_t channel, int32_t frequency) = 0;
    virtual void set_paused(int32_t channel, bool paused) = 0;

    virtual void set_master_volume(int32_t volume) = 0; // 0 .. 255
    // forward points from what the camera looks at back to the eye; top is the camera's up.
    virtual void set_listener(const TVector3f& position, const TVector3f& velocity, const TVector3f& forward,
                              const TVector3f& top) = 0;
    // Once per processing tick, at its end: the listener changes of the tick take effect.
    virtual void update() = 0;
};
