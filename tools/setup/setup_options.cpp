/*
 * Turns command-line words into a TSetupRequest and applies it to settings. parse_setup_options
 * splits the "--opt=value" form, sets the flag options, and passes valued options to
 * parse_valued_option. That function checks each value and stores it either in an optional field
 * of request.changes or as a key and value in request.ini_changes. The first invalid word stops
 * parsing with a message in error. Later, apply_changes and apply_ini_changes copy only the fields
 * that were set onto loaded settings, and setup_usage builds the help text from the fixed head and
 * the slot and ini key tables.
 */
#include "setup_options.h"

#include "input/key_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

const char* const usage_head =
    R"(Usage: quadrelon-setup [--dir GAMEDIR] [options]

Creates or changes Quadrelon.kfg, the game's configuration, and changes
Quadrelon.ini beside it, in GAMEDIR (by default the folder this program lies in).

Without options it creates the file with the default settings, or leaves
an existing file as it is.

Options (a value may also follow an equals sign: --volume=20):
  --width N             window or full-screen width in pixels, 320..16384
  --height N            window or full-screen height in pixels, 200..16384
  --fullscreen yes|no   switch the display to the size above, or play in a window
  --depth-bits N        full-screen colour depth: 16, 24 or 32
  --refresh N           full-screen refresh rate in Hz, 30..500
  --sound on|off        sound effects on or off
  --volume N            sound effects volume, 0..25
  --key SLOT=KEY        bind a key, e.g. --key drop=SPACE or --key key_move_up=KP_8;
                        KEY is a key name or a scan code 2..255; may be repeated
  --pad SLOT=BUTTON     bind a gamepad control to a slot, e.g. --pad drop=a;
                        BUTTON is a, b, x, y, back, dpup, dpdown, dpleft, dpright,
                        leftshoulder, rightshoulder, lefttrigger, righttrigger or
                        none; Start stays with the pause menu; may be repeated
  --set KEY=VALUE       set a key of Quadrelon.ini (listed below); may be repeated
  --defaults            write all settings of Quadrelon.kfg with their defaults first
  --show                print every setting of both files after any changes
  --help                print this text
  --version             print the name and version

Slots (with or without the key_ prefix):)";

// Each character goes through unsigned char before tolower, so bytes above 127 never reach it as
// negative values.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The whole text must be a number within low..high inclusive. from_chars takes no leading spaces
// or plus sign, so " 20", "+20" and "20px" are all refused.
std::optional<int32_t> whole_number(const std::string& text, int32_t low, int32_t high) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Matches in any letter case: with on set to "yes", "YES" gives 1, and any text other than the two
// words gives empty.
std::optional<uint8_t> choice(const std::string& text, const char* off, const char* on) {
    if (lower(text) == off) return 0;
    if (lower(text) == on) return 1;
    return std::nullopt;
}

// Matching ignores letter case, and the key_ prefix is optional: "Drop" and "key_drop" both become
// "key_drop" before the table is searched.
std::optional<int32_t> key_slot(const std::string& name) {
    std::string wanted = lower(name);
    if (!wanted.starts_with("key_")) wanted = "key_" + wanted;
    for (int32_t slot = 0; slot < key_action_count; ++slot)
        if (wanted == key_action_names[slot]) return slot;
    return std::nullopt;
}

// Escape always opens the pause menu and Print Screen saves a screenshot, so no slot may take them.
constexpr int32_t escape_code = 1;
constexpr int32_t print_screen_code = 183;

bool parse_key(const std::string& value, TSettingChanges& changes, std::string& error) {
    // The split is at the first equals sign, so the key part after it may contain further equals
    // signs.
    size_t equals = value.find('=');
    if (equals == std::string::npos) {
        error = "--key wants SLOT=KEY, got \"" + value + "\"";
        return false;
    }
    std::optional<int32_t> slot = key_slot(value.substr(0, equals));
    if (!slot) {
        error = "unknown key slot \"" + value.substr(0, equals) + "\" (see --help for the slots)";
        return false;
    }
    std::optional<int32_t> code = key_code_from_name(value.substr(equals + 1));
    if (!code) {
        error = "unknown key \"" + value.substr(equals + 1) +
                "\" (a key name such as SPACE, or a scan code 2..255)";
        return false;
    }
    // These checks run after the name is resolved, so both a key name and a scan code for these
    // keys are refused.
    if (*code == escape_code) {
        error = "ESCAPE is kept for the pause menu and cannot be bound";
        return false;
    }
    if (*code == print_screen_code) {
        error = "PRINTSCREEN is kept for screenshots and cannot be bound";
        return false;
    }
    // Bindings are appended in order and apply_changes writes them in that order, so a later --key
    // for the same slot wins.
    changes.keys.emplace_back(*slot, static_cast<uint8_t>(*code));
    return true;
}

// A pad binding is the Quadrelon.ini key pad_SLOT.
bool parse_pad(const std::string& value, TSetupRequest& request, std::string& error) {
    const size_t equals = value.find('=');
    if (equals == std::string::npos) {
        error = "--pad wants SLOT=BUTTON, got \"" + value + "\"";
        return false;
    }
    const std::string slot_name = value.substr(0, equals), button = value.substr(equals + 1);
    std::optional<int32_t> slot = key_slot(slot_name);
    if (!slot) {
        error = "unknown key slot \"" + slot_name + "\" (see --help for the slots)";
        return false;
    }
    // Start is refused by name, in any letter case, before the value is parsed.
    if (lower(button) == "start") {
        error = "start is kept for the pause menu and cannot be bound";
        return false;
    }
    // key_slot only matches names beginning with "key_", so skipping 4 characters leaves the bare
    // slot name: "key_drop" gives the ini key "pad_drop".
    const TIniKey& key = *find_ini_key("pad_" + std::string(key_action_names[*slot] + 4));
    std::optional<int32_t> control = parse_ini_value(key, button);
    if (!control) {
        error = "--pad " + slot_name + " wants " + ini_value_range(key) + ", got \"" + button + "\"";
        return false;
    }
    request.ini_changes.emplace_back(&key, *control);
    return true;
}

// --set accepts any key that find_ini_key knows. The value is checked by that key's own parser and
// stored together with a pointer to the key.
bool parse_ini_setting(const std::string& value, TSetupRequest& request, std::string& error) {
    const size_t equals = value.find('=');
    if (equals == std::string::npos) {
        error = "--set wants KEY=VALUE, got \"" + value + "\"";
        return false;
    }
    const std::string name = value.substr(0, equals), text = value.substr(equals + 1);
    const TIniKey* key = find_ini_key(name);
    if (!key) {
        error = "unknown key \"" + name + "\" of Quadrelon.ini (see --help for the keys)";
        return false;
    }
    std::optional<int32_t> parsed = parse_ini_value(*key, text);
    if (!parsed) {
        error = "--set " + name + " wants " + ini_value_range(*key) + ", got \"" + text + "\"";
        return false;
    }
    request.ini_changes.emplace_back(key, *parsed);
    return true;
}

// Stores value only when it holds one. Otherwise it writes an error such as `--volume wants a
// number 0..25, got "30"` and leaves field as it was. A repeated option overwrites the earlier
// value.
template <typename T>
bool store(std::optional<T>& field, std::optional<T> value, const std::string& option,
           const std::string& text, const char* wanted, std::string& error) {
    if (!value) {
        error = option + " wants " + wanted + ", got \"" + text + "\"";
        return false;
    }
    field = value;
    return true;
}

bool parse_valued_option(const std::string& option, const std::string& value, TSetupRequest& request,
                         std::string& error) {
    TSettingChanges& c = request.changes;
    // --dir is taken as given; run later checks that it is a folder.
    if (option == "--dir") {
        request.game_dir = value;
        return true;
    }
    if (option == "--width")
        return store(c.screen_width, whole_number(value, 320, 16384), option, value, "a number 320..16384",
                     error);
    if (option == "--height")
        return store(c.screen_height, whole_number(value, 200, 16384), option, value, "a number 200..16384",
                     error);
    if (option == "--depth-bits") {
        // The range 16..32 is checked first, then any value other than 16, 24 or 32 is cleared, so
        // 20 gets the same message as 40.
        std::optional<int32_t> bits = whole_number(value, 16, 32);
        if (bits && *bits != 16 && *bits != 24 && *bits != 32) bits.reset();
        return store(c.color_depth, bits, option, value, "16, 24 or 32", error);
    }
    if (option == "--refresh")
        return store(c.refresh_rate, whole_number(value, 30, 500), option, value, "a number 30..500", error);
    if (option == "--fullscreen")
        return store(c.fullscreen, choice(value, "no", "yes"), option, value, "yes or no", error);
    if (option == "--sound") {
        // choice yields uint8_t, so the result is widened to the int32_t optional that the field
        // holds.
        std::optional<uint8_t> on = choice(value, "off", "on");
        return store(c.sound_output, on ? std::optional<int32_t>(*on) : std::nullopt, option, value,
                     "on or off", error);
    }
    if (option == "--volume")
        return store(c.sound_volume, whole_number(value, 0, 25), option, value, "a number 0..25", error);
    if (option == "--key") return parse_key(value, c, error);
    if (option == "--set") return parse_ini_setting(value, request, error);
    if (option == "--pad") return parse_pad(value, request, error);
    // Reached only for a name that takes_value accepts but no branch above handles, so the two
    // lists must name the same options.
    error = "unknown option \"" + option + "\" (see --help)";
    return false;
}

// Names missing from this list and from the flags are reported as unknown options before any value
// is looked at.
bool takes_value(const std::string& option) {
    static const char* const valued[] = {"--dir",        "--width",   "--height", "--fullscreen",
                                         "--depth-bits", "--refresh", "--sound",  "--volume",
                                         "--key",        "--set",     "--pad"};
    return std::find(std::begin(valued), std::end(valued), option) != std::end(valued);
}

} // namespace

std::string setup_usage() {
    std::string text = usage_head;
    for (int32_t slot = 0; slot < key_action_count; ++slot) {
        // Slot names are laid out three to a line, each with its key_ prefix cut off.
        text += slot % 3 == 0 ? "\n  " : "  ";
        text += key_action_names[slot] + 4;
    }
    text += "\n\nKeys of Quadrelon.ini:\n";
    for (const TIniKey& key : ini_keys) {
        std::string line = "  " + std::string(key.name);
        // Pads the line to column 24, or adds one space when it is already that long: "  pad_drop"
        // (10 characters) gets 14 spaces.
        line.append(std::max<size_t>(line.size() + 1, 24) - line.size(), ' ');
        // The default shown is read from a default-constructed TIniSettings through the key's
        // member pointer.
        text += line + ini_value_range(key) + " (default " + print_ini_value(key, TIniSettings{}.*key.field) +
                ")\n";
    }
    return text;
}

// Only .kfg changes count: ini changes and --show are left out, so run can tell whether
// Quadrelon.kfg must be written.
bool TSetupRequest::changes_anything() const {
    const TSettingChanges& c = changes;
    return defaults || c.screen_width || c.screen_height || c.color_depth || c.refresh_rate || c.fullscreen ||
           c.sound_output || c.sound_volume || !c.keys.empty();
}

std::optional<TSetupRequest> parse_setup_options(const std::vector<std::string>& args, std::string& error) {
    TSetupRequest request;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::optional<std::string> value;
        // Only words starting with "--" are split at "=". A value given as a separate word is
        // taken as it stands, even when it starts with "--".
        if (size_t equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        }
        // These flags may be repeated, and the |= keeps each one set once given.
        if (option == "--help" || option == "--version" || option == "--defaults" || option == "--show") {
            if (value) {
                error = option + " takes no value";
                return std::nullopt;
            }
            request.help |= option == "--help";
            request.version |= option == "--version";
            request.defaults |= option == "--defaults";
            request.show |= option == "--show";
            continue;
        }
        if (!takes_value(option)) {
            error = "unknown option \"" + args[i] + "\" (see --help)";
            return std::nullopt;
        }
        if (!value) {
            // An option at the end of the list with no "=value" has nothing left to take.
            if (i + 1 == args.size()) {
                error = option + " needs a value";
                return std::nullopt;
            }
            value = args[++i];
        }
        if (!parse_valued_option(option, *value, request, error)) return std::nullopt;
    }
    return request;
}

// Only the fields the request set are copied, so every other setting keeps the value read from the
// file or its default.
void apply_changes(const TSettingChanges& changes, TGameSettings& settings) {
    if (changes.screen_width) settings.screen_width = *changes.screen_width;
    if (changes.screen_height) settings.screen_height = *changes.screen_height;
    if (changes.color_depth) settings.color_depth = *changes.color_depth;
    if (changes.refresh_rate) settings.refresh_rate = *changes.refresh_rate;
    if (changes.fullscreen) settings.fullscreen = *changes.fullscreen;
    if (changes.sound_output) settings.sound_output = *changes.sound_output;
    if (changes.sound_volume) settings.sound_volume = *changes.sound_volume;
    for (auto [slot, code] : changes.keys)
        settings.keys[slot] = code;
}

// Each change writes its value into the member of settings that the key points to; a key changed
// twice ends with the later value.
void apply_ini_changes(const TSetupRequest& request, TIniSettings& settings) {
    for (auto [key, value] : request.ini_changes)
        settings.*key->field = value;
}
