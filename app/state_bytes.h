// The whole state the state hash covers (the game, the settings, the front end, the message lines
// and the random generator) as bytes and back: a replay starts from it, and seeking can restore it.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> state_bytes();
// The layouts a replay's start state can have: before_practice lacks the front end's practice mark
// (a normal game, then).
enum class TStateLayout { before_practice, current };
// False, leaving the state partly set, when the bytes are not a whole state of this build.
bool restore_state_bytes(const std::vector<uint8_t>& bytes, TStateLayout layout = TStateLayout::current);
