// The nine sound effects, synthesised: 16-bit mono PCM WAV files. Each fades in over 4 ms and out
// over 20 ms, and peaks at most at 0.8 (-2 dBFS). The peaks balance the effects as heard in a
// game: the positioned ones come from far off and lose some 7 dB against the menu tick and the
// empty-well chime, which play unpositioned.
#pragma once

#include <cstdint>
#include <vector>

struct TSound {
    int32_t sample_rate;
    std::vector<float> samples; // -1 .. 1
};

TSound make_knock();     // a piece lands; played from 15 000 to 30 000 Hz, so recorded at 22 050 Hz
TSound make_buzz();      // a bonus event starts
TSound make_explosion(); // a bomb goes off
TSound make_tick();      // the menu selection moves
TSound make_pop();       // a block vanishes by the disappearing event
TSound make_swish();     // the piece turns
TSound make_whoosh();    // the piece is dropped
TSound make_chime();     // the level rises; also played at 32 000 Hz
TSound make_shimmer();   // full layers vanish

std::vector<uint8_t> encode_wav(const TSound& sound);
