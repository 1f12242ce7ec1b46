#include "input/keyboard.h"

TKeyboard keyboard;

namespace {

bool valid_code(int32_t code) { return code >= 1 && code <= 255; }

} // namespace

void set_key_source(TKeySource* source) { keyboard.source = source; }

int32_t Initialize() {
    keyboard.last.fill(false);
    keyboard.previous.fill(false);
    return keyboard.source ? 0 : -1;
}

int32_t Update() {
    keyboard.previous = keyboard.last;
    if (!keyboard.source) return -1;
    TKeyStates fresh{};
    if (!keyboard.source->read(fresh)) return -1;
    keyboard.last = fresh;
    return 0;
}

bool KeyHeld(int32_t code) { return valid_code(code) && keyboard.last[code]; }

bool KeyPressed(int32_t code) { return valid_code(code) && keyboard.last[code] && !keyboard.previous[code]; }
