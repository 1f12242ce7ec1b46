// The description of the game's message lines, for the state hash and the runner's JSON.
#pragma once

#include "base/state_fields.h"
#include "core/messages.h"

template <> struct TFields<TMessageLines> {
    using T = TMessageLines;
    static constexpr std::tuple list{
        field("message_text", &T::message_text),
        field("message_ticks", &T::message_ticks),
        field("message_low_text", &T::message_low_text),
        field("message_low_ticks", &T::message_low_ticks),
    };
};
