// The whole state the state hash covers (the game, the settings, the front end, the message lines
// and the random generator) as bytes and back: a replay starts from it, and seeking can restore it.
#pragma once

#include <cstdint>
#include <vector>

// The layouts a saved state can have, numbered as replays keep them: 1 before the front end's
// practice mark; 2 with it and with the front end's flag of stale cube lists; 3 with the game's
// count of falling pieces and without that flag; 4 with the game's figures; 5 with the play
// settings after the random generator; 6 with the running puzzle after them; 7 with the daily game
// after that. Each still has its reader.
inline constexpr uint16_t state_layout_before_practice = 1;
inline constexpr uint16_t state_layout_with_play_settings = 5;
inline constexpr uint16_t state_layout_with_puzzle = 6;
inline constexpr uint16_t state_layout_with_daily_game = 7;
inline constexpr uint16_t current_state_layout = 7;

// What an older layout held in a field the records no longer have, where something still needs
// it: the first state hash counted the stale cube lists flag, which stayed as it started in a game.
struct TRemovedFields {
    bool cube_lists_stale = false;
};

std::vector<uint8_t> state_bytes();
// False, leaving the state partly set, when the bytes are not a whole state of that layout (or
// the layout is newer than this build). Fields a layout lacks take their first values; removed
// ones that are kept go to removed, when given.
bool restore_state_bytes(const std::vector<uint8_t>& bytes, uint16_t layout = current_state_layout,
                         TRemovedFields* removed = nullptr);
