// The gamepad's controls the program names, in SDL's game-controller words: the codes of the pad
// snapshot, of the pad bindings in Quadrelon.ini and of the headless runner's pad lines.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum TPadControl : int32_t {
    pad_none = 0,
    pad_a,
    pad_b,
    pad_x,
    pad_y,
    pad_back,
    pad_start,
    pad_dpup,
    pad_dpdown,
    pad_dpleft,
    pad_dpright,
    pad_leftshoulder,
    pad_rightshoulder,
    pad_lefttrigger, // a trigger counts as a button once pulled past the dead zone
    pad_righttrigger,
    pad_control_count
};

// The buttons among the controls: a .. rightshoulder.
constexpr int32_t pad_button_count = pad_lefttrigger;

enum TPadAxis : int32_t {
    pad_leftx = 0,
    pad_lefty,
    pad_lefttrigger_axis,
    pad_righttrigger_axis,
    pad_axis_count
};

inline constexpr std::array<const char*, pad_control_count> pad_control_names = {
    "none",          "a",           "b",           "x",      "y",       "back",
    "start",         "dpup",        "dpdown",      "dpleft", "dpright", "leftshoulder",
    "rightshoulder", "lefttrigger", "righttrigger"};

inline constexpr std::array<const char*, pad_axis_count> pad_axis_names = {"leftx", "lefty", "lefttrigger",
                                                                           "righttrigger"};

// SDL's range of an axis.
constexpr int32_t pad_axis_low = -32768, pad_axis_high = 32767;

template <size_t count>
std::optional<int32_t> pad_name_index(const std::array<const char*, count>& names, std::string_view name) {
    for (size_t index = 0; index < count; ++index)
        if (name == names[index]) return static_cast<int32_t>(index);
    return std::nullopt;
}
