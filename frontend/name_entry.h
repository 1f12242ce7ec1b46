// The game-over screen's name entry: typing the player's name for the high-score table and
// leaving the screen.
#pragma once

#include <array>
#include <cstdint>

enum class TNameKeyModifier : uint8_t { none, right_alt, shift };

struct TNameKey {
    int32_t scan_code;
    char character; // Windows-1250
    TNameKeyModifier modifier;
};

// Tested in this order; several rows may type in one tick.
extern const std::array<TNameKey, 57> name_entry_keys;

// One tick of the game-over screen (instead of the title menu's step).
void name_entry_tick();
