/*
 * Keeps the single shared TKeyboard. poll_keyboard polls the pads first, reads the key source,
 * merges in the pad keys and then updates the held counts; the query functions only read last,
 * previous and held_polls. initialize_keyboard clears both devices' snapshots but keeps their
 * sources.
 */
#include "input/keyboard.h"

#include "input/gamepad.h"

#include <cstddef>
#include <limits>

TKeyboard keyboard;

namespace {

bool valid_code(int32_t code) {
    return code >= 1 && code <= 255;
}

// A failed read is tried once more, as after re-acquiring the device.
bool read_snapshot(TKeySource& source, TKeyStates& keys) {
    // Cleared before each try, so a source that fills in only some keys leaves no stale ones
    // behind.
    keys.fill(false);
    if (source.read(keys)) return true;
    keys.fill(false);
    return source.read(keys);
}

void count_held_polls() {
    for (std::size_t code = 0; code < keyboard.held_polls.size(); ++code) {
        int32_t& polls = keyboard.held_polls[code];
        if (!keyboard.last[code])
            polls = 0;
        else if (polls < std::numeric_limits<int32_t>::max())
            ++polls;
    }
}

// Repeats due from the press up to `ticks` ticks after it, counted in thirds of a millisecond
// (one tick is 50 of them), so every time is a whole number.
int64_t repeats_due(int64_t ticks, int64_t delay_ms, int64_t per_second) {
    // Worked example for a 250 ms delay at 10 repeats a second: at tick 15, past_delay is 750 -
    // 750 = 0, giving 1 repeat. At tick 21 it is 300, giving 1 + 300 * 10 / 3000 = 2 repeats.
    const int64_t past_delay = ticks * 50 - delay_ms * 3;
    if (past_delay < 0) return 0;
    return 1 + past_delay * per_second / 3000;
}

} // namespace

void set_key_source(TKeySource* source) {
    keyboard.source = source;
}

int32_t initialize_keyboard() {
    keyboard.last.fill(false);
    keyboard.previous.fill(false);
    gamepad.last.fill(false);
    gamepad.previous.fill(false);
    gamepad.feed_blocked.fill(false);
    gamepad.held_polls.fill(0);
    keyboard.held_polls.fill(0);
    return keyboard.source ? 0 : -1;
}

int32_t poll_keyboard() {
    keyboard.previous = keyboard.last;
    poll_gamepad();
    TKeyStates fresh{};
    // With no source, or after two failed reads, the merge is skipped and last stays as it was,
    // yet the held counts below still advance.
    const bool read = keyboard.source && read_snapshot(*keyboard.source, fresh);
    if (read) {
        // Pad keys are merged only after a successful read, so a key counts as held when either
        // the keyboard or a pad holds it.
        add_pad_keys(fresh);
        keyboard.last = fresh;
    }
    count_held_polls();
    return read ? 0 : -1;
}

bool key_held(int32_t code) {
    return valid_code(code) && keyboard.last[code];
}

bool key_pressed(int32_t code) {
    return valid_code(code) && keyboard.last[code] && !keyboard.previous[code];
}

int32_t key_held_ticks(int32_t code) {
    return valid_code(code) ? keyboard.held_polls[code] : 0;
}

bool key_repeated(int32_t code, int32_t delay_ms, int32_t per_second) {
    // The poll of the press has a held count of 1, so since_press is 0 there and that poll never
    // repeats.
    const int64_t since_press = int64_t{key_held_ticks(code)} - 1;
    if (since_press < 1 || per_second <= 0) return false;
    // A repeat is due when the number of repeats due rises from the previous tick to this one.
    // With 250 ms at 10 a second, tick 14 gives 0 and tick 15 gives 1, so the first repeat fires
    // at tick 15.
    return repeats_due(since_press, delay_ms, per_second) >
           repeats_due(since_press - 1, delay_ms, per_second);
}
