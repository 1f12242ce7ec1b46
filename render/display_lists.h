// Display lists of everything drawn many times a frame, and the GL calls of an OBJ model.
#pragma once

#include "assets/model_table.h"

#include <cstdint>
#include <string>

// The eight cube lists of the blocks look; deletes the previous eight first.
void build_cube_lists();
// The cube lists anew when the blocks look has changed since they were built.
void refresh_cube_lists();
// The twelve edge lists and the two bomb lists.
void build_piece_lists();
void build_backdrop_list();
// One list per letter group of the logo model.
void build_letter_lists();

// A whole model. texture -1 takes the slot's own; keep_colour leaves colour material and the
// material alone; bare binds no texture and sets no material.
void emit_model(const TModelSlot& slot, int32_t texture, bool keep_colour, bool bare);
// One group, untextured and without material; nothing for an index outside the groups.
void emit_model_group(const TModelSlot& slot, int32_t group);
// Index of the first group named so, ignoring letter case; -1 when there is none.
int32_t find_model_group(const std::string& name, const TModelSlot& slot);
// The name of logo letter n (from 1) in the logo model.
std::string letter_group_name(int32_t n);
