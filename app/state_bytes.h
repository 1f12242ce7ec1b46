// The whole state the state hash covers (the game, the settings, the front end, the message lines
// and the random generator) as bytes and back: a replay starts from it, and seeking can restore it.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> state_bytes();
// False, leaving the state partly set, when the bytes are not a whole state of this build.
bool restore_state_bytes(const std::vector<uint8_t>& bytes);
