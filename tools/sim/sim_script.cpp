/*
 * Turns the runner's script text into a list of events ordered by tick. parse_script splits each
 * line into words with its comment cut off and hands them to parse_line. parse_line checks the
 * tick and dispatches on the lowercased action word to a builder for each kind of event, which
 * returns either its events or a message. A press yields two events: the down, and a release one
 * tick later. parse_script keeps those releases apart and merges them in ahead of the lines before
 * a stable sort by tick, and the first bad line ends parsing with no events.
 */
#include "tools/sim/sim_script.h"

#include "base/pad_codes.h"
#include "input/key_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <sstream>

namespace {

// Lowercases byte by byte through unsigned char, since std::tolower is undefined for negative char
// values; action, button and axis words are matched case-insensitively through it.
std::string lower(std::string word) {
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// Reads a decimal integer into int64_t, so a number past the int32_t range is refused by the
// bounds rather than wrapped. The whole word must be digits with an optional leading minus, so
// "12a", "+5" and "" give nothing; both bounds are inclusive, so whole_number("800", 0, 800) gives
// 800.
std::optional<int32_t> whole_number(const std::string& word, int32_t low, int32_t high) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() || value < low || value > high) return {};
    return static_cast<int32_t>(value);
}

// Cuts the line at its first '#' and splits the rest on whitespace, so "10 down a # hold" gives
// three words and a blank or comment-only line gives none.
std::vector<std::string> words_of(const std::string& line) {
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

struct TLineResult {
    std::vector<TSimEvent> events;
    std::string error;
};

// A press is held for one tick, as a key's.
TLineResult with_release(TSimEvent event, TSimAction release_action) {
    // The release copies every field of the press, so it names the same key or button; a press at
    // tick 5 gives the down at 5 and the release at 6.
    TSimEvent release = event;
    release.tick = event.tick + 1;
    release.action = release_action;
    return {{event, release}, ""};
}

TLineResult key_event(int32_t tick, const std::string& action, const std::vector<std::string>& words) {
    if (words.size() != 3) return {{}, "'" + action + "' takes one key"};
    const std::optional<int32_t> key = key_code_from_name(words[2]);
    if (!key) return {{}, "unknown key '" + words[2] + "' (a scan code 1..255 or a key name)"};
    // The action reaching here is already lowercased: "down" and "press" keep key_down, "up"
    // switches to key_up, and only "press" adds the release.
    TSimEvent event{tick, TSimAction::key_down, *key};
    if (action == "up") event.action = TSimAction::key_up;
    if (action != "press") return {{event}, ""};
    return with_release(event, TSimAction::key_up);
}

TLineResult move_event(int32_t tick, const std::vector<std::string>& words) {
    if (words.size() != 4) return {{}, "'move' takes X and Y"};
    const std::optional<int32_t> x = whole_number(words[2], 0, sim_client_width);
    const std::optional<int32_t> y = whole_number(words[3], 0, sim_client_height);
    if (!x || !y) return {{}, "the pointer must lie in the 800 x 600 client (X 0..800, Y 0..600)"};
    TSimEvent event{tick, TSimAction::move};
    event.x = *x;
    event.y = *y;
    return {{event}, ""};
}

TLineResult click_event(int32_t tick, const std::vector<std::string>& words) {
    const std::string button = words.size() == 3 ? lower(words[2]) : "";
    if (button != "left" && button != "right") return {{}, "'click' takes left or right"};
    TSimEvent event{tick, TSimAction::click};
    event.button = button == "left" ? TMouseButton::left : TMouseButton::right;
    return {{event}, ""};
}

TLineResult pad_button_event(int32_t tick, const std::string& action, const std::vector<std::string>& words) {
    if (words.size() != 4) return {{}, "'pad " + action + "' takes one button"};
    const std::optional<int32_t> button = pad_name_index(pad_control_names, lower(words[3]));
    // The index must be a named control below pad_button_count and not pad_none, so a name from
    // pad_control_names that lies past the buttons is refused as unknown.
    if (!button || *button == pad_none || *button >= pad_button_count)
        return {{},
                "unknown pad button '" + words[3] +
                    "' (a, b, x, y, back, start, dpup, dpdown, dpleft, dpright, leftshoulder or "
                    "rightshoulder)"};
    TSimEvent event{tick, action == "up" ? TSimAction::pad_up : TSimAction::pad_down};
    event.pad_button = *button;
    if (action != "press") return {{event}, ""};
    return with_release(event, TSimAction::pad_up);
}

TLineResult pad_axis_event(int32_t tick, const std::vector<std::string>& words) {
    if (words.size() != 5) return {{}, "'pad axis' takes NAME and VALUE"};
    const std::optional<int32_t> axis = pad_name_index(pad_axis_names, lower(words[3]));
    if (!axis) return {{}, "unknown pad axis '" + words[3] + "' (leftx, lefty, lefttrigger or righttrigger)"};
    const std::optional<int32_t> value = whole_number(words[4], pad_axis_low, pad_axis_high);
    if (!value) return {{}, "a pad axis stands at -32768..32767, not '" + words[4] + "'"};
    TSimEvent event{tick, TSimAction::pad_axis};
    event.pad_axis = *axis;
    event.pad_value = *value;
    return {{event}, ""};
}

TLineResult pad_event(int32_t tick, const std::vector<std::string>& words) {
    const std::string action = words.size() >= 3 ? lower(words[2]) : "";
    if (action == "down" || action == "up" || action == "press") return pad_button_event(tick, action, words);
    if (action == "axis") return pad_axis_event(tick, words);
    return {{}, "'pad' takes down, up, press or axis"};
}

TLineResult parse_line(const std::vector<std::string>& words) {
    // The release of a press lands one tick later, so the last tick leaves room for it.
    const std::optional<int32_t> tick = whole_number(words[0], 0, std::numeric_limits<int32_t>::max() - 1);
    if (!tick) return {{}, "'" + words[0] + "' is not a tick number (0 or more)"};
    if (words.size() < 2) return {{}, "an action must follow the tick"};
    const std::string action = lower(words[1]);
    if (action == "down" || action == "up" || action == "press") return key_event(*tick, action, words);
    if (action == "move") return move_event(*tick, words);
    if (action == "click") return click_event(*tick, words);
    if (action == "pad") return pad_event(*tick, words);
    // 'leave' must stand alone; an extra word is an error rather than ignored.
    if (action == "leave" && words.size() == 2) return {{TSimEvent{*tick, TSimAction::leave}}, ""};
    if (action == "leave") return {{}, "'leave' takes nothing after it"};
    return {{}, "unknown action '" + words[1] + "' (down, up, press, move, click, pad or leave)"};
}

} // namespace

TSimScript parse_script(const std::string& text) {
    TSimScript script;
    std::vector<TSimEvent> releases; // of presses, ahead of the lines of their tick
    std::istringstream stream(text);
    int32_t line_number = 0;
    for (std::string line; std::getline(stream, line);) {
        // Counted before blank and comment lines are skipped, so the number in an error is the
        // file's own line.
        ++line_number;
        const std::vector<std::string> words = words_of(line);
        if (words.empty()) continue;
        TLineResult result = parse_line(words);
        if (!result.error.empty()) {
            script.error = "line " + std::to_string(line_number) + ": " + result.error;
            script.events.clear();
            return script;
        }
        // Every successful line yields at least one event; the second, if present, is a press's
        // release.
        script.events.push_back(result.events[0]);
        if (result.events.size() > 1) releases.push_back(result.events[1]);
    }
    // Putting the releases first and then sorting stably keeps them ahead of same-tick lines: "5
    // press a" then "6 down b" gives down a at 5, then up a at 6, then down b at 6.
    script.events.insert(script.events.begin(), releases.begin(), releases.end());
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const TSimEvent& a, const TSimEvent& b) { return a.tick < b.tick; });
    return script;
}
