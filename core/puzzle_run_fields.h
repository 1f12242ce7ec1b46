// The description of the running puzzle's record, for the state hash and the saved states.
#pragma once

#include "base/state_fields.h"
#include "core/puzzle_run.h"

template <> struct TFields<TPuzzleRun> {
    using T = TPuzzleRun;
    static constexpr std::tuple list{
        field("outcome", &T::outcome),
        field("pieces", &T::pieces),
        field("next_piece", &T::next_piece),
        field("goal", &T::goal),
        field("goal_layers", &T::goal_layers),
        field("pieces_used", &T::pieces_used),
    };
};
