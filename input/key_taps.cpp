#include "input/key_taps.h"

#include <cstddef>

namespace {

// More queued presses of one key than this are a stuck or flooding sender, not a player.
constexpr uint8_t most_pending = 16;

} // namespace

void note_key_press(TKeyTaps& taps, uint8_t code) {
    if (code != 0 && taps.pending[code] < most_pending) ++taps.pending[code];
}

void apply_key_taps(TKeyTaps& taps, TKeyStates& keys) {
    for (std::size_t code = 1; code < keys.size(); ++code) {
        if (taps.pending[code] == 0) continue;
        if (taps.reported[code]) {
            keys[code] = false; // a gap, so the next press is seen as new
        } else {
            keys[code] = true;
            --taps.pending[code];
        }
    }
    taps.reported = keys;
}

void clear_key_taps(TKeyTaps& taps) {
    taps = {};
}
