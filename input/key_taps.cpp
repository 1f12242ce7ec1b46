#include "input/key_taps.h"

#include <cstddef>

namespace {

// More queued presses than this are a stuck or flooding sender, not a player.
constexpr std::size_t most_pending = 64;

} // namespace

void note_key_press(TKeyTaps& taps, uint8_t code) {
    if (code != 0 && taps.pending.size() < most_pending) taps.pending.push_back(code);
}

void apply_key_taps(TKeyTaps& taps, TKeyStates& keys) {
    // A key held down since it was last shown needs no showing again.
    while (!taps.pending.empty() && keys[taps.pending.front()] && taps.reported[taps.pending.front()])
        taps.pending.pop_front();
    if (!taps.pending.empty() && !taps.reported[taps.pending.front()]) {
        keys[taps.pending.front()] = true;
        taps.pending.pop_front();
    }
    taps.reported = keys;
}

void clear_key_taps(TKeyTaps& taps) {
    taps = {};
}
