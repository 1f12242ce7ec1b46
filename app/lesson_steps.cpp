/*
 * Holds the lesson's eight steps as a constant table and maps a single deed bit to its short name.
 * Each entry reads, in TLessonStep's order: name, block set, width, depth, height, filling,
 * bonuses, how the well is made ready, up to four prompt lines (nullptr where there are fewer),
 * the deeds needed, whether turns are previewed, and the result shown under WELL DONE.
 */
#include "app/lesson_steps.h"

// clang-format off
const std::array<TLessonStep, lesson_step_count> lesson_steps = {{
    {"MOVE", "Flat", 5, 5, 12, 0, false, TLessonWell::as_set_up,
     {"MOVE THE PIECE ALONG THE WIDTH: {key_move_left|key_move_right}",
      "AND ALONG THE DEPTH: {key_move_up|key_move_down}",
      "THE ARROWS ON THE FLOOR SHOW WHERE EACH KEY MOVES IT", nullptr},
     deed_moved_width | deed_moved_depth, true, "THE PIECE GOES WHERE YOU MOVE IT"},
    {"TURN", "Basic", 5, 5, 12, 0, false, TLessonWell::as_set_up,
     {"TURN ABOUT THE UPRIGHT AXIS: {key_turn_vertical_a|key_turn_vertical_b}",
      "ABOUT THE WIDTH: {key_turn_width_a|key_turn_width_b}   ABOUT THE DEPTH: {key_turn_depth_a|key_turn_depth_b}",
      "THE OUTLINES BESIDE THE WELL SHOW EACH TURN BEFORE YOU MAKE IT", nullptr},
     deed_turned_vertical | deed_turned_width | deed_turned_depth, true, "YOU HAVE TURNED IT ABOUT ALL THREE AXES"},
    {"FALL AND DROP", "Flat", 5, 5, 12, 0, false, TLessonWell::as_set_up,
     {"HOLD {key_fall_faster} AND THE PIECE FALLS FASTER",
      "PRESS {key_drop} AND IT DROPS TO THE BOTTOM", nullptr, nullptr},
     deed_fell_faster | deed_dropped, false, "FALLING FASTER AND DROPPING SAVE TIME"},
    {"FILL A LAYER", "Flat", 3, 3, 10, 0, false, TLessonWell::one_row_missing,
     {"A LAYER FILLED FROM WALL TO WALL VANISHES",
      "THE GAP IS THE BACK ROW OF THE BOTTOM LAYER, MARKED IN THE WELL",
      "MOVE THIS PIECE BACK OVER IT: {key_move_up}   AND DROP IT: {key_drop}", nullptr},
     deed_cleared_layer, false, "THE FULL LAYER VANISHED"},
    {"VIEWS", "Flat", 5, 5, 12, 0, false, TLessonWell::as_set_up,
     {"CHANGE THE VIEW: {key_next_view}   ZOOM: {key_view_minus|key_view_plus}   TILT: {key_view_tilt}",
      "{key_toggle_small_well} SHOWS OR HIDES THE SMALL WELL: FIND THE PIECE IN IT",
      "YOUR OWN VIEW COMES BACK WHEN THE LESSON ENDS", nullptr},
     deed_changed_view | deed_switched_small_well, false, "EACH VIEW SHOWS THE WELL ANOTHER WAY"},
    {"READ DEPTH", "Flat", 5, 5, 12, 4, false, TLessonWell::as_set_up,
     {"THE BAR BESIDE THE WELL SHOWS THE LAYERS THAT HOLD BLOCKS",
      "HOLES LIE BURIED BELOW: X-RAY {xray}   LAYER FILL {layer_fill}",
      "SWITCH BOTH ON OR OFF AND LOOK FOR THE HOLES",
      "YOUR OWN CHOICE COMES BACK WHEN THE LESSON ENDS"},
     deed_switched_xray | deed_switched_layer_fill, false, "THE X-RAY AND THE LAYER FILL SHOW WHAT LIES BELOW"},
    {"BONUSES AND BOMBS", "Flat", 5, 5, 12, 3, true, TLessonWell::bomb_falling,
     {"WITH BONUSES ON, BLOCKS RAIN IN OR VANISH AND THE WELL SHAKES",
      "THIS PIECE IS A BOMB: WHERE IT LANDS IT BLOWS THE BLOCKS AWAY", nullptr, nullptr},
     deed_exploded_bomb, false, "THE BOMB BLEW AWAY THE BLOCKS AROUND IT"},
    {"A FIRST GAME", "Flat", 4, 4, 12, 0, false, TLessonWell::as_set_up,
     {"A FIRST GAME ON A SMALL WELL, NOT SCORED: PLAY IT TO THE END",
      "EVERY KEY YOU HAVE LEARNED WORKS HERE", nullptr, nullptr},
     deed_played_to_end, false, "THE GAME ENDS WHEN A NEW PIECE CANNOT ENTER"},
}};
// clang-format on

const char* lesson_deed_name(uint32_t deed) {
    // Indexed by bit number, so this order must follow TLessonDeed's: names[6] is "DROP" for
    // deed_dropped, 1u << 6.
    static constexpr std::array<const char*, lesson_deed_count> names = {
        "WIDTH", "DEPTH", "UPRIGHT AXIS", "WIDTH AXIS", "DEPTH AXIS", "FALL FASTER", "DROP",
        "LAYER", "VIEW",  "SMALL WELL",   "X-RAY",      "LAYER FILL", "BOMB",        "GAME OVER",
    };
    // Only a single-bit deed matches; zero or a combined mask gives the empty name.
    for (int32_t bit = 0; bit < lesson_deed_count; ++bit)
        if (deed == 1u << bit) return names[bit];
    return "";
}
