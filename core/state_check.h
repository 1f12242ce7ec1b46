// Checks of a game state that came from outside this process (a replay's start state) against the
// game's invariants, before the game sees it: every value it indexes or loops with within the
// arrays and tables, every counter within its range. Each returns the first bad field's name.
#pragma once

#include "base/state_fields.h"
#include "core/game_state.h"
#include "core/puzzle_run.h"

#include <array>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

// Beyond this a real number turned into a whole one, or summed a tick at a time, could overflow.
inline constexpr double largest_real = 1e9;

// Empty when the game state can be run with the puzzle it plays (none by default); else the name
// of its first bad field ("game.well", "puzzle.next_piece").
std::string game_state_problem(const TGame& state, const TPuzzleRun& puzzle = {});

// The first real number of value (a described record, an array or a number) that is not finite or
// lies beyond largest_real, named under name; empty when there is none.
template <typename T> std::string first_wild_real(const T& value, const std::string& name) {
    if constexpr (std::is_floating_point_v<T>) {
        return std::isfinite(value) && std::abs(value) <= largest_real ? "" : name;
    } else if constexpr (described_record<T>) {
        std::string problem;
        for_each_field<T>([&](const auto& f) {
            if (problem.empty()) problem = first_wild_real(value.*f.member, name + "." + f.name);
        });
        return problem;
    } else if constexpr (requires {
                             value.begin();
                             typename T::value_type;
                         } &&
                         !std::is_same_v<T, std::string> && !std::is_same_v<T, std::vector<bool>>) {
        for (const auto& item : value)
            if (std::string problem = first_wild_real(item, name); !problem.empty()) return problem;
        return "";
    } else {
        return "";
    }
}
