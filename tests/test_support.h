// Shared set-up for tests: a fresh process state with the recording sound library and a
// scripted keyboard, and a scratch folder.
#pragma once

#include "input/scripted_keys.h"
#include "sound/recording_sound.h"

#include <filesystem>
#include <string>
#include <vector>

struct TRecordedBox {
    std::string caption, text;
};

struct TTestWorld {
    TTestWorld();  // resets game, front, keyboard, sound and the generator
    ~TTestWorld(); // restores the default message box handler

    // Hold the given keys for the next poll, poll and read the player input as a tick does.
    void poll(std::initializer_list<int> keys_down = {});

    TScriptedKeys keys;
    TRecordingSound sound;
    std::vector<TRecordedBox> boxes;
};

// A new empty folder under the system's temporary folder, removed with the object.
struct TScratchDir {
    TScratchDir();
    ~TScratchDir();
    std::filesystem::path path;
};

std::vector<uint8_t> read_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// The lines a rewrite of Quadrelon.ini gives the keys after window_display, with their defaults
// in table order: the tail of every whole file the tests expect.
std::string later_ini_defaults();

// A box text is the game's own text with one help line under it: the two apart.
std::string design_text_of(const std::string& box_text);
std::string help_line_of(const std::string& box_text);
