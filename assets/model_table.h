// The model table: the cube, bomb and logo models read at start-up, with their materials.
#pragma once

#include "assets/obj_reader.h"

#include <array>
#include <cstdint>
#include <vector>

using TRgba = std::array<float, 4>;

struct TModelSlot {
    TOBJModel model;
    uint8_t texture_slot = 0;
    TRgba ambient{}, diffuse{}, specular{};
    int32_t shininess = 0;
};

struct TModelFile {
    int32_t index; // entry of models
    const char* path;
    double scale;
    uint8_t texture_slot;
    int32_t shininess;
};

// Entries of models by index.
enum TModelIndex : int32_t {
    model_cube = 0,       // cubes, blocks look "NORMAL (SLOWER)"
    model_plain_cube = 1, // cubes, blocks look "SIMPLE (FASTER)"
    model_bomb = 2,
    model_logo = 3,
    model_big_bomb = 4,
};
constexpr int32_t model_count = 5;

// In loading order (indexes 0, 1, 2, 4, 3); the bomb file is read twice at two scales.
extern const std::array<TModelFile, model_count> model_files;

extern std::vector<TModelSlot> models;

// Fills models from dane/. False after the message box of the first model that cannot be read.
bool load_models();
// The letters of the title logo: the groups of the logo model (0 before it is read).
int32_t logo_letter_count();
