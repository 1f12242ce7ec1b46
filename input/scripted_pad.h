// Pads held by a script: tests and the headless runner say which buttons are down and where the
// axes stand.
#pragma once

#include "input/gamepad.h"

class TScriptedPad : public TPadSource {
  public:
    bool read(TPadState& state) override {
        state = now;
        return true;
    }
    void set_button(int32_t button, bool is_down) {
        if (button > pad_none && button < pad_button_count) now.buttons[button] = is_down;
    }
    void set_axis(int32_t axis, int16_t value) {
        if (axis >= 0 && axis < pad_axis_count) now.axes[axis] = value;
    }

    TPadState now;
};
