// The description of the play settings' record, for the state hash and the saved states.
#pragma once

#include "base/state_fields.h"
#include "config/play_settings.h"

template <> struct TFields<TPlaySettings> {
    using T = TPlaySettings;
    static constexpr std::tuple list{
        field("move_repeat_delay", &T::move_repeat_delay),
        field("menu_repeat_delay_ms", &T::menu_repeat_delay_ms),
        field("menu_repeat_per_second", &T::menu_repeat_per_second),
        field("pause_on_focus_loss", &T::pause_on_focus_loss),
        field("ui_scale", &T::ui_scale),
    };
};
