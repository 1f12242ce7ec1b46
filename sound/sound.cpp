/*
 * Connects the game to the library chosen by set_sound_library. start_sound checks the version,
 * opens the output (falling back to a silent init when the device fails), marks sound as started
 * and loads the sample files into numbered slots. Plays, volume, listener and update calls go
 * through library(), which yields null until started is set, so they are dropped before
 * start_sound and after a failed version check. play_sound turns a slot number into play_paused,
 * an optional position and frequency, then an unpause.
 */
#include "sound/sound.h"

#include "base/cp1250.h"
#include "base/fatal_messages.h"
#include "base/game_folders.h"
#include "base/message_box.h"

#include <cstdio>
#include <filesystem>
#include <string>

TSoundState sound_state;

namespace {

struct TSampleFile {
    int32_t number;
    const char* file_name;
};

// Maps each Sound number to its file under dane/; start_sound loads them in this order and stops
// at the first file that is missing.
constexpr TSampleFile sample_files[] = {
    {Sound::knock, "klocopad2.wav"}, {Sound::bonus, "bzium1.wav"}, {Sound::explosion, "bum.wav"},
    {Sound::menu_move, "wyb.wav"},   {Sound::cell_pops, "pop.wav"}, {Sound::turn, "obrot.wav"},
    {Sound::drop, "spusc.wav"},      {Sound::level_up, "etap.wav"}, {Sound::layer_vanish, "znik3.wav"},
};

std::string sound_start_help() {
    return std::string("The game goes on without sound. To turn sound off for good, run "
                       "quadrelon-setup --sound off") +
           where_to_run_setup() + ".";
}

// A file that is not there is missing game data, which ends the start; one that is there but
// cannot be played only silences its sound.
bool sample_file_missing(const std::string& path) {
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as missing.
    return !std::filesystem::is_regular_file(path, error);
}

TSoundLibrary* library() {
    return sound_state.started ? sound_state.library : nullptr;
}

} // namespace

void set_sound_library(TSoundLibrary* library) {
    // Replaces the whole state, so slots and flags of an earlier library are dropped and
    // start_sound must run again.
    sound_state = {};
    sound_state.library = library;
}

bool start_sound(bool output_on, int32_t volume) {
    TSoundLibrary* lib = sound_state.library;
    // With no library there is nothing to start, which is not a reason to end the program.
    if (!lib) return true;
    if (lib->version() < lib->minimum_version()) {
        std::printf("Error: You are using %s version %.2f.  You should be using version %.2f\n",
                    lib->name().c_str(), lib->version(), lib->minimum_version());
        // The start still succeeds, but started stays false, so every later sound call is ignored.
        return true;
    }
    if (!lib->init(sound_mix_rate, sound_channels, output_on)) {
        show_message_box(Fatal::sound_start.caption,
                         with_help_line(std::string(Fatal::sound_start.text) + "\r\n" + lib->error_text(),
                                        sound_start_help()));
        // The failed output is closed before the silent retry. If that retry fails too, started
        // stays false and the game runs with sound ignored.
        lib->close();
        // Without a device the samples still load, so missing game data is still found.
        if (!lib->init(sound_mix_rate, sound_channels, false)) return true;
        sound_state.unavailable = true;
    }
    sound_state.started = true;
    for (const TSampleFile& sample : sample_files)
        if (!load_sound(sample.file_name, sample.number, false, false, 50, 5000)) return false;
    set_sound_volume(volume);
    return true;
}

std::string sample_load_failure_text(const std::string& file_name, const std::string& path,
                                     const std::string& error_text) {
    return with_help_line(Fatal::sample.text + utf8_to_cp1250_for_display(file_name) + "\r\n" +
                              utf8_to_cp1250_for_display(error_text),
                          "The sound " + utf8_to_cp1250_for_display(path) + " could not be loaded. " +
                              (sample_file_missing(path) ? "" : "The game goes on without it. ") +
                              reinstall_remedy);
}

bool load_sound(const char* file_name, int32_t number, bool loop, bool three_d, int32_t min_distance,
                    int32_t max_distance) {
    (void)three_d; // every sample plays as a plain 2-D sample; positions come per play
    TSoundLibrary* lib = library();
    if (!lib || number < 0) return true;
    // Grows the table so that any slot number fits; new slots hold sample 0 and stay silent until
    // loaded.
    if (number >= static_cast<int32_t>(sound_state.sounds.size())) sound_state.sounds.resize(number + 1);
    TSoundSlot& slot = sound_state.sounds[number];
    const std::string sample_path = std::string("dane/") + file_name;
    slot.sample = lib->sample_load(sample_path);
    if (slot.sample == 0) {
        show_message_box(Fatal::sample.caption, sample_load_failure_text(file_name, sample_path, lib->error_text()));
        // A file that is present but unplayable leaves slot.sample at 0, which play_sound skips,
        // and the start goes on.
        return !sample_file_missing(sample_path);
    }
    lib->sample_set_min_max_distance(slot.sample, static_cast<float>(min_distance),
                                     static_cast<float>(max_distance));
    lib->sample_set_loop(slot.sample, loop);
    return true;
}

void play_sound(int32_t number, bool positioned, double x, double y, double z, int32_t frequency) {
    TSoundLibrary* lib = library();
    if (!lib || number < 0 || number >= static_cast<int32_t>(sound_state.sounds.size())) return;
    TSoundSlot& slot = sound_state.sounds[number];
    if (slot.sample == 0) return;
    slot.position = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    slot.channel = lib->play_paused(slot.sample);
    // -1 means every channel is busy, so this play is dropped.
    if (slot.channel < 0) return;
    if (positioned) lib->set_position(slot.channel, slot.position);
    // Frequency 0 skips the call, so the sample plays at its own rate.
    if (frequency != 0) lib->set_frequency(slot.channel, frequency);
    lib->set_paused(slot.channel, false);
}

bool sound_unavailable() {
    return sound_state.unavailable;
}

void set_sound_volume(int32_t volume) {
    // Scales the settings range 0..25 into the library's 0..255: volume 25 gives 250.
    if (TSoundLibrary* lib = library()) lib->set_master_volume(volume * 10);
}

void set_sound_listener(const TVector3f& position, const TVector3f& velocity, const TVector3f& forward,
                        const TVector3f& top) {
    if (TSoundLibrary* lib = library()) lib->set_listener(position, velocity, forward, top);
}

void sound_update() {
    if (TSoundLibrary* lib = library()) lib->update();
}
