// The 18 textures in GL: their names, loading and binding. Needs the GL context (library assets_gl).
#pragma once

#include "assets/texture_slots.h"

#include <array>
#include <cstdint>
#include <string>

extern std::array<uint32_t, texture_slot_count> texture_ids; // GL texture names by slot

// Reads dane/<file_name> and uploads it into texture_ids[slot]. False after the reader's message:
// the program must end. A failed mipmap build only shows "Nie utworzono mipmap".
bool load_texture(int32_t slot, const std::string& file_name, int32_t mode);
// Generates the 18 names and loads every slot in order; false as load_texture.
bool load_textures();

// Binds the slot's texture, sets object-linear coordinate generation (not enabled) and enables texturing.
void bind_texture(int32_t slot);
// Disables coordinate generation and texturing.
void unbind_texture();
