/*
 * Keeps one constant row of rules per game kind and answers a lookup by indexing that table with
 * the kind's value. A compile-time check keeps row k describing kind k, so the index is the
 * lookup. recorded_kind reads the game's own state to choose among puzzle, practice, daily and
 * normal, and recorded_rules is that kind's row.
 */
#include "frontend/game_kinds.h"

#include "core/puzzle_run.h"
#include "frontend/daily_challenge.h"
#include "frontend/front_state.h"

#include <array>

namespace {

using enum TGameKind;

// clang-format off
constexpr std::array<TGameKindRules, 8> kind_table{{
    //  kind      name        scores recorded stats  player own-set hint   race   mark
    {none,     "none",     false, false,   false, true,  false,  false, false, TKindMark::none},
    {normal,   "normal",   true,  true,    true,  true,  false,  false, true,  TKindMark::none},
    {practice, "practice", false, true,    false, true,  true,   true,  false, TKindMark::practice},
    {lesson,   "lesson",   false, false,   false, true,  true,   false, false, TKindMark::lesson},
    {watching, "watching", false, false,   false, false, true,   false, false, TKindMark::replay},
    {demo,     "demo",     false, false,   false, false, true,   false, false, TKindMark::demo},
    {puzzle,   "puzzle",   false, false,   false, true,  false,  false, false, TKindMark::puzzle},
    // Scored in the daily results, not the block set's table: its setup is the date's, not the player's.
    {daily,    "daily",    false, true,    true,  true,  true,   false, false, TKindMark::daily},
}};
// clang-format on

constexpr bool table_in_order() {
    for (size_t k = 0; k < kind_table.size(); ++k)
        if (static_cast<size_t>(kind_table[k].kind) != k) return false;
    return true;
}
// Adding a kind or reordering the rows without this check would make rules_of quietly return
// another kind's row.
static_assert(table_in_order(), "one row per kind, in the enumeration's order");

} // namespace

const TGameKindRules& rules_of(TGameKind kind) {
    // There is no bounds check, so kind must be one of the eight enumerators.
    return kind_table[static_cast<size_t>(kind)];
}

TGameKind recorded_kind() {
    // A running puzzle wins over practice and the daily date: a puzzle while practice_game is set
    // still reports puzzle.
    if (puzzle_run.outcome != puzzle_none) return puzzle;
    if (front.practice_game) return practice;
    // A nonzero day marks a daily attempt; a zero day falls back to normal.
    return daily_game.day != 0 ? daily : normal;
}

const TGameKindRules& recorded_rules() {
    return rules_of(recorded_kind());
}
