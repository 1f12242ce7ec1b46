// A sound library that plays nothing and writes down every play and volume change, for tests
// and the headless runner.
#pragma once

#include "sound/sound_library.h"
#include "sound/wav_file.h"

#include <vector>

struct TSoundPlay {
    int32_t number; // slot of the sample table
    bool positioned;
    float x, y, z;
    int32_t frequency; // 0 = the sample's own rate
};

class TRecordingSound : public TSoundLibrary {
  public:
    std::string name() const override { return "recorder"; }
    double version() const override { return 1.0; }
    double minimum_version() const override { return 1.0; }
    bool init(int32_t, int32_t, bool enabled) override {
        output_enabled = enabled;
        return true;
    }
    std::string error_text() const override { return last_error; }
    void close() override { ++closes; }
    int32_t sample_load(const std::string& path) override;
    void sample_set_min_max_distance(int32_t, float, float) override {}
    void sample_set_loop(int32_t, bool) override {}
    int32_t play_paused(int32_t sample) override;
    void set_position(int32_t channel, const TVector3f& position) override;
    void set_frequency(int32_t channel, int32_t frequency) override;
    void set_paused(int32_t channel, bool paused) override;
    void set_master_volume(int32_t volume) override { volumes.push_back(volume); }
    void set_listener(const TVector3f& position, const TVector3f&, const TVector3f&,
                      const TVector3f&) override {
        listener = position;
    }
    void update() override { ++updates; }

    std::vector<TSoundPlay> plays;
    std::vector<int32_t> volumes;
    std::vector<std::string> loaded_paths; // by sample handle - 1
    TVector3f listener{};
    int32_t updates = 0;
    int32_t closes = 0;
    int32_t frequency_calls = 0; // a play at the sample's own rate makes none
    bool output_enabled = false;

  private:
    std::vector<TWavSample> samples;
    TSoundPlay pending{};
    std::string last_error;
};
