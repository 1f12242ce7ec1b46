#include "tools/sim/sim_script.h"

#include "input/key_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <sstream>

namespace {

std::string lower(std::string word) {
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

std::optional<int32_t> whole_number(const std::string& word, int32_t low, int32_t high) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() || value < low || value > high) return {};
    return static_cast<int32_t>(value);
}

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

TLineResult key_event(int32_t tick, const std::string& action, const std::vector<std::string>& words) {
    if (words.size() != 3) return {{}, "'" + action + "' takes one key"};
    const std::optional<int32_t> key = key_code_from_name(words[2]);
    if (!key) return {{}, "unknown key '" + words[2] + "' (a scan code 1..255 or a key name)"};
    TSimEvent event{tick, TSimAction::key_down, *key};
    if (action == "up") event.action = TSimAction::key_up;
    if (action != "press") return {{event}, ""};
    TSimEvent release = event;
    release.tick = tick + 1;
    release.action = TSimAction::key_up;
    return {{event, release}, ""};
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

TLineResult parse_line(const std::vector<std::string>& words) {
    // The release of a press lands one tick later, so the last tick leaves room for it.
    const std::optional<int32_t> tick = whole_number(words[0], 0, std::numeric_limits<int32_t>::max() - 1);
    if (!tick) return {{}, "'" + words[0] + "' is not a tick number (0 or more)"};
    if (words.size() < 2) return {{}, "an action must follow the tick"};
    const std::string action = lower(words[1]);
    if (action == "down" || action == "up" || action == "press") return key_event(*tick, action, words);
    if (action == "move") return move_event(*tick, words);
    if (action == "click") return click_event(*tick, words);
    return {{}, "unknown action '" + words[1] + "' (down, up, press, move or click)"};
}

} // namespace

TSimScript parse_script(const std::string& text) {
    TSimScript script;
    std::vector<TSimEvent> releases; // of presses, ahead of the lines of their tick
    std::istringstream stream(text);
    int32_t line_number = 0;
    for (std::string line; std::getline(stream, line);) {
        ++line_number;
        const std::vector<std::string> words = words_of(line);
        if (words.empty()) continue;
        TLineResult result = parse_line(words);
        if (!result.error.empty()) {
            script.error = "line " + std::to_string(line_number) + ": " + result.error;
            script.events.clear();
            return script;
        }
        script.events.push_back(result.events[0]);
        if (result.events.size() > 1) releases.push_back(result.events[1]);
    }
    script.events.insert(script.events.begin(), releases.begin(), releases.end());
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const TSimEvent& a, const TSimEvent& b) { return a.tick < b.tick; });
    return script;
}
