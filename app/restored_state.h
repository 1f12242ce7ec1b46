// A state that came from outside this process (a replay's start) restored and checked before the
// game sees it.
#pragma once

#include "app/state_bytes.h"

#include <cstdint>
#include <string>
#include <vector>

// Restores the bytes, then checks every value the game and the front end index or loop with. A
// state that cannot be read or fails a check is refused, and the state before stays in place.
// Empty, or why it was refused (a failed check names the first bad field).
std::string restore_checked_state(const std::vector<uint8_t>& bytes, uint16_t layout,
                                  TRemovedFields* removed = nullptr);
