/*
 * Parses the game's command line against shell_options, the table --help also prints. Arguments
 * are read in order, and a value comes after '=' or as the next argument. Reading stops at the
 * first --help, -h or --version, or at the first refused argument, with its reason in error. A
 * repeated option keeps its last value.
 */
#include "shell/shell_options.h"

#include <algorithm>
#include <charconv>

const std::array<TShellOption, 5> shell_options = {{
    {"--max-fps", "N",
     "draw at most N frames a second, 0..1000; 0 lifts the limit (vsync, when on, still holds). "
     "Without it the game keeps to the display's refresh rate (60 when unknown) whenever vsync does "
     "not."},
    {"--vsync", "on|off", "wait for the display's refresh at each frame (default on)"},
    {"--replay", "FILE",
     "open straight into watching the replay FILE; Escape then leads to the replays page"},
    {"--help", nullptr, "print this text"},
    {"--version", nullptr, "print the name and version"},
}};

namespace {

// The whole text must be a decimal number within low..high: '60fps' stops from_chars at 'f' and is
// refused, as are empty text, a leading '+' or space, and numbers past int32_t.
std::optional<int32_t> whole_number(const std::string& text, int32_t low, int32_t high) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

} // namespace

TShellArguments parse_shell_arguments(const std::vector<std::string>& arguments) {
    TShellArguments parsed;
    TShellOptions& options = parsed.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> value;
        // Only '--' options split at '=', so '--max-fps=120' gives name '--max-fps' and value
        // '120'.
        if (const size_t equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (name == "--help" || name == "-h") {
            options.help = true;
            return parsed;
        }
        if (name == "--version") {
            options.version = true;
            return parsed;
        }
        const auto known = std::find_if(shell_options.begin(), shell_options.end(),
                                        [&](const TShellOption& option) { return name == option.name; });
        if (known == shell_options.end() || !known->value) {
            // Anything not in the table, a bare word included, is refused and quoted whole as
            // typed.
            parsed.error = "unknown option '" + arguments[i] + "' (see --help)";
            return parsed;
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                parsed.error = name + " needs a value";
                return parsed;
            }
            // The next argument is taken as the value whatever it looks like: '--replay --vsync'
            // sets replay_path to '--vsync'.
            value = arguments[++i];
        }
        if (name == "--replay") {
            options.replay_path = *value;
        } else if (name == "--max-fps") {
            options.max_fps = whole_number(*value, 0, most_max_fps);
            if (!options.max_fps) {
                parsed.error = "--max-fps takes a whole number 0.." + std::to_string(most_max_fps) +
                               ", not '" + *value + "'";
                return parsed;
            }
        } else if (*value == "on" || *value == "off") {
            options.vsync = *value == "on";
        } else {
            parsed.error = "--vsync takes on or off, not '" + *value + "'";
            return parsed;
        }
    }
    return parsed;
}
