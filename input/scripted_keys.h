// A keyboard held by a script: tests and the headless runner say which keys are down.
#pragma once

#include "input/keyboard.h"

class TScriptedKeys : public TKeySource {
public:
    bool read(TKeyStates& keys) override {
        keys = down;
        return true;
    }
    void set(int32_t code, bool is_down) {
        if (code >= 1 && code <= 255) down[code] = is_down;
    }
    void release_all() { down.fill(false); }

    TKeyStates down{};
};
