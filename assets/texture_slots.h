// The game's 18 texture slots: which picture of dane/ each holds and how it is filtered.
#pragma once

#include "base/texture_names.h"

#include <array>
#include <cstdint>

constexpr int32_t texture_slot_count = 18;

struct TTextureFile {
    const char* file_name; // inside dane/
    int32_t mode;          // 0: mipmapped surface; 1: the font, linear without mipmaps when minified
};

// Indexed by slot, which is also the loading order.
extern const std::array<TTextureFile, texture_slot_count> texture_files;

// The folder of the pictures, models and sounds, relative to the game folder.
constexpr const char* data_folder = "dane/";
