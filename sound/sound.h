// The game's nine samples, played by number with an optional position and frequency at the
// master volume.
#pragma once

#include "sound/sound_library.h"

#include <cstdint>
#include <string>
#include <vector>

// The nine samples by what they sound for.
namespace Sound {
constexpr int32_t knock = 0;        // a piece locks; a settling cube lands
constexpr int32_t bonus = 1;        // a bonus event starts
constexpr int32_t explosion = 2;    // a bomb explodes
constexpr int32_t menu_move = 3;    // the menu selection, or the volume, changes
constexpr int32_t cell_pops = 4;    // a cell of the disappearing event vanishes
constexpr int32_t turn = 5;         // the piece turns
constexpr int32_t drop = 6;         // the piece is dropped
constexpr int32_t level_up = 7;     // the level rises; the well is emptied
constexpr int32_t layer_vanish = 8; // full layers are found
} // namespace Sound

struct TSoundSlot {
    int32_t sample = 0; // library handle; 0 = not loaded
    int32_t channel = 0;
    TVector3f position{};
};

struct TSoundState {
    TSoundLibrary* library = nullptr;
    bool started = false;     // false after a failed version check: plays are ignored
    bool unavailable = false; // the output did not start: the game plays on silently
    std::vector<TSoundSlot> sounds;
};

extern TSoundState sound_state;

constexpr int32_t sound_mix_rate = 44100;
constexpr int32_t sound_channels = 32;

void set_sound_library(TSoundLibrary* library);

// Starts the library (output_on: to the sound device, else silent) and loads the sample table
// from dane/ at the volume 0..25 of the settings. A device that does not start, or a sample file
// that cannot be played, is told in a box and the game goes on without that sound. False (after
// its message box) when the program must end: a sample file is missing.
bool start_sound(bool output_on, int32_t volume);
// The text of the box of a sample that cannot be loaded: the game's words with the file name and
// the library's reason, then the file's path and what to do. Names are UTF-8.
std::string sample_load_failure_text(const std::string& file_name, const std::string& path,
                                     const std::string& error_text);
// Loads dane/<file_name> into slot number. A file that cannot be played leaves the slot silent after
// its message box; false (after the box) only when the file is missing.
bool load_sound(const char* file_name, int32_t number, bool loop, bool three_d, int32_t min_distance,
                    int32_t max_distance);
// Plays slot number once; frequency 0 keeps the sample's own rate.
void play_sound(int32_t number, bool positioned, double x, double y, double z, int32_t frequency);

// The sound device could not be opened at the start: every sound is silent.
bool sound_unavailable();

void set_sound_volume(int32_t volume); // the master volume: volume 0..25 x 10
void set_sound_listener(const TVector3f& position, const TVector3f& velocity, const TVector3f& forward,
                        const TVector3f& top);
void sound_update(); // once per processing tick
