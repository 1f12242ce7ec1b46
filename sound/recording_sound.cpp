/*
 * Records plays instead of sounding them. sample_load keeps the parsed WAV and its path and
 * returns a 1-based handle. play_paused starts a pending record for the sample's slot,
 * set_position and set_frequency fill it in, and set_paused(false) appends it to plays. Every play
 * gets channel 0, so all calls of one play must come before the next play_paused.
 */
#include "sound/recording_sound.h"

#include "sound/sound.h"

namespace {

constexpr int32_t the_channel = 0;

// Turns a library handle back into its slot number in sound_state.sounds by linear search; -1 when
// no slot holds that handle.
int32_t slot_of_sample(int32_t sample) {
    for (size_t number = 0; number < sound_state.sounds.size(); ++number)
        if (sound_state.sounds[number].sample == sample) return static_cast<int32_t>(number);
    return -1;
}

} // namespace

int32_t TRecordingSound::sample_load(const std::string& path) {
    TWavResult wav = read_wav_file(path);
    if (!wav.error.empty()) {
        last_error = wav.error;
        return 0;
    }
    samples.push_back(std::move(wav.sample));
    loaded_paths.push_back(path);
    // The handle is the new count, so the first load gives 1 and 0 stays free to mean failure.
    return static_cast<int32_t>(samples.size());
}

// Plays are set up one at a time (play, position, frequency, unpause), so one pending record serves.
int32_t TRecordingSound::play_paused(int32_t sample) {
    // Clears positioned, coordinates and frequency, so a play with no set_position or
    // set_frequency is recorded unpositioned at rate 0.
    pending = {slot_of_sample(sample), false, 0, 0, 0, 0};
    return the_channel;
}

void TRecordingSound::set_position(int32_t, const TVector3f& position) {
    pending.positioned = true;
    pending.x = position[0];
    pending.y = position[1];
    pending.z = position[2];
}

void TRecordingSound::set_frequency(int32_t, int32_t frequency) {
    pending.frequency = frequency;
    ++frequency_calls;
}

void TRecordingSound::set_paused(int32_t, bool paused) {
    if (!paused) plays.push_back(pending);
}
