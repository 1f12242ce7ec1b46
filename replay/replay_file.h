// A replay file: the game's settings, the whole state at the end of the tick that started the game,
// then per processing tick what the game read of the player, and the state hash every 60 ticks.
// The ticks stay coded in memory and are read one after the other; seeking can later restore a
// snapshot of the state with the tick reader as it stood there, and run the ticks on.
#pragma once

#include "core/player_input.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr char replay_magic[4] = {'Q', 'R', 'P', 'L'};
// 2 added where a practice game was taken from; 3 the state layout and hash versions, the layers
// and the ending to the header; 4 the daily challenge's date. Every format stays readable.
inline constexpr uint16_t replay_format_version = 4;
inline constexpr int32_t replay_hash_interval = 60;
// Far beyond a day of play; a reader refuses a larger file before reading it, and a larger body
// or a longer game after reading the header.
inline constexpr size_t largest_replay_bytes = 4 << 20;
inline constexpr size_t largest_replay_body_bytes = 8 << 20;
inline constexpr uint64_t largest_replay_ticks = 24ull * 60 * 60 * 60;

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

// A tick as numbers, field after field as replay_tick.cpp describes them; each is coded as its
// difference from what it most likely holds.
inline constexpr size_t replay_tick_field_count = 3 * key_action_count + 1 + 256 + 5;
using TReplayTickFields = std::array<int64_t, replay_tick_field_count>;
TReplayTickFields replay_tick_fields(const TReplayTick& tick);
TReplayTick replay_tick_of_fields(const TReplayTickFields& fields);
// What field i most likely holds, from the tick before and this tick's fields before i.
int64_t predicted_tick_field(const TReplayTickFields& before, const TReplayTickFields& now, size_t i);

// The ticks coded as they come: per tick with any field off its prediction, the ticks before it
// that were all as predicted, how many fields were not, and each as (index step from the last,
// difference); last, the predicted ticks after the last such tick, when there are any.
class TReplayTickWriter {
  public:
    void add(const TReplayTick& tick);
    // The coded ticks, the predicted ones at the end included.
    std::vector<uint8_t> bytes() const;
    uint64_t count() const { return ticks; }

  private:
    std::vector<uint8_t> coded;
    TReplayTickFields before{};
    uint64_t quiet = 0, ticks = 0;
};

class TReplayTickReader {
  public:
    // bytes must outlive the reader.
    TReplayTickReader(const std::vector<uint8_t>& bytes, uint64_t count) : bytes(&bytes), total(count) {}
    // The next tick; false after the last, or at damage (a replay that was read whole has none).
    bool next(TReplayTick& tick);
    uint64_t ticks_read() const { return done; }

  private:
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
    uint64_t total, done = 0, quiet_left = 0;
    bool change_due = false;
    TReplayTickFields before{};
};

// How a recorded game ended: the pause menu's quit, or cut by closing the window.
enum class TReplayEnding : uint8_t { game_over, quit, cut };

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
    uint64_t tick_count = 0;
    std::vector<uint8_t> tick_bytes; // from a TReplayTickWriter
    std::vector<uint64_t> hashes;    // hashes[i]: after tick (i + 1) * replay_hash_interval
    // A practice game: the replay's file name it was taken over from and the tick there; empty for
    // a game played from its start.
    std::string taken_from;
    uint64_t taken_at_tick = 0;
    uint16_t format_version = replay_format_version; // as read; a file is always written in the newest
    // The layout of start_state and the rules of the hashes (app/state_bytes.h, app/state_hash.h);
    // older formats imply theirs.
    uint16_t state_layout = 0, hash_version = 0;
    int64_t layers = -1; // layers cleared; -1: unknown (a file older than format 3)
    TReplayEnding ending = TReplayEnding::game_over;
    // The date (base/calendar.h's day number) whose daily challenge this game is, 0 for any other
    // game (and every file older than format 4); practice: a later game of that date, unscored.
    int32_t daily_day = 0;
    bool daily_practice = false;
};

// The CRC-32 of bytes, as a replay keeps its block set's.
uint32_t replay_crc32(const std::vector<uint8_t>& bytes);

std::vector<uint8_t> encode_replay(const TReplay& replay);
// Empty problem when the bytes are a replay this program reads; else what is wrong with them.
struct TReplayRead {
    TReplay replay;
    std::string problem;
};
TReplayRead decode_replay(const std::vector<uint8_t>& bytes);

// Sums of damaged differences wrap instead of overflowing.
inline int64_t wrapping_add(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
