// The description of the random generator's record, for the state hash.
#pragma once

#include "base/random.h"
#include "base/state_fields.h"

template <> struct TFields<TRandom> {
    using T = TRandom;
    static constexpr std::tuple list{
        field("state", &T::state),
        field("clock_fixed", &T::clock_fixed),
        field("clock_seed_base", &T::clock_seed_base),
        field("clock_seedings", &T::clock_seedings),
    };
};
