// The lesson's steps as data: each one's well and block set, its prompt, and what the player
// must have done in it before the lesson moves on.
#pragma once

#include <array>
#include <cstdint>

// What the player has done in a step, as the game state shows it tick by tick.
enum TLessonDeed : uint32_t {
    deed_moved_width = 1u << 0,
    deed_moved_depth = 1u << 1,
    deed_turned_vertical = 1u << 2,
    deed_turned_width = 1u << 3, // about the width's axis
    deed_turned_depth = 1u << 4,
    deed_fell_faster = 1u << 5,
    deed_dropped = 1u << 6,
    deed_cleared_layer = 1u << 7,
    deed_changed_view = 1u << 8,
    deed_switched_small_well = 1u << 9,
    deed_switched_xray = 1u << 10,
    deed_switched_layer_fill = 1u << 11,
    deed_exploded_bomb = 1u << 12,
    deed_played_to_end = 1u << 13,
};
constexpr int32_t lesson_deed_count = 14;

// How a step's well is made ready once its game has started.
enum class TLessonWell {
    as_set_up,       // empty, or filled as the step's filling says
    one_row_missing, // the bottom layer full but for one row along the width, and the piece that fills it
    bomb_falling,    // the falling piece is a bomb
};

struct TLessonStep {
    const char* name;      // on the step page and in the heading
    const char* block_set; // the file's name in Klocki, without .zkloc
    int32_t width, depth, height;
    int32_t filling;
    bool bonuses;
    TLessonWell well;
    // "{key_drop}" names the key (and pad control) bound to that slot, "{xray}" and
    // "{layer_fill}" the depth aids' keys; "{key_move_left|key_move_right}" a pair ("LEFT / RIGHT").
    std::array<const char*, 4> prompt;
    uint32_t needs; // every deed here, then the lesson moves on
    bool turn_preview;
    const char* result; // under WELL DONE: what the player has seen happen
};

constexpr int32_t lesson_step_count = 8;
extern const std::array<TLessonStep, lesson_step_count> lesson_steps;

// The deed's short name on the progress line ("WIDTH", "DROP").
const char* lesson_deed_name(uint32_t deed);
