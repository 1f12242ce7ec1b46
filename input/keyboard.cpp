#include "input/keyboard.h"

#include "input/gamepad.h"

TKeyboard keyboard;

namespace {

bool valid_code(int32_t code) {
    return code >= 1 && code <= 255;
}

// A failed read is tried once more, as after re-acquiring the device.
bool read_snapshot(TKeySource& source, TKeyStates& keys) {
    keys.fill(false);
    if (source.read(keys)) return true;
    keys.fill(false);
    return source.read(keys);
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
    return keyboard.source ? 0 : -1;
}

int32_t poll_keyboard() {
    keyboard.previous = keyboard.last;
    poll_gamepad();
    if (!keyboard.source) return -1;
    TKeyStates fresh{};
    if (!read_snapshot(*keyboard.source, fresh)) return -1;
    add_pad_keys(fresh);
    keyboard.last = fresh;
    return 0;
}

bool key_held(int32_t code) {
    return valid_code(code) && keyboard.last[code];
}

bool key_pressed(int32_t code) {
    return valid_code(code) && keyboard.last[code] && !keyboard.previous[code];
}
