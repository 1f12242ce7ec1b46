// The fields of a replay tick, described once: the coding of ticks walks this list, so a field
// keeps its place in the numbers (and files keep reading) as long as the list keeps its order.
#include "replay/replay_file.h"

#include <string_view>

namespace {

// What a field most likely holds: what it held the tick before; true in the first tick the
// matching slot is held; the ticks the matching slot has been held; 0 (a click lasts a tick).
enum class TGuess { same, first_held_tick, held_count, nothing };

struct TTickField {
    std::string_view name;
    size_t count;
    TGuess guess;
    int64_t (*get)(const TReplayTick& tick, size_t i);
    void (*set)(TReplayTick& tick, size_t i, int64_t value);
};

constexpr TTickField tick_field_list[] = {
    {"held", key_action_count, TGuess::same, [](const TReplayTick& t, size_t i) -> int64_t { return t.player.held[i]; },
     [](TReplayTick& t, size_t i, int64_t v) { t.player.held[i] = v != 0; }},
    {"pressed", key_action_count, TGuess::first_held_tick,
     [](const TReplayTick& t, size_t i) -> int64_t { return t.player.pressed[i]; },
     [](TReplayTick& t, size_t i, int64_t v) { t.player.pressed[i] = v != 0; }},
    {"held_ticks", key_action_count, TGuess::held_count,
     [](const TReplayTick& t, size_t i) -> int64_t { return t.player.held_ticks[i]; },
     [](TReplayTick& t, size_t i, int64_t v) { t.player.held_ticks[i] = static_cast<int32_t>(v); }},
    {"pause_spot_clicked", 1, TGuess::nothing,
     [](const TReplayTick& t, size_t) -> int64_t { return t.player.pause_spot_clicked; },
     [](TReplayTick& t, size_t, int64_t v) { t.player.pause_spot_clicked = v != 0; }},
    {"keys", 256, TGuess::same, [](const TReplayTick& t, size_t i) -> int64_t { return t.keys[i]; },
     [](TReplayTick& t, size_t i, int64_t v) { t.keys[i] = v != 0; }},
    {"mouse_x", 1, TGuess::same, [](const TReplayTick& t, size_t) -> int64_t { return t.mouse_x; },
     [](TReplayTick& t, size_t, int64_t v) { t.mouse_x = static_cast<int32_t>(v); }},
    {"mouse_y", 1, TGuess::same, [](const TReplayTick& t, size_t) -> int64_t { return t.mouse_y; },
     [](TReplayTick& t, size_t, int64_t v) { t.mouse_y = static_cast<int32_t>(v); }},
    {"left_clicked", 1, TGuess::nothing, [](const TReplayTick& t, size_t) -> int64_t { return t.left_clicked; },
     [](TReplayTick& t, size_t, int64_t v) { t.left_clicked = v != 0; }},
    {"right_clicked", 1, TGuess::nothing, [](const TReplayTick& t, size_t) -> int64_t { return t.right_clicked; },
     [](TReplayTick& t, size_t, int64_t v) { t.right_clicked = v != 0; }},
    {"window_left", 1, TGuess::nothing, [](const TReplayTick& t, size_t) -> int64_t { return t.window_left; },
     [](TReplayTick& t, size_t, int64_t v) { t.window_left = v != 0; }},
};

constexpr size_t listed_field_count() {
    size_t sum = 0;
    for (const TTickField& f : tick_field_list)
        sum += f.count;
    return sum;
}
static_assert(listed_field_count() == replay_tick_field_count);

// Where the held slots start among the numbers: the pressed slots and held ticks follow them.
constexpr size_t held_start = 0;

// For each number, its field and the index within it.
struct TPlace {
    const TTickField* field;
    size_t index;
};
const std::array<TPlace, replay_tick_field_count> places = [] {
    std::array<TPlace, replay_tick_field_count> all{};
    size_t at = 0;
    for (const TTickField& f : tick_field_list)
        for (size_t i = 0; i < f.count; ++i)
            all[at++] = {&f, i};
    return all;
}();

} // namespace

TReplayTickFields replay_tick_fields(const TReplayTick& tick) {
    TReplayTickFields fields{};
    for (size_t n = 0; n < replay_tick_field_count; ++n)
        fields[n] = places[n].field->get(tick, places[n].index);
    return fields;
}

TReplayTick replay_tick_of_fields(const TReplayTickFields& fields) {
    TReplayTick tick;
    for (size_t n = 0; n < replay_tick_field_count; ++n)
        places[n].field->set(tick, places[n].index, fields[n]);
    return tick;
}

int64_t predicted_tick_field(const TReplayTickFields& before, const TReplayTickFields& now, size_t n) {
    const size_t held = held_start + places[n].index;
    switch (places[n].field->guess) {
    case TGuess::same:
        return before[n];
    case TGuess::first_held_tick:
        return now[held] && !before[held];
    case TGuess::held_count:
        return now[held] ? wrapping_add(before[n], 1) : 0;
    case TGuess::nothing:
        break;
    }
    return 0;
}
