// The game's command line: how fast it may draw, and a replay to open straight into watching.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr int32_t most_max_fps = 1000;

struct TShellOptions {
    std::optional<int32_t> max_fps; // none: the display's refresh rate when vsync does not hold it
    bool vsync = true;
    std::string replay_path; // empty: the title screen
    bool help = false;
    bool version = false;
};

struct TShellArguments {
    TShellOptions options;
    std::string error; // why the arguments are refused
};

// One option of the command line: its name, the value it takes (null: none) and what it does, as
// --help prints it.
struct TShellOption {
    const char* name;
    const char* value;
    const char* help;
};
extern const std::array<TShellOption, 5> shell_options;

TShellArguments parse_shell_arguments(const std::vector<std::string>& arguments);
