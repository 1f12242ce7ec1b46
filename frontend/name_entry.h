// The game-over screen's name entry: typing the player's name for the high-score table and
// leaving the screen.
#pragma once

#include <array>
#include <cstdint>

// letter: typed with or without Shift (the name stays in capitals), never with Right Alt.
enum class TNameKeyModifier : uint8_t { none, letter, right_alt, shift };

struct TNameKey {
    int32_t scan_code;
    char character; // Windows-1250
    TNameKeyModifier modifier;
};

// Tested in this order; several rows may type in one tick.
extern const std::array<TNameKey, 57> name_entry_keys;

// Keys the player still meant for the game (a drop, a turn) reach the name entry as it opens: a
// key press counts only from this many ticks after the entry opened, a third of a second.
constexpr int32_t name_entry_deaf_ticks = 20;

// A name typed with a pad alone: the last character is the one being chosen. Up and down turn it
// through these characters, right or a adds an "A" after it, left or b deletes it; Start ends the
// entry (its key feed makes it Enter).
inline constexpr const char* name_entry_pad_characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-";

// One tick of the game-over screen (instead of the title menu's step).
void name_entry_tick();
// The program is closing during the name entry: the entry is saved with the name typed so far,
// as if the player had confirmed it.
void finish_name_entry_on_close();
