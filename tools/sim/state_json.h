// The state of the program after a headless run, as one JSON object under the program's names.
#pragma once

#include "sound/recording_sound.h"

#include <cstdint>
#include <string>
#include <vector>

struct TSimBox {
    std::string caption, text; // Windows-1250
};

struct TSimRun {
    int32_t ticks_run = 0;
    bool window_closed = false;       // "EXIT" or "EXIT TO SYSTEM" ended the run
    std::vector<int32_t> sound_ticks; // per recorded play: the process_tick call it came from, -1 = loading
    std::vector<TSimBox> boxes;
    const TRecordingSound* sound = nullptr;
};

std::string state_json(const TSimRun& run);
