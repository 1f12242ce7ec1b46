// A replay file: the game's settings, the whole state at the end of the tick that started the game,
// then per processing tick what the game read of the player, and the state hash every 60 ticks.
// Seeking can later restore the start state (or a snapshot of its own) and run the ticks again.
#pragma once

#include "core/player_input.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr char replay_magic[4] = {'Q', 'R', 'P', 'L'};
inline constexpr uint16_t replay_format_version = 1;
inline constexpr int32_t replay_hash_interval = 60;
// Far beyond a day of play; a reader refuses a larger file before reading it.
inline constexpr size_t largest_replay_bytes = 16 << 20;

// What one processing tick read besides the clock: the player input record, the keyboard
// snapshot (the pause menu and Escape read keys themselves; the view keys are among them) and the
// pointer as the tick found it.
struct TReplayTick {
    TPlayerInput player;
    std::array<bool, 256> keys{};
    int32_t mouse_x = 0, mouse_y = 0;
    bool left_clicked = false, right_clicked = false, window_left = false;
    bool operator==(const TReplayTick&) const = default;
};

struct TReplay {
    std::string program_version;
    int64_t started_at = 0; // seconds since 1970, UTC
    // The settings that shape the game, also inside the start state; here for listings and checks.
    int32_t well_width = 0, well_height = 0, well_depth = 0;
    std::string block_set;
    uint32_t block_set_crc = 0; // of the set file's bytes
    int32_t starting_level = 0, filling = 0, bonuses = 0;
    int64_t score = 0;
    bool finished = false; // false: the window closed in the middle of the game
    std::vector<uint8_t> start_state;
    std::array<int32_t, 256> start_key_polls{}; // the keyboard then: polls in a row each key was down
    std::vector<TReplayTick> ticks;
    std::vector<uint64_t> hashes; // hashes[i]: after tick (i + 1) * replay_hash_interval
};

std::vector<uint8_t> encode_replay(const TReplay& replay);
// Empty problem when the bytes are a replay this program reads; else what is wrong with them.
struct TReplayRead {
    TReplay replay;
    std::string problem;
};
TReplayRead decode_replay(const std::vector<uint8_t>& bytes);
